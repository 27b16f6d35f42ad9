#pragma once

#include "core/services.h"
#include "engine/scene/object.h"
#include "engine/task/task.h"

#include <functional>
#include <optional>
#include <string>

namespace corvane {

struct SignUpInfo;

/// Keeps the screen awake, takes challenge codes from launch and resume links (each used once), keeps the
/// profile photo cached, fetches the streak, and adds each exercise to the day's progress file.
class ApplicationController : public Component, public SharedInstance<ApplicationController> {
 public:
  static constexpr std::string_view kClassName = "ApplicationController";

  void Awake() override;
  void Start() override;

  /// The pending challenge code: of the launch link the first time, then of any later link.
  std::string GetChallengeCodeFromURL();
  /// A link that brought the app back: read by the "?" rule, with "=" as the fallback.
  void ChallengeCode(const std::string& link);
  void OpenActiveChallengesScreen();
  std::string GroupChallengeCode;
  /// Schedules the 19:00 reminder when the app goes to the background with reminders on.
  std::function<void(int reminderType)> scheduleReminder;

  void GetUserUpdatedData();
  void GetUser();
  void GetNotificationDeviceToken(const std::function<void(const std::string&)>& callback) const {
    callback("");
  }
  std::string GetDevicePlatform() const;
  void GetUserStreak();

  /// Hands the cached photo's picture source ("file:profile/<id>.png") to the callback.
  void GetProfilePhoto(std::function<void(const std::string&)> callback);
  /// Downloads another user's photo; each request keeps its own callback.
  void GetProfilePhotoLeaderboard(const std::string& userID,
                                  std::function<void(const std::string&)> callback);
  void SaveProfilePhotoInSignIn();
  bool SaveTextureToLocal(const std::string& png);

  /// Adds a finished exercise to today's totals; a new day (the whole date compared) starts afresh.
  void UpdateProgressData(const std::string& time, const std::string& score);

  /// The photo file of a user id; none for an id that could leave the folder.
  static std::optional<std::string> PhotoPath(const std::string& uniqueId);

 private:
  void OnFocus(bool focused);
  /// The start's refresh of the user's record, sent once the connectivity probe has said it is online.
  Task RefreshUserOnceOnline();
  void ShowRefreshFailure(long long status, const std::string& error);
  /// Asks for the user's record and keeps its unique id in the state, then runs `then` while this
  /// controller lives; a failed answer shows the refresh failure instead.
  void FetchUniqueId(void (*then)(ApplicationController&, const SignUpInfo&));
  void DownloadPhoto(const std::string& userId, std::function<void(const std::string& png)> done);

  bool _hasFocus = false;
  bool _isActive = false;
  bool launchLinkRead_ = false;
  int focusSubscription_ = 0;
};

}  // namespace corvane
