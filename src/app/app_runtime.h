#pragma once

#include "engine/scene/input.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

class AppWindow;
struct DesktopPorts;
class UiHost;
class Engine;
class EngineHost;
class SensorMotion;
class SimulatedBoard;
class WorldRenderer;

/// How the app program was asked to run.
struct AppOptions {
  std::uint64_t seed = 1;
  std::string dataFolder;       // "" for the platform's own
  std::string link;             // the link the app is opened with, as a phone would pass it
  bool allowPlainHttp = false;  // plain http to hosts other than the loopback (a service elsewhere)
  bool headless = false;        // no window, no QML, nothing drawn
  bool sound = true;            // off: a silent mixer, whose voices end on engine time (scripts)
  bool exitAfterFirstFrame = false;
  double timeoutSeconds = 0;  // 0: none; otherwise the program fails when it runs longer
  int frames = 0;             // run this many engine frames and quit (0: until closed)
  std::string scene;          // a scene to open instead of the usual first one
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  int quality = 4;
  bool unpaced = false;                // tell the display not to wait for vertical blanks (for measuring)
  bool keepMatchInBackground = false;  // an online match survives a lost focus (two windows, one desktop)
  std::string shotPath;                // with frames: save the window as a PNG there before quitting
  std::string logFile;                 // where the log goes: "-" for standard error, "" for the usual place
  std::string
      service;  // base address of the web service ("http://127.0.0.1:8547/krv_api"), "" for the built-in
};

/// Reads the command line; on a mistake returns nothing and says why in error.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& arguments, std::string& error);
/// What --help prints.
std::string AppUsage();
/// Where the log goes: a run with a window keeps it in its data folder ("corvane.log"), so that the
/// terminal stays for what the user is to read there; a headless run and "--log -" write it to standard
/// error. "" stands for standard error.
std::string AppLogFile(const AppOptions& options);
/// Why the app's data folder cannot be used (made if missing, then written in); "" when it can. Needs
/// the application's name set, for the platform's own folder.
std::string AppDataFolderProblem(const AppOptions& options);

/// The whole app, put together: the engine with its ports, the board, and (unless headless) the window
/// and the renderer. The program and the tools that drive it build the same one. A QGuiApplication
/// must exist first.
class AppRuntime {
 public:
  explicit AppRuntime(AppOptions options);
  ~AppRuntime();
  AppRuntime(const AppRuntime&) = delete;
  AppRuntime& operator=(const AppRuntime&) = delete;

  const AppOptions& Options() const { return options_; }
  Engine& GetEngine() const { return *engine_; }
  EngineHost& Host() const { return *host_; }
  /// The board that desktop input and scripts move (a phone reads its sensors instead).
  SimulatedBoard& Board() const { return *board_; }
  AppWindow* Window() const { return window_.get(); }
  WorldRenderer* Renderer() const { return renderer_.get(); }
  /// The panels over the world; null when headless (controllers run without any QML).
  UiHost* Ui() const { return ui_.get(); }
  /// The phone's ports in their desktop forms, also the engine's services.
  const DesktopPorts& Ports() const { return *ports_; }

  /// Lets the display drive the engine from now on (the program; tools step it themselves).
  void DriveFromDisplay();
  /// Brings the picture up to the scene (tools call it before looking at the window).
  void SyncPicture();

 private:
  AppOptions options_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<EngineHost> host_;
  std::shared_ptr<SimulatedBoard> board_;
  std::shared_ptr<SensorMotion> sensors_;
  std::unique_ptr<AppWindow> window_;
  std::unique_ptr<WorldRenderer> renderer_;
  std::unique_ptr<DesktopPorts> ports_;
  std::unique_ptr<UiHost> ui_;
  int panelsClosed_ = 0;         // the adapter's count of panels closed, when last looked at
  bool releasePending_ = false;  // a release of the window's unused resources is on its way

  /// Has the window let go of what the scene graph keeps for pictures no longer shown, once the
  /// frame under way has taken them off the screen.
  void ReleaseUnusedSoon();
};

/// Registers the app's scenes, screens and templates and opens its first scene.
void StartApp(AppRuntime& app);

}  // namespace corvane
