#include "app/app_runtime.h"

#include "core/navigation.h"
#include "engine/base/log.h"
#include "engine/bundles/bundle_manager.h"
#include "engine/ports/display.h"
#include "engine/ports/motion.h"
#include "engine/scene/engine.h"
#include "games/airhockey/online/online_match.h"
#include "minigame/hud_band.h"
#include "platform/audio/content_services.h"
#include "platform/host/allocator.h"
#include "platform/host/engine_host.h"
#include "platform/motion/sensor_motion.h"
#include "platform/motion/simulated_board.h"
#include "platform/ports/data_folder.h"
#include "platform/ports/desktop_ports.h"
#include "platform/ports/qt_http.h"
#include "platform/render/world_renderer.h"
#include "platform/ui/layouts.h"
#include "platform/ui/ui_host.h"
#include "platform/window/app_window.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <charconv>
#include <functional>
#include <map>

namespace corvane {
namespace {

/// What a run on the desktop's board says as it begins.
constexpr const char* kLevelNote = "Mouse tilts the board · L levels it again";

/// The desktop's board as the engine sees it. The engine levels it as a run begins, and then it says
/// so; the app's own levelling as each scene opens (a menu, a board of levels) says nothing, as no run
/// has begun there and a note would only lie over the screen.
class DesktopBoardPort final : public MotionPort {
 public:
  DesktopBoardPort(std::shared_ptr<SimulatedBoard> board, std::function<void()> levelled)
      : board_(std::move(board)), levelled_(std::move(levelled)) {}

  void SetGyroEnabled(bool enabled) override { board_->SetGyroEnabled(enabled); }
  void Sample(InputState& input) override { board_->Sample(input); }
  void Level() override {
    board_->Level();
    levelled_();
  }

