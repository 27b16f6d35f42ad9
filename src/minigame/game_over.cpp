/*
 * Presents a finished run and settles what follows from it: the best score, the post to the
 * service, the recent scores and the leaderboard. Show does this in a fixed order, and the figures
 * wait until no post is pending. The celebration, the share card and the tip compete for the same
 * screen, so the celebration closes the card and the tip waits for both. The scene controller
 * decides first whether this screen or the single-phone one receives the result.
 */
#include "minigame/game_over.h"

#include "core/corvane_helper.h"
#include "core/known_best.h"
#include "core/persistence_manager.h"
#include "engine/scene/engine.h"
#include "minigame/exercise.h"
#include "minigame/exercise_post.h"
#include "minigame/registry.h"
#include "minigame/router.h"
#include "minigame/services.h"
#include "minigame/start_scene.h"

#include <fmt/format.h>
#include <cmath>

namespace corvane {
namespace {

// Equal to kGameEndTipKey but used in another store: this one goes with GetTipData and SetTipData,
// the other with GetTipKey and SetTipKey.
constexpr int kEndTip = 1;
constexpr int kGameEndTipKey = 1;  // "GameEndTipOn"
/// A mix's result is the mix's, whichever of its games happened to be playing when it ended.
constexpr const char* kMixTitle = "GAMEMIX";

}  // namespace

KRVGameOverScreen::KRVGameOverScreen() {
  SetLayout("minigame/GameOver");
  WidgetSet& w = Widgets();
  gameName = &w.Add<Text>("gameName");
  GameImage = &w.Add<Image>("GameImage");
  GameLogoImage = &w.Add<Image>("GameLogoImage");
  timeValueText = &w.Add<Text>("timeValueText");
  scoreValueText = &w.Add<Text>("scoreValueText");
  topText = &w.Add<Text>("topText");
  PlayAgainButton = &w.Add<Button>("PlayAgainButton");
  PlayAgainButton->SetText("PLAY AGAIN");
  ButtonTxt = &w.Add<Button>("ButtonTxt");
  ShareButton = &w.Add<Button>("ShareButton");
  ShareButton->SetText("SHARE");
  // Hidden until Show finds shareCard set. Code that has tested Visible() therefore calls
  // shareCard without testing it again, so nothing else may reveal this button while shareCard is
  // empty.
  ShareButton->SetVisible(false);
  ShareButton->Clicked.Subscribe([this] {
    if (shareCard && !Celebrating()) shareCard(*this, true);
  });
  BestScoreEffect = &w.Add<Image>("BestScoreEffect");
  CongratsPop = &w.Add<Image>("CongratsPop");
  CongratsPopClose = &w.Add<Button>("CongratsPopClose");
  CongratsPopClose->SetText("GREAT");
  TipScreenPanel = &w.Add<Image>("TipScreenPanel");
  TipDone = &w.Add<Button>("TipDone");
  TipDone->SetText("GOT IT");
  DontShowToggle = &w.Add<Toggle>("DontShowToggle");
  DontShowToggle->SetText("Don't show again");
  ScoreGroup = &w.Add<List>("ScoreGroup");
  LeaderboardPanel = &w.Add<List>("LeaderboardPanel");
  for (Widget* hidden : std::initializer_list<Widget*>{BestScoreEffect, CongratsPop, TipScreenPanel})
    hidden->SetVisible(false);
  PlayAgainButton->Clicked.Subscribe([this] { PlayAgainSelected(); });
  ButtonTxt->Clicked.Subscribe([this] { BackToButton(); });
  CongratsPopClose->Clicked.Subscribe([this] {
    BestScoreEffect->SetVisible(false);
    CongratsPop->SetVisible(false);
    if (ShareButton->Visible()) shareCard(*this, true);  // the card the celebration closed comes back
    ShowTipWhenClear();
  });
  TipDone->Clicked.Subscribe([this] {
    TipScreenPanel->SetVisible(false);
    if (DontShowToggle->IsOn())
      if (PersistenceManager* store = PersistenceManager::Find()) store->SetTipKey(kGameEndTipKey, 1);
  });
}

void KRVGameOverScreen::Awake() {
  Engine& engine = GetEngine();
  // The leaderboard is optional: without its template, or without the component on it, panel_
  // stays empty and ShowStanding fills in only the recent scores.
  if (engine.HasTemplate(GameOverLeaderboardPanel::kBundle, GameOverLeaderboardPanel::kTemplate))
    if (Object* child = engine.Instantiate(GameOverLeaderboardPanel::kBundle,
                                           GameOverLeaderboardPanel::kTemplate, &GetObject()))
      if (auto* panel = child->Get<GameOverLeaderboardPanel>()) {
        panel->Attach(LeaderboardPanel->AddRow());
        panel_ = panel->GetHandle<GameOverLeaderboardPanel>();
      }
  // A post of the run that is still on its way when the screen opens holds back the figures until it
  // is answered, so that the board and the recent scores include the run just played.
  if (ExercisePost* post = engine.GetService<ExercisePost>())
    post->Answered.Subscribe(shared_from_this(), [this](const ServiceReply&) { PostAnswered(); });
}

void KRVGameOverScreen::Show(const GameOverInfo& info) {
  info_ = info;
  RunServices* services = GetEngine().GetService<RunServices>();
  if (!services) return;
  GameState& run = services->Run();
  const int game = GameId(run);
  const std::string name(PremiumGameTypeName(run.CurrenPremiumGameType));
  // Cleared first so that no tip can open while the screen is still being filled in; it is set
  // again once the share card and the celebration have had their turn.
  isTipRequested_ = false;
  topText->SetText(std::to_string(run.BestScore));
  LoadPicture(*this, StartGameController::ASSET_FOLDER_PATH, name, GameImage);
  LoadPicture(*this, StartGameController::ASSET_FOLDER_PATH_LOGO, InGameMix(run) ? "GameMix" : name,
              GameLogoImage);
  gameName->SetText(InGameMix(run)
                        ? std::string(kMixTitle)
                        : std::string(CorvaneHelper::PremiumGameTypeWithName(run.CurrenPremiumGameType)));
  isActive_ = false;
  // The caption is set whether or not the logo arrives.
  if (InGameMix(run)) {
    ButtonTxt->SetText(kMixTitle);
    PlayAgainButton->SetVisible(false);
  } else if (run.CurrentChallegeType == ChallengeType::MultiPlayer) {
    ButtonTxt->SetText("CHALLENGES");
  } else if (game == game_ids::kBaseLine || game == game_ids::kVovedUvazo) {
    ButtonTxt->SetText(game == game_ids::kBaseLine ? "BACK TO BASELINE" : "BACK TO NINJA");
  } else {
    ButtonTxt->SetText("GAME MENU");
  }
  // The share card is for a result of one's own, and its photo needs the service. It opens over the
  // result at once; a celebration closes it until its pop-up is closed.
  ShareButton->SetVisible(shareCard && services->IsOnline() &&
                          run.CurrentChallegeType != ChallengeType::SinglePhone);
  if (ShareButton->Visible()) shareCard(*this, true);
  // The two level games keep no best here and are not posted from here, but their recent scores
  // and leaderboard are still asked for.
  const bool levelGame = game == game_ids::kBaseLine || game == game_ids::kVovedUvazo;
  if (services->IsOnline() && !levelGame) {
    // Only a higher score celebrates; 80 against a best of 80 does not. Without a connection
    // run.BestScore stays as it is: an offline 90 against 80 reaches only the phone's own record
    // below, which takes the larger of the two. A mix is filed there under 0 instead of a game id.
    if (info.Score > run.BestScore) {
      Celebrate();
      run.BestScore = info.Score;
      topText->SetText(std::to_string(info.Score));
    }
    if (static_cast<int>(info.Time) > run.BestTime) run.BestTime = static_cast<int>(info.Time);
  }
  // The phone remembers the best it has seen, so that a start screen without a connection still shows it.
  if (!levelGame && run.CurrentChallegeType != ChallengeType::SinglePhone)
    if (PersistenceManager* store = PersistenceManager::Find())
      KnownBest::Raise(
          *store, services->UserId(), InGameMix(run) ? 0 : game,
          {std::max(info.Score, run.BestScore), std::max(run.BestTime, static_cast<int>(info.Time))});
  // Has to come before the Pending test at the end, because a post started here is what holds the
  // figures back.
  if (!levelGame)
    if (ExercisePost* post = GetEngine().GetService<ExercisePost>()) post->FromGameOverScreen(info);
  isTipRequested_ = true;  // shown once the celebration and the share card are closed
  ShowTipWhenClear();
  // The fraction is dropped and a negative time becomes 0, so 125.7 seconds read "2 : 05".
  const int seconds = std::max(0, static_cast<int>(info.Time));
  timeValueText->SetText(fmt::format("{} : {:02}", seconds / 60, seconds % 60));
  countUp_ = 0;
  scoreValueText->SetText("0");
  ScoreGroup->Clear();
  // Set before the test below, so that a post still on its way finds the request open when its
  // answer arrives.
  standingDue_ = true;
  const ExercisePost* post = GetEngine().GetService<ExercisePost>();
  if (!post || !post->Pending()) ShowStanding();
}

// Any post's answer lands here, also that of one sent before the screen opened. The figures load
// once, at the first answer that leaves nothing pending; for that, Pending must already be false
// when the last answer is raised.
void KRVGameOverScreen::PostAnswered() {
  const ExercisePost* post = GetEngine().GetService<ExercisePost>();
  if (standingDue_ && post && !post->Pending()) ShowStanding();
}

void KRVGameOverScreen::ShowStanding() {
  standingDue_ = false;
  GetRecentExcires();
  if (GameOverLeaderboardPanel* panel = panel_.Get()) panel->ShowLeaderboradData(info_);
}

// Runs in two timed steps: the effect shows at once, the pop-up after the first delay, and the
// effect goes after the second. The pop-up stays until its button is pressed, and that handler
// brings the share card back. Both ends try the tip, since either may be the last thing in its
// way.
void KRVGameOverScreen::Celebrate() {
  if (ShareButton->Visible()) shareCard(*this, false);  // the celebration comes first
  BestScoreEffect->SetVisible(true);
  Invoke("congrats", kCongratsDelaySeconds, [this] {
    CongratsPop->SetVisible(true);
    Invoke("effect", kEffectSeconds, [this] {
      BestScoreEffect->SetVisible(false);
      ShowTipWhenClear();
    });
  });
}

void KRVGameOverScreen::ShowTip() {
  PersistenceManager* store = PersistenceManager::Find();
  // Either mark keeps the tip closed: the record that it has been shown, or the player's choice
  // not to see it again. Without a store neither can be read, and the tip is not shown.
  if (!store || store->GetTipKey(kGameEndTipKey) != 0 || store->GetTipData(kEndTip) != 0) return;
  store->SetTipData(kEndTip);
  TipScreenPanel->SetVisible(true);
}

// Called whenever something that covers the result may have closed. The request is dropped before
// the tip opens, so one Show leads to at most one tip however many of these calls follow.
void KRVGameOverScreen::ShowTipWhenClear() {
  if (!isTipRequested_ || Celebrating() || ShareCardOpen()) return;
  isTipRequested_ = false;
  ShowTip();
}

// A negative countUp_ means that no count is running. Show sets it to 0, and the score then climbs
// in proportion to the time: a score of 80 reads 40 halfway through.
void KRVGameOverScreen::Update() {
  if (countUp_ < 0) return;
  countUp_ += GetEngine().DeltaTime();
  const float t = countUp_ / kCountUpSeconds;
  if (t >= 1) {
    // The last step writes the integer itself, since the interpolated value passes through float
    // and is cut to a whole number.
    scoreValueText->SetText(std::to_string(info_.Score));
    countUp_ = -1;
    return;
  }
  scoreValueText->SetText(
      std::to_string(static_cast<int>(math::Lerp(0.0f, static_cast<float>(info_.Score), t))));
}

// isActive_ takes the first tap only, and it also blocks the back button until the next Show
// resets it.
void KRVGameOverScreen::PlayAgainSelected() {
  if (isActive_) return;
  isActive_ = true;
  if (MainGameController* router = MainGameController::Find(GetEngine())) router->ShowGameStartScene();
}

// The caption chosen in Show decides the destination, so a caption reworded there must be reworded
// here too; an unmatched one leads nowhere. The mix's caption is the exception, as both places
// share kMixTitle.
void KRVGameOverScreen::BackToButton() {
  if (isActive_) return;
  RunServices* services = GetEngine().GetService<RunServices>();
  if (!services) return;
  const std::string& caption = ButtonTxt->Label();
  if (caption == kMixTitle) {
    services->LoadScene(scenes::kMenu, std::string("GameMix"));
  } else if (caption == "CHALLENGES") {
    services->LoadScene(scenes::kMenu, std::string("challengeScreen"));
  } else if (caption == "GAME MENU") {
    const bool squat =
        CorvaneHelper::Contains(CorvaneHelper::SquatGames, services->Run().CurrenPremiumGameType);
    services->LoadScene(scenes::kMenu, std::string(squat ? "squat" : "RUDER UDIRAV"));
  } else if (caption == "BACK TO BASELINE") {
    services->LoadScene("BaseLineScene", {});
  } else if (caption == "BACK TO NINJA") {
    services->LoadScene("VovedUvazoScene", {});
  }
}

// A missing or differently typed argument counts as an empty result. In single-phone play the
// standard screen is switched off and its Show is skipped, so neither its post nor its best-score
// steps run.
void GameOverSceneController::OnSceneReady() {
  if (!screen) return;
  const GameOverInfo* given = ArgumentAs<GameOverInfo>(Arguments);
  const GameOverInfo info = given ? *given : GameOverInfo{};
  Engine& engine = GetEngine();
  RunServices* services = engine.GetService<RunServices>();
  if (services && services->Run().CurrentChallegeType == ChallengeType::SinglePhone &&
      engine.HasTemplate(kFrameworkBundle, SinglePhoneGameOver::kTemplate)) {
    // A turn of single-phone play: its own screen, upright for an upright game, records the run.
    SetScreenOrientation(engine, CorvaneHelper::IsPortrait(services->Run().CurrenPremiumGameType)
                                     ? ScreenOrientation::Portrait
                                     : ScreenOrientation::LandscapeLeft);
    screen->GetObject().SetActive(false);
    // The replacement goes beside the standard screen rather than under it, where the inactive
    // parent would hide it.
    Object* parent = screen->GetObject().Parent();
    if (Object* own = engine.Instantiate(kFrameworkBundle, SinglePhoneGameOver::kTemplate, parent))
      if (auto* panel = own->Get<ScreenControllerBase>()) {
        panel->Show(std::any(info));
        return;
      }
    // Reached when the template yields no usable screen; the standard one comes back and shows the
    // result instead.
    screen->GetObject().SetActive(true);
  }
  screen->Show(info);
}

// The controller gets an object of its own, so switching off the screen's object does not switch
// off the controller with it. Its screen pointer is set here, before OnSceneReady needs it.
void BuildGameOverScene(Scene& scene) {
  Object& ui = scene.Create("UIRoot");
  Object& screenObject = scene.Create("KRVGameOverScreen", &ui);
  auto& screen = screenObject.Add<KRVGameOverScreen>();
  scene.Create("GameOverScene").Add<GameOverSceneController>().screen = &screen;
}

}  // namespace corvane
