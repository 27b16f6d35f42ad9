// Commands for the account screens: reaching the intro screen as a new user sees it, and typing the
// one-time code that the local service mailed, as a person reading the outbox would.

#include "core/navigation.h"
#include "driver/app_steps.h"
#include "driver/drive.h"
#include "driver/paced_ports.h"
#include "engine/scene/engine.h"
#include "engine/ui/panel.h"
#include "engine/ui/widgets.h"

#include <algorithm>

namespace corvane::drive {
namespace {

constexpr int kCodeFields = 4;

const Registration intro("intro", "intro                download the bundles and arrive on the intro screen",
                         [](Session& s, const auto&) {
                           ThroughStartUp(
                               s, [](GameScreen top) { return top == GameScreen::IntroScreen; },
                               "the app did not reach the intro screen");
                         });

const Registration code(
    "code", "code [wrong]         type the newest one-time code from the outbox (or a wrong one)",
    [](Session& s, const std::vector<std::string>& a) {
      // The mail goes out while the service answers: it is read once the answers
      // are in, so that the code is typed at the same frame in every run.
      std::string digits;
      s.UntilReal([&] { return s.Network().InFlight() == 0 && !(digits = s.NewestMailedCode()).empty(); },
                  10);
      if (digits.empty()) throw Failure("no one-time code in the outbox");
      // The code fields take typing once the screen has shown them.
      auto codePanel = [] {
        auto* top = ScreenNavigationController::GetSharedInstance().TopScreen();
        auto* panel = top ? top->Widgets().Find("OTPEntry") : nullptr;
        return panel && panel->Visible();
      };
      if (!s.UntilReal(codePanel, 10)) throw Failure("the code fields did not show");
      if (!a.empty() && a[0] == "wrong")
        for (char& c : digits) c = c == '9' ? '0' : static_cast<char>(c + 1);
      for (int i = 0; i < kCodeFields && i < static_cast<int>(digits.size()); ++i) {
        // A code field holds one digit: a new one replaces what an earlier try left.
        if (auto* top = ScreenNavigationController::GetSharedInstance().TopScreen())
          if (auto* field = top->Widgets().Find<InputField>("OTPText" + std::to_string(i)))
            field->SetText("");
        // By the widget's name headless, by what a screen reader calls it in a window.
        Target field;
        try {
          field = s.Find("OTPText" + std::to_string(i));
        } catch (const Failure&) {
          field = s.Find("Code digit " + std::to_string(i + 1));
        }
        s.Press(field);
        s.Type(digits.substr(static_cast<size_t>(i), 1));
      }
      // Let the screen take the typing in.
      s.Frames(2);
    });

/// A widget of the screen on top (or of a dialog over it), by name.
template <class W>
W* TopWidget(Session& s, const std::string& name) {
  for (UiPanel* panel : s.GetEngine().FindComponents<UiPanel>())
    if (auto* w = panel->Widgets().Find<W>(name); w && w->Visible()) return w;
  return nullptr;
}

const Registration choose("choose", "choose NAME = OPTION pick an option of the named drop-down",
                          [](Session& s, const std::vector<std::string>& a) {
                            auto equals = std::find(a.begin(), a.end(), "=");
                            if (equals == a.end() || equals == a.begin())
                              throw Failure("usage: choose NAME = OPTION");
                            std::string option;
                            for (auto it = equals + 1; it != a.end(); ++it)
                              option += (option.empty() ? "" : " ") + *it;
                            // The options may still be on their way from the service.
                            int index = -1;
                            auto offered = [&] {
                              auto* dropdown = TopWidget<Dropdown>(s, *a.begin());
                              const auto& options =
                                  dropdown ? dropdown->Options() : std::vector<DropdownOption>{};
                              for (size_t i = 0; i < options.size(); ++i)
                                if (options[i].text == option) index = static_cast<int>(i);
                              return index >= 0;
                            };
                            if (!s.UntilReal(offered, 10))
                              throw Failure("the drop-down has no option \"" + option + "\"");
                            TopWidget<Dropdown>(s, *a.begin())->Choose(index);
                            s.Frames(2);
                          });

const Registration wheel("wheel", "wheel NAME ROWS      turn the named wheel by whole rows and let it rest",
                         [](Session& s, const std::vector<std::string>& a) {
                           if (a.size() != 2) throw Failure("usage: wheel NAME ROWS");
                           auto* drag = TopWidget<DragArea>(s, a[0]);
                           if (!drag) throw Failure("no wheel " + a[0]);
                           int rows = std::stoi(a[1]);
                           constexpr float kRow = 150;
                           drag->BeginDrag({0, 0});
                           for (int i = 1; i <= std::abs(rows); ++i) {
                             drag->Drag({0, kRow * static_cast<float>(i)}, {0, rows > 0 ? kRow : -kRow});
                             s.Frames(1);
                           }
                           drag->Drag({0, 0}, {0, 0});
                           drag->EndDrag({0, 0});
                           s.Frames(60);
                         });

const Registration await(
    "await", "await TEXT           wait, in real time, until a visible item shows TEXT or has it as its name",
    [](Session& s, const std::vector<std::string>& a) {
      if (a.empty()) throw Failure("usage: await TEXT");
      std::string text;
      for (const auto& word : a) text += (text.empty() ? "" : " ") + word;
      auto shown = [&] {
        for (const Target& t : s.Targets())
          if (t.text.find(text) != std::string::npos || t.name == text) return true;
        return false;
      };
      if (!s.UntilReal(shown, 10)) throw Failure("nothing came to show \"" + text + "\"");
    });

// The way to wait out a busy indicator ("gone Loading") before touching what lies under it.
const Registration gone(
    "gone", "gone TEXT            wait, in real time, until no visible item shows TEXT or has it as its name",
    [](Session& s, const std::vector<std::string>& a) {
      if (a.empty()) throw Failure("usage: gone TEXT");
      const std::string text = Rest(a, 0);
      auto hidden = [&] {
        for (const Target& t : s.Targets())
          if (t.text.find(text) != std::string::npos || t.name == text) return false;
        return true;
      };
      if (!s.UntilReal(hidden, 10)) throw Failure("\"" + text + "\" still shows");
    });

}  // namespace
}  // namespace corvane::drive
