#include "core/game_state.h"

#include "core/persistence_manager.h"
#include "engine/base/log.h"

namespace corvane {

void GameState::Awake() {
  Register(*this);
  LoadGameState();
  CurrentGameInfo = std::make_shared<GameInfo>();
  // A session whose token was lost (a damaged or missing secret store) cannot reach the service: the
  // user is signed out, as after damaged preferences, and signs in again. Queued runs keep their owner.
  if (IsLoggedIn != 0 && AccessToken.empty()) {
    LogWarning("the stored session has no access token: signing out");
    SignOut();
  }
}

void GameState::LoadGameState() {
  PersistenceManager& store = PersistenceManager::GetSharedInstance();
  GlobalURL = kGlobalURL;
  IsLoggedIn = store.GetLoggedInStatus();
  PersonalInfo = store.GetPersonalInfo();
  CurrentSinglePhonePlayer = {};
  Settings = store.GetGameSettings();
  AccessToken = store.GetAccessToken();
  SignUpInfo = store.GetCurrentSignUpInfo();
  Email = SignUpInfo.Email.value_or("");
  Velocity = store.GetVelocity();
  IsRememeber = store.GetLoginRemember() != 0;
  IsRateShowForTheDay = false;
  GetIdleGameOverTime = 4;
  if (Velocity == 0) {
    store.SaveVelocity(kDefaultVelocity);
    Velocity = kDefaultVelocity;
  }
  IsInternetConnected = true;
}

void GameState::ResetStates() {
  CurrentChallegeType = ChallengeType::SinglePlayer;
  CurrentGameType = GameType::Endurance;
  CurrentGameInfo = std::make_shared<GameInfo>();
}

void GameState::SignOut() {
  PersistenceManager::GetSharedInstance().DeleteAll();
  LoadGameState();
  IsLoggedIn = 0;
  AccessToken.clear();
  SignUpInfo = {};
  SinglePhoneModePlayerList.clear();
}

}  // namespace corvane
