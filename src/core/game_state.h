#pragma once

#include "core/ids.h"
#include "core/services.h"
#include "engine/scene/object.h"
#include "records/game_info.h"
#include "records/sign_up_info.h"
#include "records/stored_records.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

/// The game chosen for the next run.
struct PremiumGameSelectionInfo {
  corvane::PremiumGameType PremiumGameType = corvane::PremiumGameType::GameMix;
  std::string PremiumGameSprite;  // a bundle texture, filled by the lists that have one
  GameScene PremiumGameScene = GameScene::SplashScene;
  bool IsRandomGame = false;
};

/// The app-wide state: the session, connectivity and the context of the run being chosen or played.
/// Only the session, the stats, the settings and the pointer speed come from the preferences store.
class GameState : public Component, public SharedInstance<GameState> {
 public:
  static constexpr std::string_view kClassName = "GameState";
  static constexpr float kDefaultVelocity = 0.32687f;

  void Awake() override;

  /// (Re)fills the stored properties and resets the per-load memory values.
  void LoadGameState();
  /// A new game flow: single player, endurance, a fresh run info.
  void ResetStates();
  /// Both sign-outs: clears the store, reloads, and clears the session. The run context stays.
  void SignOut();

  // Session.
  int IsLoggedIn = 0;
  std::string AccessToken;
  corvane::SignUpInfo SignUpInfo;
  std::string Email;
  bool IsRememeber = false;
  corvane::PersonalInfo PersonalInfo;
  GameSettings Settings;
  float Velocity = 0;

  // Connectivity.
  bool IsInternetConnected = true;
  bool IsNetworkChecked = false;

  bool IsRateShowForTheDay = false;
  std::string GlobalURL;
  float GetIdleGameOverTime = 4;
  int GameAssetVersionDB = 0;
  int UIAssetVersionDB = 0;

  // The run being chosen or played.
  ChallengeType CurrentChallegeType = ChallengeType::None;
  GameType CurrentGameType = GameType::None;
  std::shared_ptr<GameInfo> CurrentGameInfo = std::make_shared<GameInfo>();
  PremiumGameType CurrenPremiumGameType = PremiumGameType::GameMix;
  std::shared_ptr<PremiumGameSelectionInfo> CurrenPremiumGameSelectionInfo;
  bool IsGameMixStarted = false;
  bool IsGameCompletedCountDownOver = false;
  bool IsEmptyScreenLoaded = false;
  int BestScore = 0;
  int BestTime = 0;
  int HighScore = 0;
  int AccumulatedTargetTime = 0;
  int ChallengeTotalTime = 0;
  int AccumulatedUserAchived = 0;
  std::vector<SinglePhoneModePlayerInfo> SinglePhoneModePlayerList;
  SinglePhoneModePlayerInfo CurrentSinglePhonePlayer;
  std::optional<std::string> OpponentID;
  /// Rows of the global leaderboard as last fetched; the records are the leaderboards' own.
  std::shared_ptr<void> GlobalLeaderBoardInfoList;

  /// The web root of the settings, with a trailing "/"; links to challenges start with it.
  static inline std::string kGlobalURL = "http://127.0.0.1:8080/";
};

}  // namespace corvane
