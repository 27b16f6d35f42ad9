/*
 * Turns phone events, web replies and finished exercises into changes of the shared game state and
 * of files on the device. Focus and link events arrive through subscriptions made in Awake, while
 * Start runs a task that waits for the connectivity probe before it asks for the user. Photo work
 * depends on the unique id in GameState: FetchUniqueId stores it there, DownloadPhoto fetches the
 * picture under that id, and PhotoPath names the file it is kept in. Web and download callbacks
 * that use the controller hold a handle to it and do nothing once it is gone.
 */
#include "shell/application_controller.h"

#include "core/app_settings.h"
#include "core/clock.h"
#include "core/corvane_helper.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/persistence_manager.h"
#include "core/save_system.h"
#include "engine/base/log.h"
#include "engine/ports/display.h"
#include "engine/ports/http.h"
#include "engine/ports/phone.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"
#include "records/json.h"
#include "webservice/web_service_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace corvane {

namespace {

PhonePort* Phone(const Engine& engine) { return engine.GetService<PhonePort>(); }

/// The whole part of a number written as text; 0 for text that is not a number.
int WholePart(const std::string& text) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // The number must fill the whole text, so "12.9" gives 12 but "12s" gives 0. Infinity and NaN
  // are refused because converting them to int is undefined.
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v)) return 0;
  return static_cast<int>(std::trunc(v));
}

/// Percent-encodes a URL path segment.
std::string EncodeSegment(const std::string& s) {
  std::string out;
  // Unsigned bytes keep isalnum within its valid range and the hex at two digits. A space becomes
  // %20 and a slash %2F, so an id stays one segment of the path.
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
      out += static_cast<char>(c);
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

}  // namespace

void ApplicationController::Awake() {
  Register(*this);
  if (auto* display = GetEngine().GetService<DisplayPort>()) display->SetNeverSleep(true);
  if (PhonePort* phone = Phone(GetEngine())) {
    phone->SetNeverSleep(true);
    // The phone port can outlive this component, so the callbacks hold a handle and test it
    // instead of capturing a bare pointer.
    Handle<ApplicationController> self = GetHandle<ApplicationController>();
    focusSubscription_ = phone->FocusChanged.Subscribe(self.Weak().lock(), [self](bool focused) {
      if (self) self->OnFocus(focused);
    });
    phone->LinkOpened.Subscribe(self.Weak().lock(), [self](const std::string& link) {
      if (self) self->ChallengeCode(link);
    });
  }
}

void ApplicationController::Start() {
  _isActive = false;
  StartTask(RefreshUserOnceOnline(), "RefreshUser");
}

Task ApplicationController::RefreshUserOnceOnline() {
  GameState& state = GameState::GetSharedInstance();
  // The connection reads as up until the first probe has answered. Asking for the user's record before
  // then would greet an offline start with a network error; offline, the footer says so instead.
  co_await Until([&state] { return state.IsNetworkChecked; });
  if (!state.AccessToken.empty() && state.IsInternetConnected) GetUserUpdatedData();
  PersistenceManager& store = PersistenceManager::GetSharedInstance();
  // The saved flag makes this a one-time fetch: once it is 1, later starts skip it. It also needs
  // an id already in the state.
  if (store.GetSaveProfileImage() == 0 && !state.AccessToken.empty() &&
      !state.SignUpInfo.UniqueID.value_or("").empty()) {
    GetUser();
    store.SaveProfileImage(1);
  }
}

std::string ApplicationController::GetChallengeCodeFromURL() {
  // The launch link is read once; a return from a game must not open the join screen again.
  if (launchLinkRead_) return GroupChallengeCode;
  // Set before the link is examined, so a launch without a link or without a code also counts as
  // read.
  launchLinkRead_ = true;
  PhonePort* phone = Phone(GetEngine());
  std::string link = phone ? phone->LaunchLink() : std::string();
  if (link.empty()) return GroupChallengeCode;
  auto q = link.find('?');
  if (q == std::string::npos) return GroupChallengeCode;
  std::string rest = link.substr(q + 1);
  GroupChallengeCode = rest.substr(0, rest.find_first_of("?&"));
  return GroupChallengeCode;
}

// The "?" rule wins when both signs occur: "x?AB12&y=1" gives "AB12". Only without a "?" does
// "x=AB12=y" give "AB12" by the other branch. A link with neither sign leaves the pending code as
// it was.
void ApplicationController::ChallengeCode(const std::string& link) {
  std::string code;
  if (auto q = link.find('?'); q != std::string::npos) {
    std::string rest = link.substr(q + 1);
    code = rest.substr(0, rest.find_first_of("?&"));
  } else if (auto e = link.find('='); e != std::string::npos) {
    std::string rest = link.substr(e + 1);
    code = rest.substr(0, rest.find('='));
  } else {
    return;
  }
  GroupChallengeCode = code;
  if (_hasFocus && !GroupChallengeCode.empty()) OpenActiveChallengesScreen();
}

