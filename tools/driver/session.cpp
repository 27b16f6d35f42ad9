#include "driver/session.h"

#include "app/app_runtime.h"
#include "core/message_screen.h"
#include "engine/base/log.h"
#include "engine/bundles/bundle_manager.h"
#include "engine/net/session.h"
#include "engine/scene/engine.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_order.h"
#include "platform/host/engine_host.h"
#include "platform/motion/simulated_board.h"
#include "platform/render/world_renderer.h"
#include "platform/window/app_window.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

namespace corvane::drive {
namespace {

/// How long a shot lets the layouts' transitions run before it takes the picture.
constexpr int kShotSettleMilliseconds = 350;
/// How long, in real time, a frame may wait for one reply or a film before the run gives up.
constexpr int kHoldSeconds = 30;
/// How long a frame may wait for all the replies due at it, which go out one after another: a few
/// slow ones together are waited for, a start-up's worth of downloads from a crawling service is not.
constexpr int kRepliesHoldSeconds = 120;
/// What the other phone of a match sends takes effect this many network ticks after it was sent
/// (about 0.13 s each way), and a frame waits for it: the two phones then play one match alike
/// however their frames and the link are delayed.
constexpr int kMatchDelayTicks = 4;

std::map<std::string, std::pair<std::string, Command>, std::less<>>& Table() {
  static std::map<std::string, std::pair<std::string, Command>, std::less<>> table;
  return table;
}

bool Contains(const std::string& haystack, const std::string& needle) {
  return !needle.empty() && haystack.find(needle) != std::string::npos;
}

/// The widgets of a panel that a finger could reach or an eye could read, with their clicks.
void CollectWidgets(const WidgetSet& set, std::vector<Target>& out) {
  for (const std::string& name : set.Names()) {
    Widget* w = set.Find(name);
    if (!w || !w->Visible()) continue;
    Target t;
    t.name = name;
    if (auto* text = dynamic_cast<Text*>(w)) {
      t.text = text->Value();
    } else if (auto* button = dynamic_cast<Button*>(w)) {
      t.text = button->Label();
      t.press = [button] { button->Click(); };
    } else if (auto* toggle = dynamic_cast<Toggle*>(w)) {
      t.text = toggle->Label();
      t.checked = toggle->IsOn();
      t.press = [toggle] { toggle->Click(); };
    } else if (auto* field = dynamic_cast<InputField*>(w)) {
      t.text = field->Value().empty() ? field->Placeholder() : field->Value();
      // One field has the keyboard: focusing this one takes it from the others of its panel.
      t.press = [field, &set] {
        for (const std::string& other : set.Names())
          if (auto* f = set.Find<InputField>(other); f && f != field) f->SetFocused(false);
        field->SetFocused(true);
      };
    } else if (auto* list = dynamic_cast<List*>(w)) {
      for (int i = 0; i < list->Count(); ++i) CollectWidgets(list->Row(i), out);
      continue;
    }
    out.push_back(std::move(t));
  }
}

}  // namespace

void Register(std::string name, std::string usage, Command command) {
  Table()[std::move(name)] = {std::move(usage), std::move(command)};
}

const Command* FindCommand(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : &it->second.second;
}

std::vector<std::pair<std::string, std::string>> CommandUsages() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [name, entry] : Table()) out.emplace_back(name, entry.first);
  return out;
}

float Number(const std::vector<std::string>& arguments, size_t index, const char* what) {
  if (index >= arguments.size()) throw Failure(fmt::format("missing {}", what));
  try {
    size_t used = 0;
    float v = std::stof(arguments[index], &used);
    if (used == arguments[index].size()) return v;
  } catch (const std::exception&) {
  }
  throw Failure(fmt::format("{} is not a number: {}", what, arguments[index]));
}

void Expect(const std::vector<std::string>& arguments, size_t count, const char* usage) {
  if (arguments.size() < count) throw Failure(fmt::format("usage: {}", usage));
}

std::string Rest(const std::vector<std::string>& arguments, size_t index) {
  std::string out;
  for (size_t i = index; i < arguments.size(); ++i) out += (i > index ? " " : "") + arguments[i];
  return out;
}

Engine& Session::GetEngine() { return App().GetEngine(); }
SimulatedBoard& Session::Board() { return App().Board(); }
bool Session::Headless() { return App().Window() == nullptr; }

void Session::Seconds(double seconds) {
  Frames(static_cast<int>(std::lround(seconds / Engine::kFrameSeconds)));
}

