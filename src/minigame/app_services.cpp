/*
 * Gives the mini games what they need from the app: run state, posting of results, messages, scene
 * changes and stored flags. Calls go to the app's shared controllers, which may not exist when a
 * game is opened alone, so the lookups have a fallback for a missing one. InstallMiniGameServices
 * registers this object, or one passed in, and then builds the offline queue and the exercise post
 * on top of it.
 */
#include "minigame/app_services.h"

#include "core/clock.h"
#include "core/message_screen.h"
#include "core/navigation.h"
#include "core/persistence_manager.h"
#include "core/scene_controller_base.h"
#include "engine/base/log.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"
#include "minigame/exercise_post.h"
#include "minigame/offline_queue.h"
#include "webservice/web_service_manager.h"

#include <nlohmann/json.hpp>

namespace corvane {

GameState& AppRunServices::Run() { return GameState::GetSharedInstance(); }

bool AppRunServices::IsOnline() const {
  // Find can return null. Without a game state the app counts as offline.
  const GameState* state = GameState::Find();
  return state && state->IsInternetConnected;
}

std::string AppRunServices::AccessToken() const {
  const GameState* state = GameState::Find();
  return state ? state->AccessToken : std::string();
}

std::string AppRunServices::UserId() const {
  const GameState* state = GameState::Find();
  return state && state->SignUpInfo.UniqueID ? *state->SignUpInfo.UniqueID : std::string();
}

std::string AppRunServices::LocalDateTime() const { return FormatDateTime(LocalNow(engine_)); }

void AppRunServices::PostExercise(std::string body, std::function<void(const ServiceReply&)> done) {
  // The reply belongs to the app, not to the screen that posted: it is handled whatever screen is open.
  WebServiceManager* client = nullptr;
  // A missing web client is reported through `done` with an empty reply, so the caller still gets
  // its answer.
  try {
    client = &WebServiceManager::GetSharedInstance();
  } catch (const std::exception& missing) {
    LogError("{}", missing.what());
    done({});
    return;
  }
  // Shared because two handlers hold the callback: one for a reply, one for a dropped request,
  // which is passed on as an ended session.
  auto reply = std::make_shared<std::function<void(const ServiceReply&)>>(std::move(done));
  // The parse is told not to throw. Bad text gives a discarded value, which is no object, so a
  // successful reply of `[]` or an HTML page still counts as not stored.
  client->CreateExercise(body, WebHandler(Lifetime(alive_), [reply](const WebServiceResponseEventArgs& e) {
                                 // The service answers a run it has stored with a JSON object; anything
                                 // else (a cut-off reply, bytes from a broken proxy) is no word that it
                                 // was stored, and the run stays queued.
                                 const bool stored =
                                     e.ResponseType == WebServiceResponseType::Success &&
                                     nlohmann::json::parse(e.Text(), nullptr, false).is_object();
                                 (*reply)({static_cast<int>(e.ResponseCode), stored, e.Text()});
                               }).OrIfDropped([reply] { (*reply)({.sessionEnded = true}); }));
}

void AppRunServices::ShowMessage(const std::string& title, const std::string& text,
                                 std::function<void()> closed) {
  try {
    // The handler takes a copy of `closed`, because the catch branch below needs it too: if the
    // message cannot be shown, the caller goes on as though it had been closed.
    MessageController::Ask({title, text, MessageScreenType::OK}, [closed](MessageScreenResult) {
      if (closed) closed();
    });
  } catch (const std::exception& missing) {
    LogError("{}: {} ({})", title, text, missing.what());
    if (closed) closed();
  }
}

BusyHold AppRunServices::HoldBusy() { return HoldBusyIndicator(); }

void AppRunServices::HideBusy() {
  if (LoadingController* loading = LoadingController::Find()) loading->HideLoading();
}

void AppRunServices::LoadScene(const std::string& scene, std::any argument) {
  std::optional<GameScene> id = GameSceneByName(scene);
  // Both a navigator and a known scene name are needed; otherwise the scene is loaded directly if
  // the engine has it.
  if (ScreenNavigationController* navigator = ScreenNavigationController::Find(); navigator && id) {
    navigator->Navigate(*id, std::move(argument));
    return;
  }
  // Without the navigator (tools that open a game alone) the scene is loaded directly, with its argument.
  if (!engine_.HasScene(scene)) {
    LogError("no route to the scene {}", scene);
    return;
  }
  auto load = engine_.LoadScene(scene);
  // The root controller exists only once the scene is loaded, so the argument is kept in the
  // callback until then.
  load->onActivated = [argument = std::move(argument)](Scene& loaded) {
    if (auto* root = loaded.FindComponent<SceneControllerBase>()) root->Arguments = argument;
  };
}

int AppRunServices::StreakMessageFlag() const {
  PersistenceManager* store = PersistenceManager::Find();
  // Without a store the flag reads as 0, and setting it does nothing.
  return store ? store->GetUserStreakMessage() : 0;
}

void AppRunServices::SetStreakMessageFlag(int value) {
  if (PersistenceManager* store = PersistenceManager::Find()) store->SaveUserStreakMessage(value);
}

void InstallMiniGameServices(Engine& engine, std::shared_ptr<RunServices> services) {
  if (!services) services = std::make_shared<AppRunServices>(engine);
  // Registered before the check for file storage, so a game still gets its run services when the
  // queue and the exercise post cannot be set up.
  engine.SetService<RunServices>(services);
  FilePort* files = engine.GetService<FilePort>();
  if (!files) {
    LogError("the offline exercise queue needs the data folder");
    return;
  }
  // The queue comes before the exercise post, which is built with a reference to it.
  auto queue = std::make_shared<LocalExerciseDataController>(*files, *services);
  engine.SetService<LocalExerciseDataController>(queue);
  engine.SetService<ExercisePost>(std::make_shared<ExercisePost>(*services, *queue));
}

}  // namespace corvane