void ApplicationController::OpenActiveChallengesScreen() {
  // _isActive turns true when focus is first lost, so a link that arrives during a cold start does
  // not navigate. Its code stays in GroupChallengeCode, where GetChallengeCodeFromURL can return
  // it.
  if (GroupChallengeCode.empty() || !_isActive) return;
  ScreenNavigationController::GetSharedInstance().Navigate(GameScene::MenuScene,
                                                           std::string("GroupChallenge"));
}

// With notifications off, both gaining and losing focus cancel what is pending. With them on, a
// loss schedules the reminder and the next gain cancels it, so it can fire only while the user is
// away.
void ApplicationController::OnFocus(bool focused) {
  PhonePort* phone = Phone(GetEngine());
  GameState& state = GameState::GetSharedInstance();
  if (!state.Settings.EnableNotification && phone) phone->CancelAllNotifications();
  if (focused) {
    _hasFocus = true;
    if (phone) phone->CancelAllNotifications();
    return;
  }
  // A link that brings the app back is read on every return, whatever the reminder setting.
  _isActive = true;
  // scheduleReminder is set from outside and may be empty; calling an empty std::function would
  // throw.
  if (state.Settings.EnableNotification && scheduleReminder)
    scheduleReminder(state.Settings.EnableReminderType);
}

std::string ApplicationController::GetDevicePlatform() const {
  PhonePort* phone = Phone(GetEngine());
  std::string name = phone ? phone->PlatformName() : std::string();
  if (name == "Android") return "android";
  if (name == "iOS") return "ios";
  return "";
}

// A status other than 200 shows the general network message. A reply that came with 200 but was
// not usable shows its own error text.
void ApplicationController::ShowRefreshFailure(long long status, const std::string& error) {
  MessageController::ShowMessage(status != 200 ? std::string(Corvane2ReWriteMessages::NetworkError) : error,
                                 MessageScreenType::OK, "ERROR");
}

void ApplicationController::GetUserUpdatedData() {
  PhonePort* phone = Phone(GetEngine());
  // Only a phone port that reports no network stops the refresh; without a port the request goes
  // ahead.
  if (phone && !phone->NetworkReachable()) return;
  if (!WebServiceManager::Exists()) return;
  FetchUniqueId([](ApplicationController& self, const SignUpInfo&) {
    self.SaveProfilePhotoInSignIn();
    PersistenceManager::GetSharedInstance().SaveProfileImage(1);
  });
}

void ApplicationController::GetUser() {
  if (!GameState::GetSharedInstance().IsInternetConnected || !WebServiceManager::Exists()) return;
  FetchUniqueId([](ApplicationController& self, const SignUpInfo& user) {
    // This check ends the round trip with SaveProfilePhotoInSignIn, which calls GetUser when the
    // id is empty. Without it, a reply lacking an id would make the two call each other again and
    // again.
    if (!user.UniqueID.value_or("").empty()) self.SaveProfilePhotoInSignIn();
  });
}

// `then` is a plain function pointer, so the lambdas passed in cannot capture anything; they get
// the controller and the user as arguments.
void ApplicationController::FetchUniqueId(void (*then)(ApplicationController&, const SignUpInfo&)) {
  Handle<ApplicationController> self = GetHandle<ApplicationController>();
  WebServiceManager::GetSharedInstance().GetUserWithAccessToken(
      GameState::GetSharedInstance().AccessToken, [self, then](const WebServiceResponseEventArgs& r) {
        if (!self) return;
        if (!r.Usable()) return self->ShowRefreshFailure(r.ResponseCode, r.ErrorMessage);
        SignUpInfo user = UserInfoFromReply(r.Text());
        // Stored before `then` runs, because the photo methods read the id from the state and not
        // from the reply.
        GameState::GetSharedInstance().SignUpInfo.UniqueID = user.UniqueID;
        then(*self, user);
      });
}

void ApplicationController::GetUserStreak() {
  GameState& state = GameState::GetSharedInstance();
  if (state.AccessToken.empty() || !state.IsInternetConnected || !WebServiceManager::Exists()) return;
  WebServiceManager::GetSharedInstance().GetAllTimeUserGlobalLeaderboardStats(
      state.AccessToken, "1", FormatDateTime(LocalNow(GetEngine())),
      [](const WebServiceResponseEventArgs& r) {
        // A failed request stays silent and leaves the saved streak untouched, unlike the user
        // refresh, which shows a message.
        if (!r.Usable()) return;
        Json stats = ParseJson(r.Text());
        PersistenceManager::GetSharedInstance().SaveStreakCount(
            static_cast<int>(json::Integer(stats, "current_consecutive_days", 0)));
      });
}

// Id "42" gives "profile/42.png". An empty id is refused as well, since it would name the file
// ".png" for everybody.
std::optional<std::string> ApplicationController::PhotoPath(const std::string& uniqueId) {
  if (uniqueId.empty() || !SaveSystem::IsSafeFileId(uniqueId)) return std::nullopt;
  return "profile/" + uniqueId + ".png";
}