bool Session::Until(const std::function<bool()>& done, double timeoutSeconds) {
  const int limit = static_cast<int>(std::ceil(timeoutSeconds / Engine::kFrameSeconds));
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

bool Session::UntilReal(const std::function<bool()>& done, double seconds) {
  // What the app waits for lands at a fixed frame, however long a busy machine takes to get there: the
  // run gives up only once the time has passed in engine time as well, so that the frame at which the
  // wait ends does not depend on the machine's speed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  const int frames = static_cast<int>(std::ceil(seconds / Engine::kFrameSeconds));
  for (int frame = 0; !done(); ++frame) {
    if (frame >= frames && std::chrono::steady_clock::now() > deadline) return false;
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

std::string Session::NewestMailedCode(const std::string& to) {
  namespace fs = std::filesystem;
  std::vector<fs::path> mails;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fs::path(ServiceDataFolder()) / "outbox", error))
    mails.push_back(entry.path());
  std::sort(mails.begin(), mails.end(), [](const fs::path& a, const fs::path& b) {
    return fs::last_write_time(a) > fs::last_write_time(b);
  });
  static const std::regex code(R"(one-time code is (\d+))");
  for (const fs::path& mail : mails) {
    std::ifstream in(mail);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    std::string body = text.str();
    if (!to.empty() && body.find("To: " + to + "\n") == std::string::npos) continue;
    if (std::regex_search(body, m, code)) return m[1];
  }
  return {};
}

Target Session::Find(const std::string& textOrName) {
  std::vector<Target> targets = Targets();
  for (const Target& t : targets)
    if (t.text == textOrName || t.name == textOrName) return t;
  for (const Target& t : targets)
    if (Contains(t.text, textOrName) || Contains(t.name, textOrName)) return t;
  throw Failure(fmt::format("nothing visible shows \"{}\"", textOrName));
}

// The session over a real app run.

AppSession::AppSession(AppRuntime& app, std::ostream& out, SessionPaths paths, PacedHttp* http,
                       PacedVideo* video)
    : app_(app), out_(out), paths_(std::move(paths)), http_(http), video_(video) {
  net::Session::fixedDelayTicks = kMatchDelayTicks;
}

void AppSession::HoldForNextFrame() {
  // The bundles' checks run on a worker; the frame that takes their verdicts waits for them here, out
  // of the frame, however busy the machine. So does a frame of a match for what the other phone sent
  // for its ticks, unless that phone has fallen silent. Whatever the frame waits for, the match's
  // sockets are serviced all the while: a phone that waits on a slow reply still answers the other
  // phone, which would otherwise take its silence for a lost link and end the match.
  bool peerSilent = false;
  auto ready = [this, &peerSilent] {
    const bool peers = net::Session::ReadyForNextFrame(GetEngine().DeltaTime()) || peerSilent;
    const auto* bundles = GetEngine().GetSystem<BundleManager>();
    return peers && (!http_ || http_->ReadyForNextFrame()) && (!video_ || video_->ReadyForNextFrame()) &&
           (!bundles || bundles->ChecksReady());
  };
  if (ready()) return;
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::seconds(kHoldSeconds);
  // The wait sleeps between events; the timer wakes it now and then to look at the clock.
  QTimer wake;
  wake.start(5);
  while (!ready()) {
    // The service is given up on once one request has gone unanswered that long, or the replies due
    // at this frame have all together: a slow service answers each in time, and they go out one after
    // another.
    if (http_ && !http_->ReadyForNextFrame()) {
      if (auto late = http_->Overdue(kHoldSeconds))
        throw Failure(fmt::format("no answer to {} in {} s", *late, kHoldSeconds));
      if (std::chrono::steady_clock::now() > start + std::chrono::seconds(kRepliesHoldSeconds))
        throw Failure(fmt::format("no answer to {} in {} s, {} request(s) on their way", http_->Oldest(),
                                  kRepliesHoldSeconds, http_->InFlight()));
    } else if (std::chrono::steady_clock::now() > deadline) {
      if (video_) video_->GiveUp();
      LogWarning("drive: the video player did not get going in {} s", kHoldSeconds);
      if (!peerSilent && !net::Session::ReadyForNextFrame(GetEngine().DeltaTime())) {
        peerSilent = true;
        LogWarning("drive: the other phone sent nothing for its ticks in {} s", kHoldSeconds);
      }
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}

void AppSession::Frames(int frames) {
  for (int i = 0; i < frames; ++i) {
    HoldForNextFrame();
    app_.Host().Step(1);
    KeepToWallClock();
    if (video_) video_->Deliver();
    if (measuring_) steps_.push_back(app_.Host().LastRulesMilliseconds());
    // Replies, timers and layouts get their turn between frames, as they would on a phone.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
}

void AppSession::KeepToWallClock() {
  using Clock = std::chrono::steady_clock;
  // Engine time runs far ahead of the wall clock, except while a match with another phone runs: the
  // link's resends and time-outs keep to real time, so engine time then keeps to it too.
  if (net::Session::OpenLinks() == 0) {
    pacedFrom_.reset();
    return;
  }
  const Clock::time_point now = Clock::now();
  if (!pacedFrom_) {
    pacedFrom_ = now;
    pacedFrames_ = 0;
    return;
  }
  ++pacedFrames_;
  const Clock::time_point due =
      *pacedFrom_ + std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double>(pacedFrames_ * Engine::kFrameSeconds));
  // A machine too busy to keep up goes on from where it is rather than hurrying to catch up.
  if (now > due + std::chrono::milliseconds(250)) {
    pacedFrom_ = now;
    pacedFrames_ = 0;
    return;
  }
  while (Clock::now() < due) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
}

namespace {

/// Whether a list is still moving: flung, or springing back from beyond its end. Such motion runs on
/// the wall clock, so a touch must wait for it, or where it lands would depend on the machine's speed.
bool AnyListMoving(QQuickItem* item) {
  if (!item->isVisible()) return false;
  if (item->property("moving").toBool()) return true;
  const QList<QQuickItem*> children = item->childItems();
  return std::any_of(children.begin(), children.end(), AnyListMoving);
}

/// Brings the picture up to date and waits until the window has drawn it (giving up after two
/// seconds); returns the milliseconds that took. The window draws it as it draws any other, through its
/// own render loop: nothing is read back.
double DrawPicture(AppRuntime& app, QQuickWindow& w) {
  bool swapped = false;
  auto connection = QObject::connect(&w, &QQuickWindow::frameSwapped, &w, [&swapped] { swapped = true; });
  QElapsedTimer clock;
  clock.start();
  app.SyncPicture();
  w.update();
  // Each picture is drawn when the event loop gets to it.
  while (!swapped && clock.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  QObject::disconnect(connection);
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void StopFlings(QQuickItem* item) {
  if (item->property("flicking").toBool()) {
    QMetaObject::invokeMethod(item, "cancelFlick");
    QMetaObject::invokeMethod(item, "returnToBounds");
  }
  for (QQuickItem* child : item->childItems()) StopFlings(child);
}

}  // namespace

void AppSession::Settle() {
  QQuickWindow* window = app_.Window() ? &app_.Window()->Window() : nullptr;
  if (!window) return;
  constexpr auto kMostWaited = std::chrono::seconds(3);
  const auto deadline = std::chrono::steady_clock::now() + kMostWaited;
  for (;;) {
    // Drawing one picture lays out whatever the last frames changed. It is drawn, not grabbed: a copy
    // of the whole window read back each time would only add to the run's memory.
    DrawPicture(app_, *window);
    QCoreApplication::processEvents();
    if (!AnyListMoving(window->contentItem()) || std::chrono::steady_clock::now() > deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::vector<Target> AppSession::Targets() {
  std::vector<Target> out;
  AppWindow* window = app_.Window();
  if (!window) {
    // Without a window, the widgets are the screen. Those of a panel under one that blocks input
    // show, but a press on them lands on the panel above, as a finger's would: it does nothing.
    const std::vector<UiPanel*> drawn = PanelsInDrawOrder(GetEngine());
    const std::vector<UiPanel*> covered(drawn.begin(),
                                        drawn.begin() + static_cast<std::ptrdiff_t>(CoveredCount(drawn)));
    for (UiPanel* panel : GetEngine().FindComponents<UiPanel>()) {
      if (!panel->Enabled()) continue;
      const size_t first = out.size();
      CollectWidgets(panel->Widgets(), out);
      if (std::find(covered.begin(), covered.end(), panel) != covered.end())
        for (size_t i = first; i < out.size(); ++i)
          if (out[i].press) out[i].press = [] {};
    }
    std::reverse(out.begin(), out.end());
    return out;
  }
  Settle();
  const float height = static_cast<float>(window->Window().height());
  const QRectF screen(0, 0, window->Window().width(), height);
  // An item shows only inside the clips of its ancestors (a list scrolled under the tab bar): only that
  // part can be found, and a touch goes to the middle of it.
  std::function<void(QQuickItem*, QRectF)> walk = [&](QQuickItem* item, QRectF shown) {
    if (!item->isVisible() || item->opacity() <= 0.01) return;
    Target t;
    t.item = item;
    QVariant text = item->property("text");
    if (text.typeId() == QMetaType::QString) t.text = text.toString().toStdString();
    if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(item)) {
      t.name = a->text(QAccessible::Name).toStdString();
      if (a->state().checkable || a->role() == QAccessible::RadioButton) t.checked = a->state().checked;
    }
    QRectF whole = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    QRectF r = whole.intersected(shown);
    if ((!t.text.empty() || !t.name.empty()) && r.width() > 0 && r.height() > 0) {
      QPointF c = r.center();
      t.centre = {static_cast<float>(c.x()), height - static_cast<float>(c.y())};
      t.size = {static_cast<float>(r.width()), static_cast<float>(r.height())};
      out.push_back(std::move(t));
    }
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    const QRectF inner = item->clip() ? whole.intersected(shown) : shown;
    for (QQuickItem* child : children) walk(child, inner);
  };
  walk(&window->PanelLayer(), screen);
  // A control and the label inside it show the same text: keep the control, which takes the touch.
  std::vector<Target> unique;
  for (Target& t : out) {
    bool inside = std::any_of(unique.begin(), unique.end(), [&t](const Target& u) {
      return !t.text.empty() && u.text == t.text && std::abs(u.centre.x - t.centre.x) <= u.size.x / 2 &&
             std::abs(u.centre.y - t.centre.y) <= u.size.y / 2;
    });
    if (!inside) unique.push_back(std::move(t));
  }
  std::reverse(unique.begin(), unique.end());  // the last drawn is on top
  return unique;
}

void AppSession::Press(Target target) {
  if (Headless()) {
    if (!target.press) throw Failure(fmt::format("\"{}\" cannot be pressed", target.text));
    // A finger on the board's screen too, so that games see the touch.
    Board().Touches().Press(90, target.centre, GetEngine().RealTime());
    Frames(1);
    target.press();
    Board().Touches().Release(90, target.centre, GetEngine().RealTime());
    Frames(2);
    return;
  }
  Tap(target.centre);
}

namespace {

void SendMouse(QQuickWindow& window, QEvent::Type type, Vec2 at, Qt::MouseButtons buttons) {
  QPointF local(at.x, window.height() - at.y);
  QMouseEvent event(type, local, window.mapToGlobal(local),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
  // Lists scroll only by events that carry their time, as a real mouse's do.
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  event.setTimestamp(static_cast<quint64>(clock.elapsed()) + 1);
  QCoreApplication::sendEvent(&window, &event);
}

}  // namespace

void AppSession::Tap(Vec2 at) {
  if (!app_.Window()) {
    Board().Touches().Press(91, at, GetEngine().RealTime());
    Frames(2);
    Board().Touches().Release(91, at, GetEngine().RealTime());
    Frames(2);
    return;
  }
  QQuickWindow& window = app_.Window()->Window();
  Settle();
  SendMouse(window, QEvent::MouseButtonPress, at, Qt::LeftButton);
  Frames(2);
  SendMouse(window, QEvent::MouseButtonRelease, at, Qt::NoButton);
  Frames(2);
}

void AppSession::Hover(Vec2 at) {
  if (!app_.Window()) throw Failure("the mouse needs a window");
  Settle();
  SendMouse(app_.Window()->Window(), QEvent::MouseMove, at, Qt::NoButton);
  Frames(2);
}

void AppSession::Drag(Vec2 from, Vec2 by) {
  constexpr int kSteps = 12;
  if (!app_.Window()) {
    Board().Touches().Press(92, from, GetEngine().RealTime());
    for (int i = 1; i <= kSteps; ++i) {
      Frames(1);
      Board().Touches().Move(92, from + by * (static_cast<float>(i) / kSteps));
    }
    Frames(1);
    Board().Touches().Release(92, from + by, GetEngine().RealTime());
    Frames(2);
    return;
  }
  QQuickWindow& window = app_.Window()->Window();
  Settle();
  SendMouse(window, QEvent::MouseButtonPress, from, Qt::LeftButton);
  for (int i = 1; i <= kSteps; ++i) {
    Frames(1);
    SendMouse(window, QEvent::MouseMove, from + by * (static_cast<float>(i) / kSteps), Qt::LeftButton);
  }
  // The finger rests a moment before it lifts, so that a list stops where it was dragged to.
  Frames(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  SendMouse(window, QEvent::MouseMove, from + by, Qt::LeftButton);
  Frames(1);
  SendMouse(window, QEvent::MouseButtonRelease, from + by, Qt::NoButton);
  // A finger that rested before it lifted does not fling: a list that took the release for a flick
  // stops where it was dragged to, back within its ends.
  StopFlings(window.contentItem());
  Frames(2);
}

void AppSession::Type(const std::string& text) {
  if (!app_.Window()) {
    for (UiPanel* panel : GetEngine().FindComponents<UiPanel>())
      for (const std::string& name : panel->Widgets().Names())
        if (auto* field = panel->Widgets().Find<InputField>(name); field && field->Focused()) {
          field->Type(text);
          Frames(1);
          return;
        }
    throw Failure("no field has the focus");
  }
  QQuickWindow& window = app_.Window()->Window();
  for (QChar c : QString::fromStdString(text)) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&window, &press);
    QCoreApplication::sendEvent(&window, &release);
  }
  Frames(1);
}

void AppSession::Shot(const std::string& path) {
  AppWindow* window = app_.Window();
  if (!window) throw Failure("a headless run draws nothing to save");
  // The layouts' fades and slides run on the wall clock, which a script outpaces: let them end.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kShotSettleMilliseconds);
  while (std::chrono::steady_clock::now() < end) {
    Settle();
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  if (!window->SaveShot(path)) throw Failure(fmt::format("could not save {}", path));
}

std::vector<HttpExchange> AppSession::TakeRequests() {
  return http_ ? http_->TakeExchanges() : std::vector<HttpExchange>{};
}

void AppSession::SetMeasuring(bool on) {
  if (on) steps_.clear();
  measuring_ = on;
}

double AppSession::DrawMilliseconds(int frames) {
  AppWindow* window = app_.Window();
  if (!window || frames <= 0) return 0;
  double total = 0;
  // The first pictures after a change build shaders; they are drawn but not counted.
  constexpr int kWarmUp = 10;
  for (int i = -kWarmUp; i < frames; ++i) {
    if (i == 0) total = 0;
    // The frame keeps to the same pace as any other; only the drawing is timed.
    HoldForNextFrame();
    app_.Host().Step(1);
    if (video_) video_->Deliver();
    total += DrawPicture(app_, window->Window());
  }
  return total / frames;
}

double AppSession::DrawNowMilliseconds() {
  AppWindow* window = app_.Window();
  if (!window) return 0;
  QElapsedTimer clock;
  clock.start();
  app_.Host().Step(1);
  DrawPicture(app_, window->Window());
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void AppSession::SetNetwork(bool on) {
  if (http_) http_->SetOnline(on);
}

PacedHttp& AppSession::Network() {
  if (!http_) throw Failure("this run has no network of its own");
  return *http_;
}

std::string AppSession::Loading() {
  if (http_ && http_->InFlight() > 0)
    return fmt::format("{} request(s), the oldest {}", http_->InFlight(), http_->Oldest());
  if (auto* bundles = GetEngine().GetSystem<BundleManager>())
    if (std::optional<std::string> busy = bundles->Busy()) return "bundles: " + *busy;
  if (video_ && video_->Loading()) return "a video";
  // A screen may wait a moment before it asks (a board gathers the user's taps first): its busy
  // indicator says that it is waiting for the service.
  if (LoadingController* busy = LoadingController::Find(); busy && busy->IsShown())
    return "the busy indicator";
  if (QQuickWindow* window = app_.Window() ? &app_.Window()->Window() : nullptr) {
    // Lists make their rows when the window is laid out; a picture from a file or the web then loads
    // on its own (QQuickImageBase::Loading is 2).
    Settle();
    std::string picture;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
      if (!picture.empty() || !item->isVisible()) return;
      if (item->inherits("QQuickImageBase") && item->property("status").toInt() == 2)
        picture = "picture " + item->property("source").toUrl().toString().toStdString();
      for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(window->contentItem());
    if (!picture.empty()) return picture;
  }
  return {};
}

}  // namespace corvane::drive
