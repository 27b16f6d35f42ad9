/*
 * Runs the chase's screens before and after a run. The start screens take one choice, Play or
 * Home, and a flag set by the first press turns away later ones; Play goes to the router, either
 * after a count of three or with the count running over the game. The game-over screen stores the
 * result, sends it to the web service or the offline queue, and counts the score up frame by
 * frame. The restart menu passes the chosen button to a callback and closes itself.
 */
#include "games/runners/corechase/core_chase_screens.h"

#include "core/asset_tables.h"
#include "core/corvane_helper.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "engine/scene/engine.h"
#include "minigame/offline_queue.h"
#include "minigame/router.h"
#include "minigame/services.h"
#include "webservice/web_service_manager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace corvane {

// Decides whether a run is worth recording and, if so, builds its JSON text. Every value is
// written as a string, numbers included, and the ordered type keeps the keys in the order they are
// added. `run` must have its CurrentGameInfo set, since it is read without a check.
std::optional<std::string> ColorChaseGameOverController::ExerciseBody(const GameOverInfo& info,
                                                                      const GameState& run,
                                                                      const std::string& accessToken) {
  if (info.Time < CorvaneHelper::MinimumGamePlayTime || info.Score == 0) return std::nullopt;
  nlohmann::ordered_json body;
  body["score"] = std::to_string(info.Score);
  // Up to seven significant digits with no trailing zeros: 61.25 seconds gives "61.25".
  body["duration"] = fmt::format("{:.7g}", info.Time);
  body["access_token"] = accessToken;
  body["session"] = "0";
  body["application_id"] = std::to_string(GameId(run));
  body["game_type"] = std::string(GameTypeName(run.CurrentGameType));
  body["challenge_code"] = run.CurrentGameInfo->ChallengeCode.value_or("");
  return body.dump();
}

// Fractions are cut off, not rounded, and negative times count as 0. 125.9 gives "02 : 05";
// minutes run on past 59, so an hour reads "60 : 00".
std::string ColorChaseGameOverController::TimeText(float seconds) {
  const int whole = static_cast<int>(std::max(0.0f, seconds));
  return fmt::format("{:02} : {:02}", whole / 60, whole % 60);
}

// The result must be stored before Post, which builds the body from info_. Counting starts from
// the score already shown, and setting the timer to 0 is what sets Update going.
void ColorChaseGameOverController::Show(GameOverInfo info) {
  if (info.Time <= 0) info.Time = 0;
  info_ = std::move(info);
  if (timeValueText) timeValueText->SetText(TimeText(info_.Time));
  Post();
  from_ = score_;
  timer_ = 0;
}

// Offline runs go straight to the queue; online ones are posted and join the queue if the reply
// reports failure. A run that yields no body is neither posted nor queued.
void ColorChaseGameOverController::Post() {
  RunServices* services = GetEngine().GetService<RunServices>();
  if (!services) return;
  std::optional<std::string> body = ExerciseBody(info_, services->Run(), services->AccessToken());
  if (!body) return;
  auto* queue = GetEngine().GetService<LocalExerciseDataController>();
  if (!services->IsOnline()) {
    if (queue) queue->AddToExerciseDataList(*body);
    return;
  }
  // The reply arrives through a callback, so it holds a handle to the screen instead of a bare
  // pointer, and its own copy of the body for the queue.
  services->PostExercise(
      *body, [self = GetHandle<ColorChaseGameOverController>(), body = *body](const ServiceReply& reply) {
        ColorChaseGameOverController* screen = self.Get();
        if (!screen) return;
        Engine& engine = screen->GetEngine();
        RunServices* services = engine.GetService<RunServices>();
        if (reply.Ok()) {
          // Parsing with exceptions off turns malformed text into a value that is not an object,
          // so a bad reply leaves the rank as it was.
          const auto parsed = nlohmann::json::parse(reply.text, nullptr, false);
          if (parsed.is_object() && parsed.contains("rank") && parsed["rank"].is_number_integer())
            screen->info_.Rank = parsed["rank"].get<int>();
          return;
        }
        // A reply may carry status 200 and still not be Ok; that case gets the creation message,
        // any other status the network one.
        if (services)
          services->ShowMessage(
              "ERROR", std::string(reply.status == 200 ? Corvane2ReWriteMessages::ExcerciseCreationFailed
                                                       : Corvane2ReWriteMessages::NetworkError));
        if (auto* queue = engine.GetService<LocalExerciseDataController>())
          queue->AddToExerciseDataList(body);
      });
}

// A negative timer means there is nothing to animate. While it runs, the score moves in a straight
// line: from 0 to 200, a quarter of the way through shows 50. The last step sets the exact score
// before stopping the timer, and the text is still written on that frame.
void ColorChaseGameOverController::Update() {
  if (timer_ < 0) return;
  timer_ += GetEngine().DeltaTime();
  if (timer_ < duration) {
    score_ = static_cast<int>(std::lround(from_ + (info_.Score - from_) * (timer_ / duration)));
  } else {
    score_ = info_.Score;
    timer_ = -1;
  }
  if (scoreValueText) scoreValueText->SetText(std::to_string(score_));
}

// ---- Start and count-down screens -------------------------------------------------------------------------

namespace {

void StartTheGame(const Component& screen) {
  if (MainGameController* router = MainGameController::Find(screen.GetEngine())) router->StartGame();
}

void LoadMenu(const Component& screen, std::string argument) {
  if (RunServices* services = screen.GetEngine().GetService<RunServices>())
    services->LoadScene(scenes::kMenu, std::move(argument));
}

}  // namespace

