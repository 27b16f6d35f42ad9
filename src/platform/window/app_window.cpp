#include "platform/window/app_window.h"

#include "engine/base/guarded.h"
#include "engine/base/log.h"
#include "platform/host/engine_host.h"
#include "platform/motion/simulated_board.h"
#include "platform/render/world_renderer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickGraphicsConfiguration>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QSurfaceFormat>
#include <QTimer>
#include <QTouchEvent>

#if defined(Q_OS_ANDROID)
#include <QCoreApplication>
#include <QJniObject>
#endif

#include <algorithm>
#include <cmath>
#include <set>
#include <thread>

namespace corvane {
namespace {

#if defined(Q_OS_ANDROID)
// Android's own names for what the app asks of its activity and window.
constexpr int kAndroidLandscape = 0, kAndroidPortrait = 1;
constexpr int kAndroidKeepScreenOn = 128;

void OnAndroidActivity(std::function<void(QJniObject&)> call) {
  QNativeInterface::QAndroidApplication::runOnAndroidMainThread([call] {
    QJniObject activity = QNativeInterface::QAndroidApplication::context();
    if (activity.isValid()) call(activity);
  });
}
#endif

Vec2 SizeFor(ScreenOrientation orientation) {
  return orientation == ScreenOrientation::Portrait ? Vec2(AppWindow::kShortSide, AppWindow::kLongSide)
                                                    : Vec2(AppWindow::kLongSide, AppWindow::kShortSide);
}

/// Hands the window's touches to the engine, and on a desktop stands in for the board: the mouse leans
/// it, arrow keys ramp a tilt, Q and E a twist, Space is a squat, J a jolt and L levels the board where
/// the mouse is; a click is a touch.
class BoardControls : public QObject {
 public:
  BoardControls(QQuickWindow& window, TouchTracker& touches, SimulatedBoard* board, QQuickItem* panels)
      : window_(window), touches_(touches), board_(board), panels_(panels) {
    clock_.start();
    window.installEventFilter(this);
  }

  /// Whether a press at `point` (in the window) lands on something of a panel that takes presses
  /// itself: a button, a slider, a toggle, a pressable card, or a pop-up that holds the touches below
  /// it. Such a touch is the panel's and is not handed to the engine, so that working a game's tuning
  /// slider or pressing a HUD button is never a tap on the game (two of which open the restart menu).
  static bool TakenByPanel(const QQuickItem& item, QPointF point) {
    // A mouse area has an `enabled` of its own, which the item's does not show.
    if (!item.isVisible() || !item.property("enabled").toBool()) return false;
    const QPointF local = item.mapFromScene(point);
    if (item.clip() && !item.contains(local)) return false;
    for (const QQuickItem* child : item.childItems())
      if (TakenByPanel(*child, point)) return true;
    const bool takesPresses = (item.acceptedMouseButtons() & Qt::LeftButton) || item.acceptTouchEvents();
    return takesPresses && item.contains(local);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::TouchBegin || event->type() == QEvent::TouchUpdate ||
        event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel) {
      Touch(*static_cast<QTouchEvent*>(event));
      return false;
    }
    if (!board_) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        Key(*static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress);
        break;
      case QEvent::MouseMove: {
        auto& e = *static_cast<QMouseEvent*>(event);
        Vec2 p = Pixel(e);
        Vec2 half = Vec2(window_.width(), window_.height()) * 0.5f;
        // Across the window -1..1; the board leans from the place where it was levelled.
        board_->SetPointerTilt((p - half) / glm::max(half, Vec2(1)));
        if ((e.buttons() & Qt::LeftButton) && !onPanel_.contains(0)) touches_.Move(0, p);
        break;
      }
      case QEvent::MouseButtonPress: {
        auto& e = *static_cast<QMouseEvent*>(event);
        if (e.button() == Qt::LeftButton && !OnPanel(0, e.position())) touches_.Press(0, Pixel(e), Seconds());
        break;
      }
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !onPanel_.erase(0))
          touches_.Release(0, Pixel(*static_cast<QMouseEvent*>(event)), Seconds());
        break;
      case QEvent::Leave:
        board_->ReleasePointer();
        break;
      default:
        break;
    }
    return false;  // the panels see every event too
  }

 private:
  void Key(const QKeyEvent& e, bool down) {
    if (e.isAutoRepeat()) return;
    auto held = [this](int key) { return held_.contains(key); };
    if (down) {
      held_.insert(e.key());
      if (e.key() == Qt::Key_Space) board_->Squat();
      if (e.key() == Qt::Key_J) board_->Jolt();
      if (e.key() == Qt::Key_L) board_->Level();
    } else {
      held_.erase(e.key());
    }
    board_->SetTiltKeys(held(Qt::Key_Right) - held(Qt::Key_Left), held(Qt::Key_Up) - held(Qt::Key_Down));
    board_->SetTwistKeys(held(Qt::Key_Q) - held(Qt::Key_E));
  }
  void Touch(const QTouchEvent& e) {
    for (const QEventPoint& point : e.points()) {
      Vec2 p{static_cast<float>(point.position().x()),
             static_cast<float>(window_.height() - point.position().y())};
      // Finger ids are kept apart from the mouse's touch 0.
      int id = point.id() + 1;
      switch (point.state()) {
        case QEventPoint::Pressed:
          if (!OnPanel(id, point.position())) touches_.Press(id, p, Seconds());
          break;
        case QEventPoint::Updated:
          if (!onPanel_.contains(id)) touches_.Move(id, p);
          break;
        case QEventPoint::Released:
          if (!onPanel_.erase(id)) touches_.Release(id, p, Seconds());
          break;
        default:
          break;
      }
    }
    if (e.type() == QEvent::TouchCancel)
      for (const QEventPoint& point : e.points())
        if (!onPanel_.erase(point.id() + 1)) touches_.Cancel(point.id() + 1);
  }
  /// Notes a touch that begins on a panel's control, which the engine then never hears of.
  bool OnPanel(int id, QPointF point) {
    if (!panels_ || !TakenByPanel(*panels_, point)) return false;
    onPanel_.insert(id);
    return true;
  }
  /// Pixels with the origin at the bottom left, as the engine counts them.
  Vec2 Pixel(const QMouseEvent& e) const {
    QPointF p = e.position();
    return {static_cast<float>(p.x()), static_cast<float>(window_.height() - p.y())};
  }
  double Seconds() const { return static_cast<double>(clock_.elapsed()) / 1000.0; }

  QQuickWindow& window_;
  TouchTracker& touches_;
  SimulatedBoard* board_;
  QQuickItem* panels_;
  std::set<int> onPanel_;  // touches begun on a panel's control
  std::set<int> held_;
  QElapsedTimer clock_;
};

}  // namespace