// `done` runs only after a successful answer; a missing port, an empty id or a failed request ends
// without calling it.
void ApplicationController::DownloadPhoto(const std::string& userId,
                                          std::function<void(const std::string&)> done) {
  HttpPort* http = GetEngine().GetService<HttpPort>();
  if (!http || userId.empty()) return;
  HttpRequest request;
  request.url = AppSettings::Get().photoStore + EncodeSegment(userId) + ".png";
  Handle<ApplicationController> self = GetHandle<ApplicationController>();
  http->Send(std::move(request), [self, done = std::move(done), userId](const HttpResponse& r) {
    // This test comes before `done`, and the callers rely on that: their lambdas capture a plain
    // `this`.
    if (!self) return;
    if (!r.Ok()) {
      Log("no profile photo for {} ({})", userId, r.status);
      return;
    }
    done(r.body);
  });
}

void ApplicationController::GetProfilePhoto(std::function<void(const std::string&)> callback) {
  std::string id = GameState::GetSharedInstance().SignUpInfo.UniqueID.value_or("");
  auto path = PhotoPath(id);
  if (!path) return;
  FilePort* files = GetEngine().GetService<FilePort>();
  if (!files) return;
  // Leaderboard photos share this folder, so it can hold files while the user's own is missing. An
  // entirely empty folder only starts the download, and the callback is not run; with other photos
  // present, the callback runs once the file is written.
  if (files->List("profile").empty() && !files->Exists(*path)) {
    SaveProfilePhotoInSignIn();
    return;
  }
  if (!files->Exists(*path)) {
    DownloadPhoto(id, [this, callback = std::move(callback)](const std::string& png) {
      if (SaveTextureToLocal(png))
        callback("file:" + *PhotoPath(GameState::GetSharedInstance().SignUpInfo.UniqueID.value_or("")));
    });
    return;
  }
  auto bytes = files->Read(*path);
  if (!bytes) {
    LogWarning("the cached profile photo cannot be read");
    return;
  }
  PhotoSprite sprite = CorvaneHelper::DecodePhoto(Base64Encode(*bytes));
  // A default sprite is not handed on, and neither is a narrow one: width 50 is refused, 51
  // passes.
  if (!sprite.fromDefault && sprite.width > 50) callback("file:" + *path);
}

void ApplicationController::GetProfilePhotoLeaderboard(const std::string& userID,
                                                       std::function<void(const std::string&)> callback) {
  auto path = PhotoPath(userID);
  if (!path) return;
  // The path is fixed before the request goes out, so overlapping downloads for different users
  // each write their own file. If the write fails, the callback is not run.
  DownloadPhoto(userID, [this, path = *path, callback = std::move(callback)](const std::string& png) {
    if (FilePort* files = GetEngine().GetService<FilePort>(); files && files->Write(path, png))
      callback("file:" + path);
  });
}

void ApplicationController::SaveProfilePhotoInSignIn() {
  std::string id = GameState::GetSharedInstance().SignUpInfo.UniqueID.value_or("");
  if (id.empty()) {
    GetUser();
    return;
  }
  DownloadPhoto(id, [this](const std::string& png) { SaveTextureToLocal(png); });
}

// The file name comes from the id in the state at the moment of writing, not from the one the
// download was started with.
bool ApplicationController::SaveTextureToLocal(const std::string& png) {
  auto path = PhotoPath(GameState::GetSharedInstance().SignUpInfo.UniqueID.value_or(""));
  FilePort* files = GetEngine().GetService<FilePort>();
  return path && files && files->Write(*path, png);
}

// Say today holds time 60 with a best of 90. A run of 45 on the same day makes the time 105 and
// leaves the best at 90. The first run of the next day raises the best to max(105, 90) = 105 and
// restarts the count at 1.
void ApplicationController::UpdateProgressData(const std::string& time, const std::string& score) {
  const int t = WholePart(time), s = WholePart(score);
  SaveSystem::LoadProgressData([t, s](const ProgressData& old) {
    ProgressData next = SaveSystem::NewProgressData();
    // The whole date is compared: a run on 5 March is not added to 5 February's totals.
    if (old.TodayDate.substr(0, 10) == next.TodayDate.substr(0, 10)) {
      // Today's total does not touch the previous best while the day lasts; it is compared only
      // when a new day begins.
      next.TodayScore = old.TodayScore + s;
      next.WorkOutCount = old.WorkOutCount + 1;
      next.TodayTime = old.TodayTime + t;
      next.PreviousBestTime = old.PreviousBestTime;
    } else {
      // The best day so far stays the best until a better day comes, not only when yesterday beat it.
      next.PreviousBestTime = std::max(old.TodayTime, old.PreviousBestTime);
      next.WorkOutCount = 1;
      next.TodayScore = s;
      next.TodayTime = t;
    }
    SaveSystem::SaveProgressData(next);
  });
}

}  // namespace corvane