// The dash stays in place whenever no score can be shown: no services, no web client, or a reply
// without a usable best score.
void ColorChaseStartScreenController::Init(int gameid) {
  InstructonScreen.SetVisible(false);
  TopScore.SetText("-");
  RunServices* services = GetEngine().GetService<RunServices>();
  WebServiceManager* client = nullptr;
  // Getting the shared client can throw; catching it here keeps the start screen usable without a
  // best score.
  try {
    client = &WebServiceManager::GetSharedInstance();
  } catch (const std::exception&) {
    return;
  }
  if (!services) return;
  client->GetUserBestScoreAndTime(
      services->AccessToken(), gameid, std::to_string(gameid),
      std::to_string(services->Run().CurrentGameInfo->CountDownTime),
      WebHandler::For(
          *this, [self = GetHandle<ColorChaseStartScreenController>()](const WebServiceResponseEventArgs& e) {
            ColorChaseStartScreenController* screen = self.Get();
            if (!screen) return;
            const auto json = nlohmann::json::parse(e.Text(), nullptr, false);
            if (!json.is_object() || !json.contains("best_score") || json["best_score"].is_null()) return;
            const auto& best = json["best_score"];
            // A string is taken as it is because dump would put quotes round it; a number such as
            // 420 is dumped to "420".
            screen->TopScore.SetText(best.is_string() ? best.get<std::string>() : best.dump());
          }));
}

// The first press sets _isActive, which also shuts out Home and the instructions. Nothing in this
// class clears it again, so the screen accepts a single choice.
void ColorChaseStartScreenController::StartExerciseSelected() {
  if (_isActive) return;
  _isActive = true;
  if (!countsDown) {
    StartTheGame(*this);
    return;
  }
  isPlay_ = true;
  StartTask(CountDown(), "CountDown");
}

// Shows 3 at once, then 2 and 1 at one-second steps, and starts the game after the third second.
// Being a coroutine, it gives control back to the engine during each wait.
Task ColorChaseStartScreenController::CountDown() {
  for (_countDownValue = kCountDownFrom; _countDownValue > 0; --_countDownValue) {
    countDownText.SetText(std::to_string(_countDownValue));
    co_await Seconds(1);
  }
  StartTheGame(*this);
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::Portrait);
}

// Shares the flag with Play, so going home is refused once a count-down has begun. An empty
// homeTitle is replaced by the name of the current premium game type when the services are there;
// otherwise it stays empty.
void ColorChaseStartScreenController::HomeSelected() {
  if (_isActive) return;
  _isActive = true;
  std::string title = homeTitle;
  if (title.empty())
    if (RunServices* services = GetEngine().GetService<RunServices>())
      title = std::string(CorvaneHelper::PremiumGameTypeWithName(services->Run().CurrenPremiumGameType));
  LoadMenu(*this, std::move(title));
}

// Instructions cannot be opened after a choice is made, though closing them is always allowed.
void ColorChaseStartScreenController::InstructionSelected() {
  if (!_isActive) InstructonScreen.SetVisible(true);
}

void ColorChaseStartScreenController::InstructionClosed() { InstructonScreen.SetVisible(false); }

// Clears the flag that the last press set, so the same screen can be used for another run.
void ColorChaseCountDownController::Show() {
  _isActive = false;
  isPlay_ = false;
  countDownText.SetText("3");
}

// The game is started before the count, the reverse of the counting start screen, so here the
// numbers do not hold the game back.
void ColorChaseCountDownController::StartExerciseSelected() {
  if (_isActive) return;
  _isActive = true;
  isPlay_ = true;
  StartTheGame(*this);
  StartTask(CountDown(), "CountDown");
}

// Only changes the text; nothing follows the last wait, so "1" is left in place until Show resets
// it.
Task ColorChaseCountDownController::CountDown() {
  for (int value = 3; value > 0; --value) {
    countDownText.SetText(std::to_string(value));
    co_await Seconds(1);
  }
}

void ColorChaseCountDownController::HomeSelected() {
  if (_isActive) return;
  _isActive = true;
  LoadMenu(*this, std::string{});
}

// ---- Game-over panel and restart menu ---------------------------------------------------------------------

void ColorChaseGameOverScreenController::Show(int score) {
  ScoreText.SetText("SCORE :" + std::to_string(score));
  // The panel is held by handle and may be gone, in which case only the score text changes.
  if (Object* panel = GameOverPanelGo.Get()) panel->SetActive(true);
}

void ColorChaseGameOverScreenController::Hide() {
  if (Object* panel = GameOverPanelGo.Get()) panel->SetActive(false);
}

ColorChaseRestartMenu::ColorChaseRestartMenu() {
  SetLayout("corechase/ColorChaseRestartMenu");
  blocksInput = true;
  Restart = &Widgets().Add<Button>("Restart");
  Restart->SetText("RESTART");
  End = &Widgets().Add<Button>("End");
  End->SetText("END");
  Restart->Clicked.Subscribe([this] { Chosen(ButtonType::Restart); });
  End->Clicked.Subscribe([this] { Chosen(ButtonType::EndButton); });
}

// The callback is optional and runs before the menu is dismissed, so the menu is still open while
// it acts.
void ColorChaseRestartMenu::Chosen(ButtonType button) {
  if (_selectedButton) _selectedButton(button);
  Dismiss();
}

// Only the recipe is registered here; the buttons are made by the menu's constructor when the
// template adds it to an object.
void RegisterColorChaseScreens(Engine& engine) {
  RegisterScreenTemplate(engine, GameScreen::ColorChaseGameRestartMenu,
                         [](Object& o) { o.Add<ColorChaseRestartMenu>(); });
}

}  // namespace corvane
