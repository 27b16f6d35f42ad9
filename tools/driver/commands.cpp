// The commands that need only the engine, the board, the window and the phone's ports.

#include "app/app_runtime.h"
#include "driver/drive.h"
#include "driver/paced_ports.h"
#include "engine/base/log.h"
#include "engine/ports/display.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"
#include "engine/ui/panel.h"
#include "platform/motion/simulated_board.h"
#include "platform/ports/desktop_ports.h"
#include "platform/window/app_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>
#include <ctime>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>

namespace corvane::drive {
namespace {

/// How long a body movement may take before the command gives up waiting for it.
constexpr double kMoveSeconds = 2;
/// How long "expect" waits for a text to appear (a reply or a transition may still be on its way).
constexpr double kExpectSeconds = 5;
/// How long, in real time, "settle" waits at most unless told.
constexpr double kSettleSeconds = 20;
/// Engine frames that must pass with nothing on its way before "settle" ends: a reply's handler may
/// ask for the next thing a few frames later (a list's pictures, the next request of a chain).
constexpr int kSettledFrames = 15;
/// How long, in real time, a resize may take to reach the window.
constexpr int kResizeMilliseconds = 5000;

// Called after a movement is started, so that the next command meets a board at rest. One frame
// passes before the first look, so that the board is not judged in the very frame of the request;
// after kMoveSeconds without rest the command fails.
void SettleBoard(Session& s) {
  s.Frames(1);
  if (!s.Until([&s] { return !s.Board().Moving(); }, kMoveSeconds))
    throw Failure("the board did not come to rest");
}

const Registration tilt("tilt",
                        "tilt X Y             lean the board until the accelerometer reads x and y (in g)",
                        [](Session& s, const std::vector<std::string>& a) {
                          Expect(a, 2, "tilt X Y");
                          s.Board().TiltTo({Number(a, 0, "X"), Number(a, 1, "Y")});
                          SettleBoard(s);
                        });

const Registration steady(
    "steady", "steady on|off        hold the board in a rig: an axis not leant along reads exactly level",
    [](Session& s, const std::vector<std::string>& a) {
      Expect(a, 1, "steady on|off");
      // Any other word is refused, since the comparison below would quietly take it for "off".
      if (a[0] != "on" && a[0] != "off") throw Failure("usage: steady on|off");
      s.Board().SetSteady(a[0] == "on");
    });

const Registration twist("twist",
                         "twist DEGREES        turn the board to the left (negative: right) and hold",
                         [](Session& s, const std::vector<std::string>& a) {
                           Expect(a, 1, "twist DEGREES");
                           s.Board().TwistTo(Number(a, 0, "DEGREES"));
                           SettleBoard(s);
                         });

const Registration squat("squat", "squat                a squat: the board drops and rises",
                         [](Session& s, const auto&) {
                           s.Board().Squat();
                           // Waits for the whole movement, down and up again, so a following
                           // command does not cut into the squat.
                           SettleBoard(s);
                         });

const Registration jolt("jolt", "jolt                 a knock against the board",
                        [](Session& s, const auto&) {
                          s.Board().Jolt();
                          SettleBoard(s);
                        });

const Registration mouse("mouse",
                         "mouse X Y            move the mouse there (engine pixels), leaning the board as on "
                         "a desktop; from now on the mouse leans it",
                         [](Session& s, const std::vector<std::string>& a) {
                           Expect(a, 2, "mouse X Y");
                           // Switched on before the pointer moves, so that this first move already
                           // leans the board. It stays on after the command, and unlike tilt the
                           // command does not wait for the board to come to rest.
                           s.Board().SetPointerTiltEnabled(true);
                           s.Hover({Number(a, 0, "X"), Number(a, 1, "Y")});
                         });

const Registration board(
    "board", "board [level|right|left]   print the board's lean, or fail unless it is level or leans so",
    [](Session& s, const std::vector<std::string>& a) {
      if (a.size() > 1) throw Failure("usage: board [level|right|left]");
      constexpr float kLevelDegrees = 1;
      const SimulatedBoard::Pose& pose = s.Board().CurrentPose();
      const std::string want = a.empty() ? "" : a[0];
      // Level needs both axes within a degree. Right and left below look at one axis only, so
      // right 3 with forward 20 passes as "right"; a lean of exactly 1 counts as right, not as
      // level.
      const bool level = std::abs(pose.right) < kLevelDegrees && std::abs(pose.forward) < kLevelDegrees;
      const bool holds = want.empty() || (want == "level" && level) ||
                         (want == "right" && pose.right >= kLevelDegrees) ||
                         (want == "left" && pose.right <= -kLevelDegrees);
      // Tested before the result is used, so that a misspelt word gets the usage text and not a
      // claim about the board's lean.
      if (!want.empty() && want != "level" && want != "right" && want != "left")
        throw Failure("usage: board [level|right|left]");
      const std::string lean =
          fmt::format("right {:.1f} forward {:.1f} twist {:.1f}", pose.right, pose.forward, pose.twist);
      if (!holds) throw Failure(fmt::format("the board is not {}: {}", want, lean));
      s.Out() << "board " << lean << "\n";
    });

const Registration wait("wait",
                        "wait SECONDS         let engine time pass (for replies: settle, await, gone)",
                        [](Session& s, const std::vector<std::string>& a) {
                          Expect(a, 1, "wait SECONDS");
                          float seconds = Number(a, 0, "SECONDS");
                          if (seconds < 0) throw Failure("time runs forwards only");
                          s.Seconds(seconds);
                        });

const Registration settle("settle",
                          "settle [SECONDS]     wait, in real time (20 s at most), until no request, bundle, "
                          "picture or video is on "
                          "its way",
                          [](Session& s, const std::vector<std::string>& a) {
                            if (a.size() > 1) throw Failure("usage: settle [SECONDS]");
                            const double limit = a.empty() ? kSettleSeconds : Number(a, 0, "SECONDS");
                            if (limit <= 0) throw Failure("settle needs a time limit above 0");
                            // Lives outside the condition so that the failure can name what was
                            // still on its way at the last look.
                            std::string waiting;
                            int quiet = 0;
                            const bool settled = s.UntilReal(
                                [&] {
                                  waiting = s.Loading();
                                  // Counts looks in a row with nothing loading, and any load
                                  // starts the count again. It takes 16 quiet looks to finish:
                                  // after 10 quiet ones and a new request, the count is back at 0.
                                  quiet = waiting.empty() ? quiet + 1 : 0;
                                  return quiet > kSettledFrames;
                                },
                                limit);
                            if (!settled)
                              throw Failure(fmt::format("still loading after {} s: {}", limit, waiting));
                          });

const Registration clock(
    "clock",
    "clock DATE TIME      set the wall clock (2026-03-01 18:59:30, UTC); it runs on with engine "
    "time, also across a relaunch",
    [](Session& s, const std::vector<std::string>& a) {
      Expect(a, 2, "clock YYYY-MM-DD HH:MM[:SS]");
      std::tm tm{};
      // Date and time are joined because one format reads both. The length of the time chooses the
      // format: "18:59" has 5 characters and is read without seconds, "18:59:30" with them.
      std::istringstream in(a[0] + " " + a[1]);
      in >> std::get_time(&tm, a[1].size() > 5 ? "%Y-%m-%d %H:%M:%S" : "%Y-%m-%d %H:%M");
      if (in.fail()) throw Failure("DATE TIME must read like 2026-03-01 18:59");
      // Gives null both when there is no wall clock service and when it is of another kind, and
      // either ends in the failure below.
      auto* clock = dynamic_cast<DriveClock*>(s.GetEngine().GetService<WallClockPort>());
      if (!clock) throw Failure("this run's wall clock cannot be set");
      // timegm takes the fields as UTC, where mktime would apply the time zone of the machine and
      // shift the clock from one machine to another.
      clock->Set(static_cast<double>(timegm(&tm)));
      s.Frames(1);
    });

/// The top-most panel that is showing, which is the screen the user sees.
const UiPanel* TopPanel(Engine& engine) {
  // The last panel that is enabled and has a layout wins, so the answer rests on FindComponents
  // listing the panels from bottom to top. Null means that no panel is showing.
  const UiPanel* top = nullptr;
  for (const UiPanel* p : engine.FindComponents<UiPanel>())
    if (p->Enabled() && !p->Layout().empty()) top = p;
  return top;
}

const Registration where("where", "where                print the scene and the top screen",
                         [](Session& s, const auto&) {
                           const UiPanel* top = TopPanel(s.GetEngine());
                           s.Out() << "scene: " << s.GetEngine().ActiveScene().Name() << "\n";
                           s.Out() << "screen: " << (top ? top->Layout() : std::string("none")) << "\n";
                         });

const Registration texts("texts", "texts                print every visible text",
                         [](Session& s, const auto&) {
                           // Texts come out in the order of the targets, topmost first, and a text
                           // shown twice is printed twice.
                           for (const Target& t : s.Targets())
                             if (!t.text.empty()) s.Out() << t.text << "\n";
                         });

const Registration names("names",
                         "names                print the accessible name of every visible item that has one",
                         [](Session& s, const auto&) {
                           for (const Target& t : s.Targets())
                             if (!t.name.empty()) s.Out() << t.name << "\n";
                         });

const Registration expect("expect", "expect TEXT          fail unless a visible text contains TEXT",
                          [](Session& s, const std::vector<std::string>& a) {
                            Expect(a, 1, "expect TEXT");
                            // The remaining words count as one text, so TEXT may contain spaces
                            // without quotes.
                            std::string wanted = Rest(a, 0);
                            auto shown = [&] {
                              for (const Target& t : s.Targets())
                                if (t.text.find(wanted) != std::string::npos) return true;
                              return false;
                            };
                            // Looking is slow with a window; look a few times a second.
                            for (double waited = 0; waited <= kExpectSeconds; waited += 0.25) {
                              // The look comes before the wait, so a text already on screen costs
                              // no time. Steps of 0.25 from 0 to 5 make 21 looks before the
                              // command gives up.
                              if (shown()) return;
                              s.Seconds(0.25);
                            }
                            throw Failure(fmt::format("no visible text contains \"{}\"", wanted));
                          });

const Registration absent("absent", "absent TEXT          fail if a visible text contains TEXT",
                          [](Session& s, const std::vector<std::string>& a) {
                            Expect(a, 1, "absent TEXT");
                            std::string unwanted = Rest(a, 0);
                            // Looks once and does not wait, the opposite of expect: a text that
                            // appears a moment later is not noticed, so let the screen settle
                            // first.
                            for (const Target& t : s.Targets())
                              if (t.text.find(unwanted) != std::string::npos)
                                throw Failure(
                                    fmt::format("a visible text contains \"{}\": \"{}\"", unwanted, t.text));
                          });

// Boxes that only touch overlap by a fraction of a pixel as layouts round them: not a fault.
constexpr float kOverlapPixels = 1;

bool Overlap(const Target& a, const Target& b) {
  // Two boxes overlap when their centres are closer than half the sum of their sizes, less the
  // tolerance, on both axes. Widths 100 and 60 give 80 - 1 = 79: centres 80 apart only touch, 78
  // apart overlap.
  return std::abs(a.centre.x - b.centre.x) < (a.size.x + b.size.x) / 2 - kOverlapPixels &&
         std::abs(a.centre.y - b.centre.y) < (a.size.y + b.size.y) / 2 - kOverlapPixels;
}

bool Holds(const Target& outer, const Target& inner) {
  const auto* holder = static_cast<const QQuickItem*>(outer.item);
  const auto* held = static_cast<const QQuickItem*>(inner.item);
  // Follows the item tree, not the drawn boxes, so a child drawn outside its parent is still held
  // by it. A target without an item neither holds nor is held.
  return holder && held && holder->isAncestorOf(held);
}

// What hides part of a visible item: one that overlaps it where neither holds the other (a card over a
// result, a picture over a name, a neighbour that a long name runs into). One drawn under it counts
// only if nothing that holds the item lies between them: the buttons of a screen under a dialog's card
// are hidden by the card, not by what it shows. Targets come topmost first.
std::optional<Target> Cover(const std::vector<Target>& targets, size_t index) {
  const Target& item = targets[index];
  for (size_t other = 0; other < targets.size(); ++other) {
    const Target& t = targets[other];
    // Passes over the item itself, whatever does not overlap it, and its own holders and contents,
    // which share its place by design.
    if (other == index || !Overlap(item, t) || Holds(item, t) || Holds(t, item)) continue;
    bool hiddenBetween = false;
    // Runs only for a target further down the list, since for one above the item the range is
    // empty and it counts at once. With the item at 2 and the other at 5, targets 3 and 4 are
    // checked; if 3 is the card that holds the item, the one at 5 is no cover.
    for (size_t between = index + 1; between < other && !hiddenBetween; ++between)
      hiddenBetween = Holds(targets[between], item);
    if (!hiddenBetween) return t;
  }
  return std::nullopt;
}

const Registration uncovered(
    "uncovered",
    "uncovered TEXT       fail unless an item showing exactly TEXT overlaps only what holds it or lies in it",
    [](Session& s, const std::vector<std::string>& a) {
      Expect(a, 1, "uncovered TEXT");
      if (s.Headless()) throw Failure("uncovered needs a window: it compares where items are drawn");
      const std::string wanted = Rest(a, 0);
      // One list serves the whole search, because Cover takes an index into it and reads the
      // drawing order from the positions.
      const std::vector<Target> targets = s.Targets();
      // The topmost item showing it is the one reported if none is clear.
      std::optional<Target> topCover;
      bool found = false;
      for (size_t i = 0; i < targets.size(); ++i) {
        // The whole text must match, where expect accepts a part, so a longer text that contains
        // TEXT is not examined.
        if (targets[i].text != wanted) continue;
        const std::optional<Target> cover = Cover(targets, i);
        // One clear item is enough: if the same text also shows under a dialog, that covered copy
        // does not fail the command.
        if (!cover) return;
        if (!found) topCover = cover;
        found = true;
      }
      if (!found) throw Failure(fmt::format("no visible text is \"{}\"", wanted));
      // A cover without text, such as a picture, is reported by its accessible name. topCover is
      // set whenever found is, so it can be read here.
      throw Failure(fmt::format("\"{}\" is covered by \"{}\"", wanted,
                                topCover->text.empty() ? topCover->name : topCover->text));
    });

// Whether the visible switch or choice with that text or name is on; a label that shows the same text
// is passed over for the control that carries it.
void ExpectChecked(Session& s, const std::vector<std::string>& a, bool on) {
  Expect(a, 1, on ? "checked TEXT" : "unchecked TEXT");
  const std::string wanted = Rest(a, 0);
  for (const Target& t : s.Targets()) {
    // Targets without an on or off state, such as plain labels, leave checked empty and are
    // skipped even if their text matches.
    if (!t.checked || (t.text != wanted && t.name != wanted)) continue;
    if (*t.checked == on) return;
    // The first matching control decides and those beneath it are not looked at. The state printed
    // is the actual one, the reverse of what was wanted: "checked Sound" fails with "Sound" is
    // off.
    throw Failure(fmt::format("\"{}\" is {}", wanted, on ? "off" : "on"));
  }
  throw Failure(fmt::format("no visible switch or choice shows \"{}\"", wanted));
}

const Registration checked("checked",
                           "checked TEXT         fail unless the visible switch or choice TEXT is on",
                           [](Session& s, const std::vector<std::string>& a) { ExpectChecked(s, a, true); });

const Registration unchecked("unchecked",
                             "unchecked TEXT       fail unless the visible switch or choice TEXT is off",
                             [](Session& s, const std::vector<std::string>& a) {
                               ExpectChecked(s, a, false);
                             });

const Registration tap("tap", "tap TEXT             touch the visible item with that text or accessible name",
                       [](Session& s, const std::vector<std::string>& a) {
                         Expect(a, 1, "tap TEXT");
                         s.Press(s.Find(Rest(a, 0)));
                       });

const Registration drag("drag", "drag NAME DX DY      drag the named item by DX, DY pixels (y up)",
                        [](Session& s, const std::vector<std::string>& a) {
                          Expect(a, 3, "drag NAME DX DY");
                          // The distance is taken from the end and all the words before it form
                          // the name: in "drag Volume slider 40 0" the name is "Volume slider".
                          std::vector<std::string> name(a.begin(), a.end() - 2);
                          Target t = s.Find(Rest(name, 0));
                          s.Drag(t.centre, {Number(a, a.size() - 2, "DX"), Number(a, a.size() - 1, "DY")});
                        });

const Registration doubletap("doubletap", "doubletap            two quick taps in the middle of the screen",
                             [](Session& s, const auto&) {
                               Vec2 middle = s.GetEngine().Input().screenSize * 0.5f;
                               // Both taps follow each other with no wait asked for between them,
                               // so that they count as one double tap; frames are run only after
                               // the second.
                               s.Tap(middle);
                               s.Tap(middle);
                               s.Frames(2);
                             });

const Registration type("type", "type NAME = TEXT     focus the named field and type",
                        [](Session& s, const std::vector<std::string>& a) {
                          // Splits at the first "=" that stands as a word of its own, so both
                          // sides may have several words and later signs belong to the text: "type
                          // Team name = a = b" types "a = b" into "Team name".
                          auto equals = std::find(a.begin(), a.end(), "=");
                          if (equals == a.end() || equals == a.begin())
                            throw Failure("usage: type NAME = TEXT");
                          std::string name = Rest(std::vector<std::string>(a.begin(), equals), 0);
                          std::string text = Rest(std::vector<std::string>(equals + 1, a.end()), 0);
                          // The press must come first: Type is given no target, so the text goes
                          // to whatever has the focus.
                          s.Press(s.Find(name));
                          s.Type(text);
                        });

const Registration shot("shot", "shot FILE            save the window as a PNG",
                        [](Session& s, const std::vector<std::string>& a) {
                          Expect(a, 1, "shot FILE");
                          s.Shot(a[0]);
                          s.Out() << "saved " << a[0] << "\n";
                        });

const Registration network("network", "network on|off       connect the phone or cut it off",
                           [](Session& s, const std::vector<std::string>& a) {
                             Expect(a, 1, "network on|off");
                             if (a[0] != "on" && a[0] != "off") throw Failure("usage: network on|off");
                             bool on = a[0] == "on";
                             s.SetNetwork(on);
                             // The session and the phone's port are both told, so that they agree
                             // about the connection. A run may have no phone port, and then only
                             // the session changes.
                             if (s.App().Ports().phone) s.App().Ports().phone->SetReachable(on);
                             s.Frames(1);
                           });

const Registration background("background", "background           send the app to the background",
                              [](Session& s, const auto&) {
                                if (s.App().Ports().phone) s.App().Ports().phone->SendToBackground();
                                // One frame runs so that the app can act on the change before the
                                // next command looks at it; foreground does the same on the way
                                // back.
                                s.Frames(1);
                              });

const Registration newphone(
    "newphone",
    "newphone             close the app and open it on another phone: fresh data, the same service",
    [](Session& s, const std::vector<std::string>& a) {
      Expect(a, 0, "newphone");
      // Only leaves the request on the session, as relaunch does; the app is not closed inside the
      // handler. freshPhone is what sets it apart from a relaunch, which keeps the data.
      s.relaunchLink = std::string();
      s.freshPhone = true;
    });

const Registration relaunch(
    "relaunch", "relaunch [LINK]      close the app and open it again on its data, with a launch link",
    [](Session& s, const std::vector<std::string>& a) {
      if (a.size() > 1) throw Failure("usage: relaunch [LINK]");
      s.relaunchLink = a.empty() ? std::string() : a[0];
    });

const Registration foreground("foreground", "foreground           bring the app back",
                              [](Session& s, const auto&) {
                                if (s.App().Ports().phone) s.App().Ports().phone->BringToForeground();
                                s.Frames(1);
                              });

const Registration monkey(
    "monkey", "monkey SECONDS [board]  seeded random board movements and touches (board: no touches)",
    [](Session& s, const std::vector<std::string>& a) {
      if (a.empty() || a.size() > 2 || (a.size() == 2 && a[1] != "board"))
        throw Failure("usage: monkey SECONDS [board]");
      double seconds = Number(a, 0, "SECONDS");
      // Board only keeps a game in play: no touch can end the run.
      const int kinds = a.size() == 2 ? 4 : 6;
      // Its own source, seeded from the run's, so that the game's numbers stay the
      // game's.
      Random random(s.GetEngine().GetRandom().NextUInt());
      // The end is checked only between steps, so the last pause can run past it by up to about
      // 0.6 seconds.
      const double end = s.GetEngine().RealTime() + seconds;
      while (s.GetEngine().RealTime() < end) {
        // Read anew on each round, so that touches stay within the screen if its size changes
        // during the run.
        Vec2 screen = s.GetEngine().Input().screenSize;
        // Relies on the upper bound being left out: with 4 kinds the draw is 0 to 3 and never
        // reaches the touch in the default case. With 6, two draws in six tilt, one twists, one
        // squats or jolts and two touch.
        switch (random.Range(0, kinds)) {
          case 0:
          case 1:
            // Braces fix the order of the two draws, x before y, so that a seed gives the same
            // lean with any compiler; ordinary call arguments would not promise that.
            s.Board().TiltTo({random.Range(-0.6f, 0.6f), random.Range(-0.6f, 0.6f)});
            break;
          case 2:
            s.Board().TwistTo(random.Range(-50.0f, 50.0f));
            break;
          case 3:
            random.Chance(0.5f) ? s.Board().Squat() : s.Board().Jolt();
            break;
          default:
            s.Tap({random.Range(0.0f, screen.x), random.Range(0.0f, screen.y)});
            break;
        }
        // The pause does not wait for the board to rest, so a new movement can start while the
        // last one is still under way, which is part of the shaking up.
        s.Seconds(random.Range(0.1f, 0.6f));
      }
    });

const Registration quality("quality", "quality 0|2|4        set the drawing quality",
                           [](Session& s, const std::vector<std::string>& a) {
                             Expect(a, 1, "quality 0|2|4");
                             // The fraction is dropped before the check, so 2.7 passes as 2.
                             int level = static_cast<int>(Number(a, 0, "level"));
                             if (level != 0 && level != 2 && level != 4)
                               throw Failure("quality is 0, 2 or 4");
                             if (auto* display = s.GetEngine().GetService<DisplayPort>())
                               display->SetQualityLevel(level);
                             // Noted on the session too, whether or not the run has a display port
                             // to apply it to.
                             s.chosenQuality = level;
                             s.Frames(1);
                           });

const Registration orientation("orientation", "orientation portrait|landscape   turn the screen",
                               [](Session& s, const std::vector<std::string>& a) {
                                 Expect(a, 1, "orientation portrait|landscape");
                                 if (a[0] != "portrait" && a[0] != "landscape")
                                   throw Failure("portrait or landscape");
                                 if (auto* display = s.GetEngine().GetService<DisplayPort>())
                                   display->SetOrientation(a[0] == "portrait"
                                                               ? ScreenOrientation::Portrait
                                                               : ScreenOrientation::LandscapeLeft);
                                 // Two frames pass so that the next command does not meet the
                                 // layout from before the turn.
                                 s.Frames(2);
                               });

const Registration size("size",
                        "size W H             give the window another size (a smaller phone, a tablet)",
                        [](Session& s, const std::vector<std::string>& a) {
                          Expect(a, 2, "size W H");
                          const int w = static_cast<int>(Number(a, 0, "W"));
                          const int h = static_cast<int>(Number(a, 1, "H"));
                          // Checked before anything is changed, so a refused size leaves both the
                          // window and the orientation as they were.
                          if (w < 200 || h < 200 || w > 4000 || h > 4000)
                            throw Failure("a size is 200 to 4000 points each way");
                          // A run without a window skips all of this and only lets the two frames
                          // at the end pass. A square size counts as portrait, since landscape
                          // needs a width above the height.
                          if (AppWindow* window = s.App().Window()) {
                            // The orientation follows the shape, as a phone's system would report it.
                            if (auto* display = s.GetEngine().GetService<DisplayPort>())
                              display->SetOrientation(w > h ? ScreenOrientation::LandscapeLeft
                                                            : ScreenOrientation::Portrait);
                            QQuickWindow& view = window->Window();
                            view.resize(w, h);
                            // The window system answers a resize in its own time (an X server on a
                            // busy machine takes a while): the command returns once the window's
                            // content has the new size, so that what follows (a picture above all)
                            // never shows the layout of the size before. Only events are let in
                            // meanwhile, so that engine time goes on at the same frame on any machine.
                            auto resized = [&] {
                              // The window can report its new size before its content has
                              // followed, so both must match, and a missing content item counts as
                              // not yet resized.
                              const QQuickItem* content = view.contentItem();
                              return view.width() == w && view.height() == h && content &&
                                     content->width() == w && content->height() == h;
                            };
                            QElapsedTimer waited;
                            waited.start();
                            // Ends on the new size or on the time limit, whichever comes first, so
                            // the size is tested once more below to tell the two apart. Each pass
                            // handles events for at most about 5 ms before looking again.
                            while (!resized() && waited.elapsed() < kResizeMilliseconds)
                              QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                            if (!resized())
                              throw Failure(fmt::format("the window did not take the size {} x {}", w, h));
                          }
                          // Engine frames run only now, with the new size in place, so that the
                          // layout is worked out for it before the command returns.
                          s.Frames(2);
                        });

}  // namespace
}  // namespace corvane::drive