struct AppWindow::Impl {
  std::unique_ptr<QQuickView> view;
  QQuickItem* world = nullptr;
  QQuickItem* panels = nullptr;
  ScreenOrientation orientation;
  int quality;
  std::unique_ptr<BoardControls> controls;
  std::vector<std::function<void()>> firstFrame;
  long long frames = 0;
  QElapsedTimer clock;
  qint64 lastTick = -1;
  WorldRenderer* renderer = nullptr;
  bool unpaced = false;
  bool paced = false;    // driven from the display, with pictures at most kMaxFramesPerSecond apart
  QTimer ticks;          // paced: the engine's next tick
  qint64 nextTick = -1;  // paced: when it is due, in nanoseconds of `clock`
  qint64 lastSwap = -1;  // paced: when the last picture went out, in nanoseconds of `clock`

  /// Runs what the time since the last tick owes to the engine and brings the picture up to date.
  void Tick(EngineHost& host) {
    qint64 now = clock.nsecsElapsed();
    double seconds = lastTick < 0 ? 1.0 / 60.0 : static_cast<double>(now - lastTick) / 1e9;
    lastTick = now;
    host.Advance(seconds);
    // Nothing may leave a slot of the window's loop: a picture that cannot be prepared is logged and
    // the next tick tries again.
    RunGuarded([this] { renderer->Sync(); }, [] { return "preparing the picture"; });
  }
};