 private:
  std::shared_ptr<SimulatedBoard> board_;
  std::function<void()> levelled_;
};

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string AppUsage() {
  return "usage: corvane [options]\n"
         "  --seed N                   seed of the random source (default 1)\n"
         "  --data DIR                 keep the app's data in DIR\n"
         "  --link URL                 open the app with this link, as a phone would\n"
         "  --allow-plain-http         allow plain http to hosts other than this machine\n"
         "  --headless                 run without a window and draw nothing\n"
         "  --landscape                open in landscape (the app turns the window as it needs)\n"
         "  --quality 0|2|4            drawing quality (default 4)\n"
         "  --scene NAME               open this scene first\n"
         "  --frames N                 quit after N engine frames\n"
         "  --exit-after-first-frame   quit with status 0 once the first frame is drawn\n"
         "  --timeout SECONDS          fail if still running after this long\n"
         "  --unpaced                  draw as fast as possible, for measuring\n"
         "  --shot FILE                with --frames, save the window as a PNG before quitting\n"
         "  --service URL              the web service's base address (a local one for development)\n"
         "  --log FILE|-               write the log to FILE, or to standard error with - (a run with a\n"
         "                             window keeps it in the data folder's corvane.log)\n"
         "  --keep-match-in-background an online match goes on when the window loses focus (two windows\n"
         "                             of one desktop playing each other)\n";
}

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& arguments, std::string& error) {
  AppOptions o;
  using Flag = std::function<void()>;
  using Valued = std::function<bool(const std::string&)>;
  const std::map<std::string, Flag, std::less<>> flags = {
      {"--headless", [&] { o.headless = true; }},
      {"--exit-after-first-frame", [&] { o.exitAfterFirstFrame = true; }},
      {"--landscape", [&] { o.orientation = ScreenOrientation::LandscapeLeft; }},
      {"--unpaced", [&] { o.unpaced = true; }},
      {"--allow-plain-http", [&] { o.allowPlainHttp = true; }},
      {"--keep-match-in-background", [&] { o.keepMatchInBackground = true; }},
  };
  auto text = [](std::string& field) { return [&field](const std::string& v) { return field = v, true; }; };
  const std::map<std::string, Valued, std::less<>> valued = {
      {"--seed", [&](const std::string& v) { return ParseNumber(v, o.seed); }},
      {"--data", text(o.dataFolder)},
      {"--link", text(o.link)},
      {"--scene", text(o.scene)},
      {"--shot", text(o.shotPath)},
      {"--service", text(o.service)},
      {"--log", [&](const std::string& v) { return !v.empty() && (o.logFile = v, true); }},
      {"--frames", [&](const std::string& v) { return ParseNumber(v, o.frames) && o.frames >= 0; }},
      {"--timeout",
       [&](const std::string& v) { return ParseNumber(v, o.timeoutSeconds) && o.timeoutSeconds >= 0; }},
      {"--quality",
       [&](const std::string& v) {
         return ParseNumber(v, o.quality) && (o.quality == 0 || o.quality == 2 || o.quality == 4);
       }},
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (auto flag = flags.find(a); flag != flags.end()) {
      flag->second();
    } else if (auto option = valued.find(a); option != valued.end()) {
      if (i + 1 >= arguments.size() || !option->second(arguments[++i])) {
        error = "bad or missing value for " + a;
        return std::nullopt;
      }
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  if (!o.service.empty()) {
    const bool web = o.service.starts_with("http://") || o.service.starts_with("https://");
    if (!web || !HttpAddressAllowed(o.service, {.allowPlainHttp = true})) {
      error = "--service needs an http or https address, not " + o.service;
      return std::nullopt;
    }
    if (!HttpAddressAllowed(o.service, {.allowPlainHttp = o.allowPlainHttp})) {
      error =
          "--service " + o.service + " is plain http to another machine: use https, or --allow-plain-http";
      return std::nullopt;
    }
  }
  return o;
}

std::string AppLogFile(const AppOptions& options) {
  if (options.logFile == "-") return "";
  if (!options.logFile.empty()) return options.logFile;
  if (options.headless) return "";
  const std::string root = options.dataFolder.empty() ? DataFolder::DefaultRoot() : options.dataFolder;
  return root + "/corvane.log";
}

std::string AppDataFolderProblem(const AppOptions& options) {
  const std::string root = options.dataFolder.empty() ? DataFolder::DefaultRoot() : options.dataFolder;
  const std::string why = DataFolder::Unusable(root);
  return why.empty() ? why : "cannot keep the app's data in " + root + ": " + why;
}

AppRuntime::AppRuntime(AppOptions options) : options_(std::move(options)) {
  AHMSessionRunner::endSessionOnFocusLoss = !options_.keepMatchInBackground;
  engine_ = std::make_unique<Engine>(EngineConfig{options_.seed});
  // Meshes and clips from bundles, bundles mounted for the layouts, and sound (silent when headless).
  ProvideContentServices(*engine_, {.sound = options_.sound && !options_.headless});
  host_ = std::make_unique<EngineHost>(*engine_);
  board_ = std::make_shared<SimulatedBoard>();
  // Headless runs are tools and tests: their secrets stay in the data folder, not the user's keyring.
  ports_ =
      std::make_unique<DesktopPorts>(DesktopPorts::Make({.dataFolder = options_.dataFolder,
                                                         .launchLink = options_.link,
                                                         .http = {.allowPlainHttp = options_.allowPlainHttp},
                                                         .useKeyring = !options_.headless}));
  ports_->ProvideTo(*engine_);
#ifdef CORVANE_LAYOUT_SOURCE_DIR
  // Until the layouts come in signed bundles, a development build reads them from its source tree.
  Layouts::SetDevelopmentSourceFolder(CORVANE_LAYOUT_SOURCE_DIR);
#endif

  // A phone's sensors when it has real ones; otherwise the simulated board, which the desktop's
  // keyboard and mouse and the tools move.
  std::shared_ptr<SensorMotion> sensors = options_.headless ? nullptr : MakeSensorMotion();
  if (sensors) {
    engine_->SetService<MotionPort>(std::static_pointer_cast<MotionPort>(sensors));
  } else {
    // A run that the mouse steers says how to level it again.
    engine_->SetService<MotionPort>(std::make_shared<DesktopBoardPort>(board_, [this] {
      if (ui_ && board_->PointerTiltEnabled())
        QMetaObject::invokeMethod(&ui_->HostItem(), "showNote", Q_ARG(QVariant, QString(kLevelNote)));
    }));
    // Every scene begins on a level board wherever the mouse rests, and so does every run.
    engine_->SceneActivated().Subscribe([this](Scene&) { board_->Level(); });
  }

  if (options_.headless) {
    auto display = std::make_shared<HeadlessDisplay>();
    display->SetOrientation(options_.orientation);
    display->SetQualityLevel(options_.quality);
    engine_->SetService<DisplayPort>(display);
  } else {
    window_ = std::make_unique<AppWindow>(
        AppWindow::Options{options_.orientation, options_.quality, true, options_.unpaced});
    // The engine asks for the display as a port; the window stays owned here.
    engine_->SetService<DisplayPort>(std::shared_ptr<DisplayPort>(std::shared_ptr<void>(), window_.get()));
    renderer_ = std::make_unique<WorldRenderer>(*engine_, window_->QmlEngine(), window_->WorldLayer());
    // The display's quality level reaches the renderer whoever sets it: the app, its settings or a tool.
    window_->AttachRenderer(*renderer_);
    // Sprites name their pictures "bundle/path:name"; the bundle manager knows where a loaded one is.
    renderer_->SetTextureResolver([engine = engine_.get()](std::string_view texture) {
      auto* bundles = engine->GetSystem<BundleManager>();
      return bundles ? bundles->TextureUrl(texture) : std::string();
    });
    // The world's passing texts (a score rising from where it was won, a callout) never show in the band
    // along the top that the HUD stands in, whatever a game fits or covers there.
    renderer_->SetPassingTextsBand([engine = engine_.get()] { return hud_band::Pixels(*engine); });
    ui_ = std::make_unique<UiHost>(window_->QmlEngine(), window_->PanelLayer(), ports_->video.get());
    // The camera preview of the QR-code scan finds the reader through the kit.
    ui_->HostItem().setProperty("camera", QVariant::fromValue<QObject*>(ports_->scanner.get()));
    // Pictures that the app keeps in its data folder ("file:..."): fetched photos and thumbnails.
    ui_->Adapter().SetImageResolver(UiAdapter::DefaultImageResolver(ports_->files->Root()));
    // A panel closed over what stays (a game's own level menu when play begins, a dialog) lets go of
    // what the window kept for it, as a scene change does. A screen that the navigator is building in
    // its place would draw mostly with the same programs again, made anew a frame later: kept then.
    host_->syncUi = [this] {
      ui_->Sync(*engine_);
      if (ui_->Adapter().ClosedWithoutReplacement() == panelsClosed_) return;
      panelsClosed_ = ui_->Adapter().ClosedWithoutReplacement();
      const auto* navigator = ScreenNavigationController::Find();
      if (!navigator || !navigator->AnyBuilding()) ReleaseUnusedSoon();
    };
    if (sensors) {
      window_->ConnectTouches(sensors->Touches());
    } else {
      window_->ConnectDesktopBoard(*board_);
    }
    sensors_ = sensors;
    // A new scene draws with its own shaders and pictures, and what the one before it kept for its own
    // (and the screens that went with it) would stay until the end. Released once the frame that
    // activated the scene has removed the old screens; the freed memory goes back at once, as the new
    // scene's first pictures are the heaviest.
    engine_->SceneActivated().Subscribe([this](Scene&) { ReleaseUnusedSoon(); });
  }
}

void AppRuntime::ReleaseUnusedSoon() {
  if (releasePending_ || !window_) return;
  releasePending_ = true;
  QTimer::singleShot(0, &window_->Window(), [this] {
    releasePending_ = false;
    window_->ReleaseUnusedResources();
    GiveBackFreedMemory(0);
  });
}

AppRuntime::~AppRuntime() {
  // The renderer's views live in the window, and the engine's scenes must outlast neither.
  host_->syncUi = nullptr;
  ui_.reset();
  renderer_.reset();
  window_.reset();
}

void AppRuntime::DriveFromDisplay() {
  if (window_ && renderer_) window_->Drive(*host_, *renderer_);
}

void AppRuntime::SyncPicture() {
  if (renderer_) renderer_->Sync();
}

}  // namespace corvane
