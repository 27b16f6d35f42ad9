#include "core/game_state.h"

#include "core/persistence_manager.h"

namespace corvane {

void GameState::Awake() {
  Register(*this);
  LoadGameState();
  CurrentGameInfo = std::make_shared<GameInfo>();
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
