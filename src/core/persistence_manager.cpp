/*
 * Stores the app's lasting state: simple values under a key each, and larger records as JSON text.
 * Awake opens the preferences and looks up the secret store, so it must run before the getters and
 * setters that use them. Some setters flush at once, and the rest rely on the flush at the end of
 * the frame. The access token stays out of the preferences, and the key of the player list depends
 * on the game type current at the moment of the call.
 */
#include "core/persistence_manager.h"

#include "core/clock.h"
#include "core/game_state.h"
#include "engine/base/log.h"
#include "engine/ports/phone.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"

#include <charconv>

namespace corvane {

namespace {
constexpr int kDefaultNumberToTap = 5;
}  // namespace

void PersistenceManager::Awake() {
  Register(*this);
  store_ = std::make_unique<PreferencesStore>(GetEngine().GetService<FilePort>());
  secrets_ = GetEngine().GetService<SecretPort>();
}

// Writes that the table leaves unflushed reach the disk at the end of the frame.
void PersistenceManager::LateUpdate() { store_->Flush(); }
void PersistenceManager::OnDestroy() {
  // Catches writes made after the last LateUpdate. The store is null if Awake never ran.
  if (store_) store_->Flush();
}

void PersistenceManager::StoreJson(std::string_view key, const Json& json, bool flush) {
  store_->SetString(key, json.dump());
  // Without the flush a record waits for LateUpdate and is lost if the process ends within the
  // frame.
  if (flush) store_->Flush();
}

namespace {
// Absent, unreadable and wrongly shaped records all come back as nullopt, so a getter either puts
// a default in their place or passes the absence on. An empty text is the normal state before the
// first save and is therefore not logged.
template <class T>
std::optional<T> ReadRecord(const PreferencesStore& store, std::string_view key) {
  std::string text = store.GetString(key);
  if (text.empty()) return std::nullopt;
  Json json = ParseJson(text);
  if (json.is_discarded()) {
    LogWarning("stored \"{}\" is not readable; it reads as absent", key);
    return std::nullopt;
  }
  // The conversion throws when a field has the wrong type or a required one is missing. Catching
  // it here keeps an outdated or damaged record from ending the getter with an exception.
  try {
    return json.get<T>();
  } catch (const Json::exception&) {
    LogWarning("stored \"{}\" does not hold its record; it reads as absent", key);
    return std::nullopt;
  }
}
}  // namespace

int PersistenceManager::GetLoggedInStatus() const { return store_->GetInt(kIsLogged); }
void PersistenceManager::SaveLoggedInStatus(int v) { store_->SetInt(kIsLogged, v); }

std::string PersistenceManager::GetAccessToken() const {
  // Without a secret store the token is kept in this object only and is gone after a restart.
  if (!secrets_) return tokenInMemory_;
  // The dump below serves only as a test: the JSON library throws type_error for a string that is
  // not valid UTF-8, and the text it makes is thrown away.
  std::string token = secrets_->Get(kAccessToken).value_or("");
  // Every token the service gives is JSON text; bytes that are not (a damaged store) would make every
  // request body that carries them fail to be written. Such a token reads as none.
  try {
    (void)Json(token).dump();
  } catch (const Json::type_error&) {
    LogWarning("the stored access token is damaged; it reads as none");
    return {};
  }
  return token;
}

void PersistenceManager::SaveAccessToken(const std::string& token) {
  if (secrets_)
    secrets_->Set(kAccessToken, token);
  else
    tokenInMemory_ = token;
}

SignUpInfo PersistenceManager::GetCurrentSignUpInfo() const {
  std::string text = store_->GetString(kSignUp);
  if (text.empty()) return {};
  // This record has its own stored form and does not go through ReadRecord, so FromStoredJson and
  // ToStoredJson must change together.
  return SignUpInfo::FromStoredJson(ParseJson(text));
}

void PersistenceManager::SaveCurrentSignUpInfo(const SignUpInfo& info) {
  StoreJson(kSignUp, info.ToStoredJson(), true);
  // Raised after the save, so a listener that reads the sign-up info gets the new one. Info
  // without an id raises nothing.
  if (info.UniqueID) BootcampReloadRequested();
}

PersonalInfo PersistenceManager::GetPersonalInfo() const {
  // A caller cannot tell a record that was never saved from one saved with default values.
  return ReadRecord<PersonalInfo>(*store_, kPersonalInfo).value_or(PersonalInfo{});
}
void PersistenceManager::SavePersonalInfo(const PersonalInfo& info) {
  StoreJson(kPersonalInfo, Json(info), true);
}

int PersistenceManager::GetFacebookAccount() const { return store_->GetInt(kFacebookAccount); }
void PersistenceManager::SaveFaceBookAccount(int v) {
  store_->SetInt(kFacebookAccount, v);
  store_->Flush();
}
int PersistenceManager::GerTimeZoneSavedStatus() const { return store_->GetInt(kTimeZoneSaved); }
void PersistenceManager::ISTimeZoneSaved(int v) { store_->SetInt(kTimeZoneSaved, v); }
int PersistenceManager::GetSaveProfileImage() const { return store_->GetInt(kIsSavedProfileImage); }
void PersistenceManager::SaveProfileImage(int v) { store_->SetInt(kIsSavedProfileImage, v); }

GameSettings PersistenceManager::GetGameSettings() const {
  return ReadRecord<GameSettings>(*store_, kGameSettings).value_or(GameSettings{});
}
void PersistenceManager::SaveGameSettings(const GameSettings& s) { StoreJson(kGameSettings, Json(s), true); }

float PersistenceManager::GetVelocity() const { return store_->GetFloat(kVelocity); }
void PersistenceManager::SaveVelocity(float v) { store_->SetFloat(kVelocity, v); }

std::optional<GlobalLeaderBoardSettingsInfo> PersistenceManager::GetGlobalLeaderBoardSettingInfo() const {
  // Here the absence is passed on, so the caller can tell "never saved" from saved settings.
  return ReadRecord<GlobalLeaderBoardSettingsInfo>(*store_, kGlobalLeaderBoardSettings);
}
void PersistenceManager::SaveGlobalLeaderBoardSettingsInfo(const GlobalLeaderBoardSettingsInfo& info) {
  StoreJson(kGlobalLeaderBoardSettings, Json(info), true);
}

int PersistenceManager::GetMTBControllerType() const { return store_->GetInt(kControlType); }
void PersistenceManager::SaveMTBControllerType(int v) {
  store_->SetInt(kControlType, v);
  store_->Flush();
}
bool PersistenceManager::IsMTBControlTypeAvailable() const {
  int t = GetMTBControllerType();
  // Only 1 and 2 count as a choice; any other stored number, 0 included, reads as none made.
  return t == 1 || t == 2;
}
int PersistenceManager::GetMTBRememberMe() const { return store_->GetInt(kMTBIsRememberMe); }
void PersistenceManager::SaveMTBRememberMe(int v) {
  store_->SetInt(kMTBIsRememberMe, v);
  store_->Flush();
}

std::optional<SinglePlayerSettingsInfo> PersistenceManager::GetSinglephoneSettings() const {
  return ReadRecord<SinglePlayerSettingsInfo>(*store_, kSinglePhoneSettings);
}
void PersistenceManager::SaveSinglephoneSettings(const SinglePlayerSettingsInfo& info) {
  StoreJson(kSinglePhoneSettings, Json(info), true);
}
void PersistenceManager::DeleteSinglePhoneData() {
  store_->DeleteKey(kSinglePhoneSettings);
  store_->Flush();
}

int PersistenceManager::GetSinglePhoneCountDownTime() const {
  std::string text = store_->GetString(kSinglePhoneCountDownTime);
  int out = 0;
  // The time is stored as text, so reading and writing must both stay with strings. "90" gives 90
  // and "12x" gives 12, while an empty text, one without leading digits or a number too large for
  // an int leaves 0.
  std::from_chars(text.data(), text.data() + text.size(), out);
  return out;
}
void PersistenceManager::SaveSinglePhoneCountDownTime(int seconds) {
  store_->SetString(kSinglePhoneCountDownTime, std::to_string(seconds));
}
void PersistenceManager::DeleteSinglePhoneCountDownTime() { store_->DeleteKey(kSinglePhoneCountDownTime); }

GameMixInfo PersistenceManager::GetGameMixInfo() const {
  return ReadRecord<GameMixInfo>(*store_, kGameMixInfo).value_or(GameMixInfo{});
}
void PersistenceManager::SaveGameMixInfo(const GameMixInfo& info) {
  StoreJson(kGameMixInfo, Json(info), true);
}

int PersistenceManager::GetTipKey(int index) const {
  // at() throws for an index outside the table. A negative one becomes a huge size_t in the cast
  // and is refused in the same way.
  return store_->GetInt(kTipKeys.at(static_cast<size_t>(index)));
}
void PersistenceManager::SetTipKey(int index, int v) {
  store_->SetInt(kTipKeys.at(static_cast<size_t>(index)), v);
}

int PersistenceManager::GetStreakCount() const { return store_->GetInt(kStreakCount); }
void PersistenceManager::SaveStreakCount(int v) { store_->SetInt(kStreakCount, v); }
int PersistenceManager::GetUserStreakMessage() const { return store_->GetInt(kStreakMessage); }
void PersistenceManager::SaveUserStreakMessage(int v) { store_->SetInt(kStreakMessage, v); }

int PersistenceManager::GetBaseLineGameLevel() const { return store_->GetInt(kBaseLineGameLevel); }
void PersistenceManager::SetBaseLineGameLevel(int level) {
  // The level only rises here: with 4 stored, a call with 2 leaves 4. ResetGameLevels is the way
  // to lower it.
  store_->SetInt(kBaseLineGameLevel, std::max(GetBaseLineGameLevel(), level));
}
int PersistenceManager::GetDiraruZavizGameLevel() const { return store_->GetInt(kDiraruZavizGameLevel); }
void PersistenceManager::SetDiraruZavizGameLevel(int level) {
  store_->SetInt(kDiraruZavizGameLevel, std::max(GetDiraruZavizGameLevel(), level));
}
void PersistenceManager::ResetGameLevels(int level) {
  // Written directly, past the maximum that the two setters apply, so a lower level takes effect.
  store_->SetInt(kBaseLineGameLevel, level);
  store_->SetInt(kDiraruZavizGameLevel, level);
}

int PersistenceManager::GetUserRated() const { return store_->GetInt(kRated); }
void PersistenceManager::SaveUserRated(int v) { store_->SetInt(kRated, v); }

// Not const, because the first read also stores the default. 0 stands for "not set": after a save
// of 0 the next read stores and returns 5.
int PersistenceManager::GetNumberOfTimestoOpen() {
  int n = store_->GetInt(kNumberToTap);
  if (n != 0) return n;
  store_->SetInt(kNumberToTap, kDefaultNumberToTap);
  return kDefaultNumberToTap;
}
void PersistenceManager::SetNumberOfTimestoOpen(int v) { store_->SetInt(kNumberToTap, v); }

int PersistenceManager::GettNumberOfTimesGamePlayed() const {
  int n = store_->GetInt(kAppOpenStatus);
  auto* phone = GetEngine().GetService<PhonePort>();
  bool android = phone && phone->PlatformName() == "Android";
  // Read as (android || n != 0) ? n : 1. A stored 0 is reported as 0 on Android, and as 1 on
  // another platform or without a phone service.
  return android || n != 0 ? n : 1;
}
void PersistenceManager::SetNumberOfTimesGamePlayed(int v) { store_->SetInt(kAppOpenStatus, v); }

int PersistenceManager::GetBootcampIntroVideoStatus() const { return store_->GetInt(kBootcampIntroVideo); }
void PersistenceManager::SaveBootcampIntroVideoStatus(int v) { store_->SetInt(kBootcampIntroVideo, v); }
int PersistenceManager::GetUIAssetDownloadedVersion() const { return store_->GetInt(kUIAssetDownloaded); }
void PersistenceManager::SaveUIAssetDownloadedVersion(int v) { store_->SetInt(kUIAssetDownloaded, v); }
int PersistenceManager::GetGameAssetDownloadedVersion() const { return store_->GetInt(kGameAssetDownloaded); }
void PersistenceManager::SaveGameAssetDownloadedVersion(int v) { store_->SetInt(kGameAssetDownloaded, v); }
std::string PersistenceManager::GetDelayedUpdateStatus() const { return store_->GetString(kIsUpdateDelayed); }
void PersistenceManager::SaveDelayedUpdateStatus(const std::string& v) {
  store_->SetString(kIsUpdateDelayed, v);
}
int PersistenceManager::GetLoginRemember() const { return store_->GetInt(kIsRemember); }
void PersistenceManager::SaveLoginRemember(int v) { store_->SetInt(kIsRemember, v); }
int PersistenceManager::GetUserInfoUpdated() const { return store_->GetInt(kUserInfoUpdated); }
void PersistenceManager::SaveUserInfoUpdated(int v) {
  store_->SetInt(kUserInfoUpdated, v);
  store_->Flush();
}

// The key is worked out anew on each call, so the game type must not change between reading a list
// and saving it, or the list lands under the other mode's key. Types other than these two have no
// list.
std::optional<std::string_view> PersistenceManager::PlayerListKey() const {
  GameState* state = GameState::Find();
  GameType type = state ? state->CurrentGameType : GameType::None;
  if (type == GameType::CountDown) return kSinglePhoneCountDownList;
  if (type == GameType::Endurance) return kSinglePhoneEnduranceList;
  return std::nullopt;
}

std::vector<SinglePhoneModePlayerInfo> PersistenceManager::GetSinglePhoneModePlayerList() {
  auto key = PlayerListKey();
  if (key) {
    if (auto list = ReadRecord<std::vector<SinglePhoneModePlayerInfo>>(*store_, *key)) return *list;
  }
  // Reading has a side effect: a missing or unreadable list is replaced by a stored empty one.
  // Without a key nothing is written, and the caller just gets an empty list.
  SaveSinglePhoneModePlayers({});
  return {};
}

void PersistenceManager::SaveSinglePhoneModePlayers(const std::vector<SinglePhoneModePlayerInfo>& list) {
  if (auto key = PlayerListKey()) store_->SetString(*key, Json(list).dump());
  store_->Flush();
}

void PersistenceManager::SaveSinglePhoneModePlayer(const SinglePhoneModePlayerInfo& player) {
  // The whole list is read, extended and written again. In a game type without a list the player
  // is not kept.
  auto list = GetSinglePhoneModePlayerList();
  list.push_back(player);
  SaveSinglePhoneModePlayers(list);
}

void PersistenceManager::UpdateSinglePhoneModePlayer(const SinglePhoneModePlayerInfo& player) {
  auto list = GetSinglePhoneModePlayerList();
  // Ids count from 1, so id 1 is entry 0, and a list of three accepts ids 1 to 3. An entry's
  // position is its identity, so sorting the list or removing from its middle would make ids point
  // at other players. The cast turns id 0 into a huge index, which is not used, as the check below
  // returns first.
  size_t index = static_cast<size_t>(player.PlayerId - 1);
  if (player.PlayerId < 1 || index >= list.size()) {
    LogWarning("player {} is not in the list of {}; nothing changed", player.PlayerId, list.size());
    return;
  }
  list[index] = player;
  SaveSinglePhoneModePlayers(list);
}

void PersistenceManager::DeleteSinglePhonePlayerList() {
  // Not flushed here, so the removal reaches the disk with the next flush.
  if (auto key = PlayerListKey()) store_->DeleteKey(*key);
}

int PersistenceManager::GetTipData(int index) const { return tipdata_.at(static_cast<size_t>(index)); }
// These marks live in memory only, while SetTipKey writes to the preferences. An index out of
// range throws.
void PersistenceManager::SetTipData(int index) { tipdata_.at(static_cast<size_t>(index)) = 1; }

void PersistenceManager::DeleteAll() {
  store_->DeleteAll();
  // The token lies outside the preferences, so clearing those does not reach it; it is removed
  // from both places where it can be.
  if (secrets_) secrets_->Remove(kAccessToken);
  tokenInMemory_.clear();
}

corvane::BootcampData& PersistenceManager::SignedInBootcampData() {
  GameState* state = GameState::Find();
  const std::string id = state ? state->SignUpInfo.UniqueID.value_or("") : std::string();
  // Bootcamp data that carries another user's id is emptied before it is handed out. Data of "a"
  // is dropped when "b" is signed in, and also when nobody is, since the id is then empty. Data
  // without an id of its own is kept.
  if (BootcampData.Id && !BootcampData.Id->empty() && *BootcampData.Id != id) BootcampData = {};
  return BootcampData;
}

std::string PersistenceManager::CurrentDate() const { return FormatLongDate(LocalNow(GetEngine())); }

}  // namespace corvane
