#pragma once

#include "core/preferences_store.h"
#include "core/services.h"
#include "engine/base/event.h"
#include "engine/scene/object.h"
#include "records/game_info.h"
#include "records/sign_up_info.h"
#include "records/stored_records.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

class SecretPort;

/// Typed preferences of the app core: every key with its default, records as JSON, the game levels that
/// only rise, and the single-phone player lists kept apart by game type. The access token lives in the
/// secret store, not in the preferences file.
class PersistenceManager : public Component, public SharedInstance<PersistenceManager> {
 public:
  static constexpr std::string_view kClassName = "PersistenceManager";

  static constexpr std::string_view kIsLogged = "IsLogged";
  static constexpr std::string_view kAccessToken = "AccessToken";
  static constexpr std::string_view kSignUp = "SignUp";
  static constexpr std::string_view kPersonalInfo = "PersonalInfo";
  static constexpr std::string_view kFacebookAccount = "FacebookAccount";
  static constexpr std::string_view kTimeZoneSaved = "TimeZoneSaved";
  static constexpr std::string_view kIsSavedProfileImage = "IsSavedProfileImage";
  static constexpr std::string_view kGameSettings = "GameSettings";
  static constexpr std::string_view kVelocity = "Velocity";
  static constexpr std::string_view kGlobalLeaderBoardSettings = "GlobalLeaderBoardSettings";
  static constexpr std::string_view kControlType = "ControlType";
  static constexpr std::string_view kMTBIsRememberMe = "MTBIsRememberMe";
  static constexpr std::string_view kSinglePhoneEnduranceList = "SinglePhoneModePlayerEnduranceList";
  static constexpr std::string_view kSinglePhoneCountDownList = "SinglePhoneModePlayerCountDownList";
  static constexpr std::string_view kSinglePhoneSettings = "SinglePhoneSettings";
  static constexpr std::string_view kSinglePhoneCountDownTime = "SinglePhoneCountDownTime";
  static constexpr std::string_view kGameMixInfo = "GameMixInfoID";
  static constexpr std::string_view kStreakCount = "StreakCount";
  static constexpr std::string_view kStreakMessage = "StreakMessage";
  static constexpr std::string_view kBaseLineGameLevel = "BaseLineGameLevel";
  static constexpr std::string_view kDiraruZavizGameLevel = "DiraruZavizGameLevel";
  static constexpr std::string_view kRated = "Rated";
  static constexpr std::string_view kNumberToTap = "NumberToTap";
  static constexpr std::string_view kAppOpenStatus = "AppOpenStatus";
  static constexpr std::string_view kBootcampIntroVideo = "BootcampInstructionvideoPlayed";
  static constexpr std::string_view kUIAssetDownloaded = "UIAssetDownloaded";
  static constexpr std::string_view kGameAssetDownloaded = "GameAssetDownloaded";
  static constexpr std::string_view kIsUpdateDelayed = "IsUpdateDelayed";
  static constexpr std::string_view kIsRemember = "IsRemember";
  static constexpr std::string_view kUserInfoUpdated = "UserInfoUpdated";
  /// The tip keys by tip index: game start, game end, game mix, challenge, create challenge, challenge
  /// creation, progress.
  static constexpr std::array<std::string_view, 7> kTipKeys = {
      "GameTipOn",      "GameEndTipOn",         "GameMixTipOn",
      "ChallengeTipOn", "CreateChallengeTipOn", "ChallengeCreationTipOn",
      "ProgressTipOn"};

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  PreferencesStore& Store() { return *store_; }

