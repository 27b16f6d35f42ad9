// Commands that look at what the app handed to the phone: the addresses it opened in the phone's other
// apps (messages, mail) and the clipboard.

#include "driver/drive.h"
#include "app/app_runtime.h"
#include "platform/ports/desktop_ports.h"
#include "platform/ports/desktop_phone.h"

#include <cstddef>

namespace corvane::drive {
namespace {

DesktopPhone& Phone(Session& s) {
  if (!s.App().Ports().phone) throw Failure("the app has no phone");
  return *s.App().Ports().phone;
}

const Registration opened(
    "opened",
    "opened [TEXT...]     print the addresses opened in the phone's apps since last asked; with texts, fail "
    "unless one of them holds every text",
    [](Session& s, const std::vector<std::string>& a) {
      static std::size_t seen = 0;
      const std::vector<std::string>& all = Phone(s).OpenedAddresses();
      bool found = a.empty();
      for (std::size_t i = seen; i < all.size(); ++i) {
        s.Out() << all[i] << "\n";
        bool holds = true;
        for (const std::string& text : a) holds = holds && all[i].find(text) != std::string::npos;
        found = found || holds;
      }
      seen = all.size();
      if (!found) throw Failure("no address opened since last asked holds " + Rest(a, 0));
    });

const Registration clipboard("clipboard",
                             "clipboard [TEXT]     print the clipboard; with a text, fail unless it is that text",
                             [](Session& s, const std::vector<std::string>& a) {
                               const std::string text = Phone(s).Clipboard();
                               s.Out() << text << "\n";
                               if (!a.empty() && text != Rest(a, 0))
                                 throw Failure("the clipboard holds \"" + text + "\"");
                             });

}  // namespace
}  // namespace corvane::drive
