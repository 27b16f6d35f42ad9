// Commands that look at what the app handed on: the addresses it opened in the phone's other apps
// (messages, mail), the clipboard, and what a request to the service carried.

#include "app/app_runtime.h"
#include "driver/drive.h"
#include "platform/ports/desktop_phone.h"
#include "platform/ports/desktop_ports.h"

#include <QProcess>
#include <QStringList>

#include <cstddef>
#include <filesystem>

namespace corvane::drive {
namespace {

DesktopPhone& Phone(Session& s) {
  if (!s.App().Ports().phone) throw Failure("the app has no phone");
  return *s.App().Ports().phone;
}

/// The text with every "{clipboard}" replaced by what the clipboard holds.
std::string WithClipboard(Session& s, std::string text) {
  // The phone is asked only when the mark is there, so plain texts pass through here even in an
  // app without one. An empty clipboard just removes the mark.
  const std::string mark = "{clipboard}";
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
    text.replace(at, mark.size(), Phone(s).Clipboard());
  return text;
}

const Registration opened(
    "opened",
    "opened [TEXT...]     print the addresses opened in the phone's apps since last asked; with texts, fail "
    "unless one of them holds every text",
    [](Session& s, const std::vector<std::string>& a) {
      // Counts the addresses already reported, across all calls in the process; the phone's own
      // list is left as it is.
      static std::size_t seen = 0;
      const std::vector<std::string>& all = Phone(s).OpenedAddresses();
      bool found = a.empty();
      for (std::size_t i = seen; i < all.size(); ++i) {
        s.Out() << all[i] << "\n";
        // All texts must be in one address; two addresses that hold one text each do not pass.
        bool holds = true;
        for (const std::string& text : a)
          holds = holds && all[i].find(WithClipboard(s, text)) != std::string::npos;
        found = found || holds;
      }
      // Moved on before the check can throw, so a failed command uses up these addresses too.
      seen = all.size();
      if (!found) throw Failure("no address opened since last asked holds " + Rest(a, 0));
    });

const Registration clipboard(
    "clipboard", "clipboard [TEXT]     print the clipboard; with a text, fail unless it is that text",
    [](Session& s, const std::vector<std::string>& a) {
      // The text is printed before the comparison, so it shows on failure too. The match is with
      // the whole text, not with a part of it.
      const std::string text = Phone(s).Clipboard();
      s.Out() << text << "\n";
      if (!a.empty() && text != Rest(a, 0)) throw Failure("the clipboard holds \"" + text + "\"");
    });

const Registration paste("paste",
                         "paste NAME           focus the named field and paste the clipboard into it",
                         [](Session& s, const std::vector<std::string>& a) {
                           if (a.empty()) throw Failure("usage: paste NAME");
                           // The press comes first to give the field the focus; the clipboard then
                           // goes in as typed text.
                           s.Press(s.Find(Rest(a, 0)));
                           s.Type(Phone(s).Clipboard());
                         });

const Registration link(
    "link",
    "link ADDRESS         a link tapped in a message: the app goes to the background for "
    "the messages, comes back and is handed the link; {clipboard} stands for the clipboard",
    [](Session& s, const std::vector<std::string>& a) {
      if (a.empty()) throw Failure("usage: link ADDRESS");
      DesktopPhone& phone = Phone(s);
      phone.SendToBackground();
      // The app runs two frames between leaving and coming back, so the two changes do not fall
      // together, and the link follows once it is in front again.
      s.Frames(2);
      phone.BringToForeground();
      phone.OpenLink(WithClipboard(s, Rest(a, 0)));
    });

const Registration posted(
    "posted",
    "posted PATH TEXT...  fail unless a request to PATH since last asked carried every text in its body "
    "({clipboard} stands for the clipboard)",
    [](Session& s, const std::vector<std::string>& a) {
      if (a.size() < 2) throw Failure("usage: posted PATH TEXT...");
      bool found = false;
      for (const HttpExchange& e : s.TakeRequests()) {
        // The same rule as for held and scripted paths: "/v1/score?id=7" is met by "/score",
        // because the query is cut off and the end compared.
        const size_t query = e.url.find('?');
        if (!(query == std::string::npos ? e.url : e.url.substr(0, query)).ends_with(a[0])) continue;
        bool holds = true;
        for (std::size_t i = 1; i < a.size(); ++i)
          holds = holds && e.body.find(WithClipboard(s, a[i])) != std::string::npos;
        // One request has to carry all the texts; parts spread over several do not add up.
        found = found || holds;
      }
      if (!found) throw Failure("no request to " + a[0] + " carried " + Rest(a, 1));
    });

QtQrScanner& Camera(Session& s) {
  if (!s.App().Ports().scanner) throw Failure("the app has no camera");
  return *s.App().Ports().scanner;
}

const Registration scan(
    "scan",
    "scan TEXT            put a printed QR code of TEXT before the camera ({clipboard} stands for the "
    "clipboard); \"scan none\" a picture without a code",
    [](Session& s, const std::vector<std::string>& a) {
      if (a.empty()) throw Failure("usage: scan TEXT");
      static int drawn = 0;
      // The count goes up with each call, so a new picture does not overwrite one drawn earlier in
      // this process: camera-1.png, then camera-2.png.
      const std::string file =
          (std::filesystem::path(s.DataFolder()) / ("camera-" + std::to_string(++drawn) + ".png")).string();
      QProcess qrencode;
      // Compared before {clipboard} is replaced, so a clipboard that holds the word none is still
      // drawn as a code.
      if (Rest(a, 0) == "none") {
        // A white card: what the camera sees when it is held over no code.
        qrencode.start("convert", {"-size", "240x240", "xc:white", QString::fromStdString(file)});
      } else {
        // Each module of the code is 8 pixels wide, with a margin of 4 modules. The "--" ends the
        // options, so a text that begins with a dash is still encoded.
        qrencode.start("qrencode", {"-s", "8", "-m", "4", "-o", QString::fromStdString(file), "--",
                                    QString::fromStdString(WithClipboard(s, Rest(a, 0)))});
      }
      // The wait also returns false when the program could not be started or is still running
      // after ten seconds; the exit code is looked at after a finished run.
      if (!qrencode.waitForFinished(10000) || qrencode.exitCode() != 0)
        throw Failure("cannot draw the picture: " + qrencode.readAllStandardError().toStdString());
      Camera(s).UsePicture(file);
    });

const Registration camera("camera", "camera allowed|refused  whether the app holds the camera permission",
                          [](Session& s, const std::vector<std::string>& a) {
                            Expect(a, 1, "camera allowed|refused");
                            if (a[0] != "allowed" && a[0] != "refused")
                              throw Failure("usage: camera allowed|refused");
                            Camera(s).SetCameraAllowed(a[0] == "allowed");
                          });

}  // namespace
}  // namespace corvane::drive