  int GetLoggedInStatus() const;
  void SaveLoggedInStatus(int value);
  std::string GetAccessToken() const;
  void SaveAccessToken(const std::string& token);
  SignUpInfo GetCurrentSignUpInfo() const;
  void SaveCurrentSignUpInfo(const SignUpInfo& info);
  PersonalInfo GetPersonalInfo() const;
  void SavePersonalInfo(const PersonalInfo& info);
  int GetFacebookAccount() const;
  void SaveFaceBookAccount(int value);
  int GerTimeZoneSavedStatus() const;
  void ISTimeZoneSaved(int value);
  int GetSaveProfileImage() const;
  void SaveProfileImage(int value);
  GameSettings GetGameSettings() const;
  void SaveGameSettings(const GameSettings& settings);
  float GetVelocity() const;
  void SaveVelocity(float value);
  std::optional<GlobalLeaderBoardSettingsInfo> GetGlobalLeaderBoardSettingInfo() const;
  void SaveGlobalLeaderBoardSettingsInfo(const GlobalLeaderBoardSettingsInfo& info);
  int GetMTBControllerType() const;
  void SaveMTBControllerType(int value);
  bool IsMTBControlTypeAvailable() const;
  int GetMTBRememberMe() const;
  void SaveMTBRememberMe(int value);
  std::optional<SinglePlayerSettingsInfo> GetSinglephoneSettings() const;
  void SaveSinglephoneSettings(const SinglePlayerSettingsInfo& info);
  void DeleteSinglePhoneData();
  int GetSinglePhoneCountDownTime() const;
  void SaveSinglePhoneCountDownTime(int seconds);
  void DeleteSinglePhoneCountDownTime();
  GameMixInfo GetGameMixInfo() const;
  void SaveGameMixInfo(const GameMixInfo& info);
  int GetTipKey(int index) const;
  void SetTipKey(int index, int value);
  int GetStreakCount() const;
  void SaveStreakCount(int value);
  int GetUserStreakMessage() const;
  void SaveUserStreakMessage(int value);
  int GetBaseLineGameLevel() const;
  /// Keeps the larger of the stored level and `level`.
  void SetBaseLineGameLevel(int level);
  int GetDiraruZavizGameLevel() const;
  void SetDiraruZavizGameLevel(int level);
  /// The personal-log reset: puts both game levels back to `level`, which the rising setters cannot do.
  void ResetGameLevels(int level = 1);
  int GetUserRated() const;
  void SaveUserRated(int value);
  int GetNumberOfTimestoOpen();
  void SetNumberOfTimestoOpen(int value);
  int GettNumberOfTimesGamePlayed() const;
  void SetNumberOfTimesGamePlayed(int value);
  int GetBootcampIntroVideoStatus() const;
  void SaveBootcampIntroVideoStatus(int value);
  int GetUIAssetDownloadedVersion() const;
  void SaveUIAssetDownloadedVersion(int value);
  int GetGameAssetDownloadedVersion() const;
  void SaveGameAssetDownloadedVersion(int value);
  std::string GetDelayedUpdateStatus() const;
  void SaveDelayedUpdateStatus(const std::string& value);
  int GetLoginRemember() const;
  void SaveLoginRemember(int value);
  int GetUserInfoUpdated() const;
  void SaveUserInfoUpdated(int value);

  // Player lists, by the current game type of GameState.
  std::vector<SinglePhoneModePlayerInfo> GetSinglePhoneModePlayerList();
  void SaveSinglePhoneModePlayers(const std::vector<SinglePhoneModePlayerInfo>& list);
  void SaveSinglePhoneModePlayer(const SinglePhoneModePlayerInfo& player);
  void UpdateSinglePhoneModePlayer(const SinglePhoneModePlayerInfo& player);
  void DeleteSinglePhonePlayerList();

  // Tip flags of this run of the app.
  int GetTipData(int index) const;
  void SetTipData(int index);

  /// Deletes every key, the games' own and the access token included.
  void DeleteAll();
  void Flush() { store_->Flush(); }

  /// Today's date as "MMMM dd, yyyy", worked out when read so that it follows midnight.
  std::string CurrentDate() const;
  /// The workout programme's current record; starts empty, never absent.
  corvane::BootcampData BootcampData;
  /// That record, emptied first when it belongs to someone other than the signed-in user, so that no
  /// screen shows, saves or posts another user's habits and weights.
  corvane::BootcampData& SignedInBootcampData();

  /// Raised when a stored profile carries a unique id: the workout programme reloads the user's data.
  Event<> BootcampReloadRequested;

 private:
  std::optional<std::string_view> PlayerListKey() const;
  void StoreJson(std::string_view key, const Json& json, bool flush);

  std::unique_ptr<PreferencesStore> store_;
  SecretPort* secrets_ = nullptr;
  std::string tokenInMemory_;  // where no secret store exists, the token is never written to a file
  std::array<int, 7> tipdata_{};
};

}  // namespace corvane