AppWindow::AppWindow(Options options) : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  d.orientation = options.orientation;
  d.quality = options.quality;
  d.unpaced = options.unpaced;
  d.view = std::make_unique<QQuickView>();
  d.view->setTitle(QStringLiteral("Corvane"));
  // The menus' background, wherever neither the world nor a panel draws: the root layout has none.
  d.view->setColor(QColor(0x0E, 0x14, 0x20));
  d.view->setResizeMode(QQuickView::SizeRootObjectToView);
  // A 3D view drawn straight into the window leaves its depth in the window's buffer, where the
  // panels over it would be tested against it and hidden behind near shapes: the 2D layers are drawn
  // in their order instead, and the window's depth buffer is the 3D view's alone.
  QQuickGraphicsConfiguration graphics = d.view->graphicsConfiguration();
  graphics.setDepthBufferFor2D(false);
  d.view->setGraphicsConfiguration(graphics);
  // Such a view blends see-through paint into the window as into a picture of its own, alpha and
  // all, and then adds the window's colour by the alpha left (CameraView.qml), as the picture showed
  // over the window: the window has an alpha channel for it, which ends opaque.
  QSurfaceFormat format = d.view->requestedFormat();
  format.setAlphaBufferSize(8);
  d.view->setFormat(format);
  Vec2 size = SizeFor(d.orientation);
  d.view->resize(static_cast<int>(size.x), static_cast<int>(size.y));
  d.view->setMinimumSize(QSize(320, 320));
  d.view->setSource(QUrl(QStringLiteral("qrc:/corvane/platform/window/Main.qml")));
  for (const QQmlError& error : d.view->errors()) LogError("window: {}", error.toString().toStdString());
  if (QQuickItem* root = d.view->rootObject()) {
    d.world = root->findChild<QQuickItem*>(QStringLiteral("worldLayer"));
    d.panels = root->findChild<QQuickItem*>(QStringLiteral("panelLayer"));
  }
  if (!d.world || !d.panels) LogError("window: the root layout lacks its layers");
  QObject::connect(d.view.get(), &QQuickWindow::frameSwapped, d.view.get(), [&d] {
    // A display that does not wait for its vertical blank would take pictures as fast as they come:
    // the next one waits, as a display would, until its 60th of a second has come.
    if (d.paced) {
      constexpr qint64 kFrameNanoseconds = 1'000'000'000LL / kMaxFramesPerSecond;
      qint64 now = d.clock.nsecsElapsed();
      if (d.lastSwap >= 0 && now - d.lastSwap < kFrameNanoseconds) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(kFrameNanoseconds - (now - d.lastSwap)));
        now = d.clock.nsecsElapsed();
      }
      d.lastSwap = now;
    }
    if (d.frames++ == 0) {
      auto calls = std::move(d.firstFrame);
      for (auto& call : calls) call();
    }
  });
  d.clock.start();
  if (options.show) d.view->show();
}

AppWindow::~AppWindow() = default;

QQmlEngine& AppWindow::QmlEngine() const { return *impl_->view->engine(); }
QQuickWindow& AppWindow::Window() const { return *impl_->view; }
QQuickItem& AppWindow::WorldLayer() const { return *impl_->world; }
QQuickItem& AppWindow::PanelLayer() const { return *impl_->panels; }

void AppWindow::AttachRenderer(WorldRenderer& renderer) {
  impl_->renderer = &renderer;
  renderer.SetQualityLevel(impl_->quality);
}

