#pragma once

#include "core/scene_controller_base.h"
#include "engine/base/handle.h"
#include "engine/ui/panel.h"
#include "records/run.h"

#include <functional>
#include <vector>

namespace corvane {

struct RecentScoreInfo;
struct ServiceReply;

/// The user's standing after a run, which the leaderboards put on the game-over screen: the game's board
/// with the user's own row, and the rows of the user's recent runs. It is made from its template on a
/// child of the screen and adds its widgets to the one row of the screen's "LeaderboardPanel" list, so
/// the layout draws it wherever the leaderboards are built in and nothing where they are not.
class GameOverLeaderboardPanel : public Component {
 public:
  static constexpr const char* kBundle = "ui/gameoverleaderboard";
  static constexpr const char* kTemplate = "GameOverLeaderBoard";

  /// Adds the panel's widgets to the screen's slot.
  virtual void Attach(WidgetSet& widgets) = 0;
  /// Fills the board for the run on show; called once per game-over screen.
  virtual void ShowLeaderboradData(const GameOverInfo& info) = 0;
  /// Fills one row of the recent scores for the current game.
  virtual void InitRecentScore(WidgetSet& row, const RecentScoreInfo& score) = 0;
};

/// The result of a run: title, time held, the score counting up, the best score with a celebration
/// when it is beaten, Play Again and the way back. Opening it posts the run when its count-down ran out.
class KRVGameOverScreen : public UiPanel {
 public:
  static constexpr float kCountUpSeconds = 1;
  static constexpr double kCongratsDelaySeconds = 1.5;
  static constexpr double kEffectSeconds = 1;

  /// The recent scores listed: one fewer than the service may send, the oldest left out.
  static constexpr int kRecentRows = 5;

  KRVGameOverScreen();
  void Awake() override;
  void Show(const GameOverInfo& info);
  void PlayAgainSelected();
  void BackToButton();
  const GameOverInfo& Info() const { return info_; }
  bool Celebrating() const { return CongratsPop->Visible() || BestScoreEffect->Visible(); }
  /// The celebration or the tip is up: other dialogs wait for it.
  bool ShareCardOpen() const { return shareCardOpen && shareCardOpen(*this); }
  bool PopUpShowing() const { return Celebrating() || TipScreenPanel->Visible() || ShareCardOpen(); }

  /// Opens (true) or closes (false) the share card over this screen; the app connects it, since the card
  /// belongs to the accounts. Unset, the Share button stays hidden.
  static inline std::function<void(KRVGameOverScreen& screen, bool open)> shareCard;
  /// Whether the share card is over the result: the tip waits until it is closed.
  static inline std::function<bool(const KRVGameOverScreen& screen)> shareCardOpen;
  /// The share card was put away: a tip that waited for it comes now.
  void ShareCardClosed() { ShowTipWhenClear(); }

  Text* gameName = nullptr;
  Image* GameImage = nullptr;
  Image* GameLogoImage = nullptr;
  Text* timeValueText = nullptr;
  Text* scoreValueText = nullptr;
  Text* topText = nullptr;
  Button* PlayAgainButton = nullptr;
  Button* ButtonTxt = nullptr;
  Button* ShareButton = nullptr;
  Image* BestScoreEffect = nullptr;
  Image* CongratsPop = nullptr;
  Button* CongratsPopClose = nullptr;
  Image* TipScreenPanel = nullptr;
  Button* TipDone = nullptr;
  Toggle* DontShowToggle = nullptr;
  /// One row of the user's recent runs of the game, each with "score", "Time" and "Date".
  List* ScoreGroup = nullptr;
  /// The slot of the leaderboard panel: one row when the leaderboards are built in.
  List* LeaderboardPanel = nullptr;
  GameOverLeaderboardPanel* Panel() const { return panel_.Get(); }
  /// Rebuilds the recent-score rows from a reply's list (the oldest left out of six or more).
  void ShowRecentScores(const std::vector<RecentScoreInfo>& scores);

 protected:
  void Update() override;

 private:
  void Celebrate();
  void ShowTip();
  /// Shows the tip asked for once neither the celebration nor the share card is up; each of them
  /// calls this again as it closes.
  void ShowTipWhenClear();
  /// The recent scores and the board, once no post of the run is still on its way.
  void ShowStanding();
  void GetRecentExcires();
  void PostAnswered();
  GameOverInfo info_;
  Handle<GameOverLeaderboardPanel> panel_;
  bool standingDue_ = false;
  float countUp_ = -1;
  bool isActive_ = false;
  bool isTipRequested_ = false;
};

/// The game-over screen of single-phone play, which the challenges register under the framework's bundle;
/// the scene shows it in place of its own for a single-phone run.
struct SinglePhoneGameOver {
  static constexpr const char* kTemplate = "SinglePhoneGameOverScreen";
};

class GameOverSceneController : public SceneControllerBase {
 public:
  KRVGameOverScreen* screen = nullptr;
  void OnSceneReady() override;
};

void BuildGameOverScene(Scene& scene);

}  // namespace corvane