void AppWindow::Drive(EngineHost& host, WorldRenderer& renderer) {
  Impl& d = *impl_;
  AttachRenderer(renderer);
  if (d.unpaced) {
    // The engine runs just before each picture is prepared, and each picture asks for the next.
    QObject::connect(d.view.get(), &QQuickWindow::afterAnimating, d.view.get(), [&d, &host] {
      d.Tick(host);
      d.view->update();
    });
    d.view->update();
    return;
  }
  // The engine keeps its own time; the renderer and the panels change Qt's items only where the scene
  // changed, and Qt draws only then. The board's movement reaches the next picture after the tick.
  d.paced = true;
  d.ticks.setTimerType(Qt::PreciseTimer);
  d.ticks.setSingleShot(true);
  QObject::connect(&d.ticks, &QTimer::timeout, d.view.get(), [&d, &host] {
    d.Tick(host);
    // Ticks keep to a grid of 60ths of a second, so that the milliseconds of the timer even out.
    constexpr qint64 kTickNanoseconds = 1'000'000'000LL / 60;
    const qint64 now = d.clock.nsecsElapsed();
    d.nextTick = d.nextTick < 0 || now - d.nextTick > kTickNanoseconds ? now + kTickNanoseconds
                                                                       : d.nextTick + kTickNanoseconds;
    d.ticks.start(static_cast<int>((std::max<qint64>(0, d.nextTick - now) + 999'999) / 1'000'000));
  });
  d.ticks.start(0);
}

void AppWindow::ConnectDesktopBoard(SimulatedBoard& board) {
  impl_->controls = std::make_unique<BoardControls>(*impl_->view, board.Touches(), &board, impl_->panels);
}

void AppWindow::ConnectTouches(TouchTracker& touches) {
  impl_->controls = std::make_unique<BoardControls>(*impl_->view, touches, nullptr, impl_->panels);
}

void AppWindow::ReleaseUnusedResources() { impl_->view->releaseResources(); }

void AppWindow::OnFirstFrame(std::function<void()> call) {
  if (impl_->frames > 0) {
    call();
    return;
  }
  impl_->firstFrame.push_back(std::move(call));
}

long long AppWindow::FramesDrawn() const { return impl_->frames; }

bool AppWindow::SaveShot(const std::string& path) const {
  QImage image = impl_->view->grabWindow();
  return !image.isNull() && image.save(QString::fromStdString(path), "PNG");
}

std::string AppWindow::CaptureCentre(int width, int height) const {
  QImage image = impl_->view->grabWindow();
  if (image.isNull() || width <= 0 || height <= 0) return {};
  const qreal ratio = image.devicePixelRatio();
  const int w = std::min(image.width(), static_cast<int>(std::lround(width * ratio)));
  const int h = std::min(image.height(), static_cast<int>(std::lround(height * ratio)));
  QImage card = image.copy(image.width() / 2 - w / 2, image.height() / 2 - h / 2, w, h)
                    .convertToFormat(QImage::Format_RGB888);
  card.setDevicePixelRatio(1);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!card.save(&buffer, "PNG")) return {};
  return png.toStdString();
}

void AppWindow::SetOrientation(ScreenOrientation orientation) {
  Impl& d = *impl_;
  if (orientation == d.orientation) return;
  d.orientation = orientation;
  // On a desktop the window turns; a phone's system turns the screen and the size follows.
#if defined(Q_OS_ANDROID)
  const int requested = orientation == ScreenOrientation::Portrait ? kAndroidPortrait : kAndroidLandscape;
  OnAndroidActivity([requested](QJniObject& activity) {
    activity.callMethod<void>("setRequestedOrientation", "(I)V", requested);
  });
  return;
#endif
  QSize s = d.view->size();
  bool portrait = orientation == ScreenOrientation::Portrait;
  if ((s.width() > s.height()) == portrait) d.view->resize(s.height(), s.width());
}

ScreenOrientation AppWindow::Orientation() const { return impl_->orientation; }

void AppWindow::SetQualityLevel(int level) {
  impl_->quality = std::clamp(level, 0, kHighQuality);
  if (impl_->renderer) impl_->renderer->SetQualityLevel(impl_->quality);
}

int AppWindow::QualityLevel() const { return impl_->quality; }

void AppWindow::SetNeverSleep([[maybe_unused]] bool never) {
  // Desktops keep the screen on while a window is in use; a phone is asked to keep it lit.
#if defined(Q_OS_ANDROID)
  OnAndroidActivity([never](QJniObject& activity) {
    QJniObject window = activity.callObjectMethod("getWindow", "()Landroid/view/Window;");
    if (!window.isValid()) return;
    if (never) {
      window.callMethod<void>("addFlags", "(I)V", kAndroidKeepScreenOn);
    } else {
      window.callMethod<void>("clearFlags", "(I)V", kAndroidKeepScreenOn);
    }
  });
#endif
}

SafeArea AppWindow::SafeInsets() const {
  SafeArea area;
  // A desktop can try a phone's notch and bars: CORVANE_SAFE_AREA="left,top,right,bottom" in pixels.
  const QStringList forced = qEnvironmentVariable("CORVANE_SAFE_AREA").split(',');
  if (forced.size() == 4) {
    float* sides[] = {&area.left, &area.top, &area.right, &area.bottom};
    for (int i = 0; i < 4; ++i) *sides[i] = std::max(0.0f, forced[i].toFloat());
    return area;
  }
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
  if (QScreen* screen = impl_->view->screen()) {
    // A phone's system bars and notch cover what its screen has beyond the available part.
    QRect full = screen->geometry(), free = screen->availableGeometry();
    area.left = static_cast<float>(free.left() - full.left());
    area.top = static_cast<float>(free.top() - full.top());
    area.right = static_cast<float>(full.right() - free.right());
    area.bottom = static_cast<float>(full.bottom() - free.bottom());
  }
#endif
  return area;
}

Vec2 AppWindow::Size() const {
  return {static_cast<float>(impl_->view->width()), static_cast<float>(impl_->view->height())};
}

Vec2 HeadlessDisplay::Size() const { return SizeFor(orientation_); }

}  // namespace corvane
