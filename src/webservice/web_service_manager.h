#pragma once

#include "engine/base/handle.h"
#include "engine/ports/http.h"
#include "engine/ports/storage.h"
#include "engine/scene/object.h"
#include "webservice/web_service_response.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

/// The four places the service can be: production is the default.
enum class ServerRole { Production = 0, Beta = 1, PreProduction = 2, Development = 3 };

/// Where the web service is and the key that the app shows it. Both come from the app's settings.
struct WebServiceSettings {
  /// Scheme, host and optional port, then "/krv_api", no slash at the end; one address per role.
  std::array<std::string, 4> baseUrls;
  ServerRole role = ServerRole::Production;
  /// The app key in "Authorization": 8 lower-case letters and digits, no scheme word.
  std::string appKey;

  const std::string& BaseUrl() const { return baseUrls[static_cast<int>(role)]; }
};

/// The settings' defaults: every role at the local service that `./run` starts, and the app key that the
/// local service expects by default.
WebServiceSettings DefaultWebServiceSettings();

/// What the client needs of the rest of the app; the application wires these up. Any may be empty.
struct WebServiceHooks {
  /// Platform reachability: whether any network is up.
  std::function<bool()> networkReachable;
  std::function<void()> hideBusyIndicator;
  /// The forced sign-out: clear the preferences, reload the state record, clear the session and load
  /// the menu scene. Runs when a reply says the account is in use on another device, or that the
  /// token of the signed-in session is no longer valid.
  std::function<void()> signOut;
  /// The signed-in session's access token, "" when nobody is signed in. Only a request that carried it
  /// can end the session: a late reply to an earlier user's request never signs out the next one.
  std::function<std::string()> sessionToken;
  /// Cancels every scheduled reminder; an exercise post makes them stale.
  std::function<void()> cancelNotifications;

  // The rating prompt that exercise posts drive.
  std::function<bool()> userRated;
  std::function<int()> timesGamePlayed;
  std::function<void(int)> setTimesGamePlayed;
  std::function<int()> timesToOpen;  // the threshold; 5 when unset
  std::function<bool()> rateShownForTheDay;
  /// Opens the rating screen as a modal screen and marks it shown for the day.
  std::function<void()> openRateScreen;
  /// Whether another dialog is showing (a celebration, a tip, a notice): the prompt waits for it.
  std::function<bool()> dialogShowing;
};

/// A request's handler. It may be tied to an owner (a screen): once the owner is gone the reply is
/// dropped, so a handler never touches a closed screen.
class WebHandler {
 public:
  using Call = std::function<void(const WebServiceResponseEventArgs&)>;

  WebHandler() = default;
  WebHandler(std::nullptr_t) {}
  template <class F>
  requires(std::invocable<F&, const WebServiceResponseEventArgs&> &&
           !std::same_as<std::decay_t<F>, WebHandler>) WebHandler(F call)
      : call_(std::move(call)) {}
  WebHandler(Lifetime owner, Call call) : call_(std::move(call)), owner_(std::move(owner)), guarded_(true) {}

  /// A handler that dies with the component that asked.
  static WebHandler For(Component& owner, Call call) {
    return WebHandler(Lifetime(std::weak_ptr<const void>(owner.weak_from_this())), std::move(call));
  }

  void operator()(const WebServiceResponseEventArgs& response) const {
    if (call_ && (!guarded_ || owner_.Alive())) call_(response);
  }

  /// What runs in place of the handler when a forced sign-out swallows the reply, for a caller that
  /// holds something until its reply comes (a run waiting in the offline queue).
  WebHandler OrIfDropped(std::function<void()> dropped) && {
    dropped_ = std::move(dropped);
    return std::move(*this);
  }
  void Dropped() const {
    if (dropped_ && (!guarded_ || owner_.Alive())) dropped_();
  }

 private:
  Call call_;
  std::function<void()> dropped_;
  Lifetime owner_;
  bool guarded_ = false;
};

/// One operation's fixed part: its path below the base address, its method and its label.
struct Endpoint {
  std::string_view path;
  std::string_view method;
  WebServiceName label = WebServiceName::None;
};

/// The app's only client of its web service: one operation per endpoint. Each call captures its own
/// request and returns at once; the handler runs later on the main thread, at most once, in the order
/// in which replies complete. Request bodies carry tokens and passwords and are never logged.
class WebServiceManager : public Component {
 public:
  static constexpr std::string_view kInUseElsewhere =
      "Your login credentials is currently being used on another device.";
  /// The refusal of a token that the service no longer knows (revoked, or the account deleted).
  static constexpr std::string_view kInvalidToken = "Invalid access token";
  /// Header that carries a sign-in provider's token, so that the service can check it.
  static constexpr std::string_view kProviderTokenHeader = "X-Provider-Token";
  /// Header that carries the access token where the body has no place for it.
  static constexpr std::string_view kAccessTokenHeader = "X-Access-Token";

  WebServiceManager(HttpPort& http, const WallClockPort& clock, WebServiceSettings settings,
                    WebServiceHooks hooks = {});

  /// The client, once the start-up scene has made it.
  static WebServiceManager& GetSharedInstance();
  static bool Exists();

  const std::string& BaseUrl() const { return settings_.BaseUrl(); }
  /// The sign-in screen's hidden server choice; requests made afterwards go there.
  void SetRole(ServerRole role) { settings_.role = role; }
  WebServiceHooks& Hooks() { return hooks_; }

  // Assets, accounts and profile.
  void GetAssetBundleVersion(const std::string& os, WebHandler handler);
  void RegisterUser(const std::string& jsonData, WebHandler handler);
  void Login(const std::string& jsonData, WebHandler handler);
  /// Facebook and Apple sign-in. The provider's token goes in a header for the service to check.
  void LoginWithFacebookId(const std::string& facebookId, const std::string& email,
                           const std::string& deviceToken, const std::string& devicePlatform,
                           const std::string& providerToken, WebHandler handler);
  void CheckFacebookId(const std::string& facebookId, const std::string& email, WebHandler handler);
  void GetUserWithAccessToken(const std::string& userAccessToken, WebHandler handler);
  void UpdateUser(const std::string& userAccessToken, const std::string& jsonData, WebHandler handler);
  void Logout(const std::string& userAccessToken, WebHandler handler);
  void ForgotPassword(const std::string& email, WebHandler handler);
  void ChangePassword(const std::string& userAccessToken, const std::string& currentpassword,
                      const std::string& newpassword, WebHandler handler);
  void CheckEmail(const std::string& email, WebHandler handler);
  void SendEmailValidation(const std::string& jsonData, WebHandler handler);
  void GetEmailValidation(const std::string& email, const std::string& otp, WebHandler handler);
  void AccountDelete(const std::string& userAccessToken, WebHandler handler);
  void FacebookProfilePhotoUpload(const std::string& userAccessToken, const std::string& imagedata,
                                  WebHandler handler);
  void UpdateUserTimeZone(const std::string& userAccessToken, const std::string& temeZoneId,
                          WebHandler handler);
  void GetAllTimeZones(WebHandler handler);
  void GetNotifications(const std::string& userAccessToken, WebHandler handler);
  void PostClickStatics(const std::string& userAccessToken, const std::string& clickStats,
                        WebHandler handler);
  void GetUserDetailsUniqueId(std::int64_t user_id, WebHandler handler);

  // Exercises, statistics and levels.
  void CreateExercise(const std::string& jsonData, WebHandler handler);
  void GetExercisesOfUser(const std::string& userAccessToken, WebHandler handler);
  void GetExercisesOfUserByGame(const std::string& userAccessToken, const std::string& gameId,
                                WebHandler handler);
  void DeleteExercise(const std::string& userAccessToken, const std::string& exerciseId, WebHandler handler);
  void GetRecentExercises(const std::string& userAccessToken, int gameId, WebHandler handler);
  void GetUserBestScoreAndTime(const std::string& userAccessToken, int gameId, const std::string& gameType,
                               const std::string& gameTime, WebHandler handler);
  void GetStatsOfUser(const std::string& userAccessToken, const std::string& userdate, WebHandler handler);
  void GetUserStatsByGame(const std::string& userAccessToken, const std::string& gameId, WebHandler handler);
  void GetUserBestDayTotalScore(const std::string& userAccessToken, WebHandler handler);
  void ResetPersonalLog(const std::string& userAccessToken, WebHandler handler);
  void GetCurrentLevel(const std::string& userAccessToken, int game_id, WebHandler handler);

  // Leaderboards.
  void GetAllTimeGlobalLeaderboard(const std::string& period, const std::string& user_local_date,
                                   WebHandler handler);
  void GetAllTimeUserGlobalLeaderboardStats(const std::string& userAccessToken, const std::string& period,
                                            const std::string& time, WebHandler handler);
  void GetMonthlyUserGlobalLeaderboardStats(const std::string& userAccessToken, WebHandler handler);
  void GetGlobalLeaderboard(WebHandler handler);
  void GetFilteredLeaderboard(const std::string& country, const std::string& ageGroup,
                              const std::string& gender, const std::string& orderBy,
                              const std::string& filterType, const std::string& period, WebHandler handler);
  void GetUserFilteredLeaderboardStats(const std::string& userAccessToken, const std::string& country,
                                       const std::string& ageGroup, const std::string& gender,
                                       const std::string& orderBy, const std::string& filterType,
                                       const std::string& period, WebHandler handler);
  void GetLeaderboardByGame(const std::string& gameId, const std::string& filterType, WebHandler handler);
  void GetLeaderboardByGameUserStats(const std::string& userAccessToken, const std::string& gameId,
                                     const std::string& filterType, WebHandler handler);
  void GetLeaderboardByUserTimeFrame(const std::string& userAccessToken, int gameId, int userTime,
                                     int userscore, WebHandler handler);
  void GetGameWiseLeaderboard(const std::string& accesstoken, int period_type,
                              const std::string& user_local_date, WebHandler handler);
  void GetGameWiseLeaderboardOrder(const std::string& accesstoken, int period_type,
                                   const std::string& user_local_date, WebHandler handler);
  void GetGameWiseLeaderboardUserInfo(const std::string& accesstoken, int period_type, int game_id,
                                      const std::string& user_local_date, WebHandler handler);
  void GetLevelBasedGameLeaderboard(const std::string& country, const std::string& ageGroup,
                                    const std::string& gender, int gameid, WebHandler handler);
  void GetLevelbaseLeaderboardUserStatus(const std::string& accesstoken, const std::string& country,
                                         const std::string& ageGroup, const std::string& gender, int gameid,
                                         WebHandler handler);
  void GetAHMBasedGameLeaderboard(const std::string& country, const std::string& ageGroup,
                                  const std::string& gender, int gameid, WebHandler handler);
  /// Matchmaking of the online match: join an open session of the region or open one on `port`; the
  /// host's word that it is still there; the end of its session.
  void FindMatch(const std::string& accesstoken, const std::string& region, int port, WebHandler handler);
  void KeepMatch(const std::string& accesstoken, const std::string& sessionId, WebHandler handler);
  void CloseMatch(const std::string& accesstoken, const std::string& sessionId, WebHandler handler);
  void GetAHMLeaderboardUserStatus(const std::string& accesstoken, const std::string& country,
                                   const std::string& ageGroup, const std::string& gender, int gameid,
                                   WebHandler handler);

  // Challenges.
  void CreateChallenge(const std::string& jsonData, WebHandler handler);
  void GetChallengeWithCode(const std::string& challengeCode, const std::string& userTime,
                            const std::string& userAccessToken, WebHandler handler);
  void GetZentrial(const std::string& userAccessToken, const std::string& gameType, WebHandler handler);
  void GetChallengesOfUser(const std::string& userAccessToken, WebHandler handler);
  void GetActiveChallenges(const std::string& userAccessToken, const std::string& currentdateInUTC,
                           WebHandler handler);
  void GetCompletedChallenges(const std::string& userAccessToken, const std::string& currentdateInUTC,
                              WebHandler handler);
  void GetUsersOfChallenge(const std::string& challengeCode, WebHandler handler);
  void InviteToChallenge(const std::string& email, const std::string& challengeCode,
                         const std::string& userAccessToken, WebHandler handler);
  void JoinChallenge(const std::string& userAccessToken, const std::string& challengeCode,
                     const std::string& isAllow, WebHandler handler);
  void LeaveChallenge(const std::string& userAccessToken, const std::string& challengeCode,
                      WebHandler handler);
  /// Only the owner may change the time; the access token goes in a header, the body stays as it is.
  void UpdateChallengeTime(const std::string& challengeCode, int setTime, int stepupTime,
                           const std::string& userAccessToken, WebHandler handler);
  void GetPublicChallenges(const std::string& userAccessToken, const std::string& filter,
                           const std::string& searchChallengeName, WebHandler handler);
  void GetTotalAccumulatedChallengeUserStats(const std::string& userAccessToken,
                                             const std::string& challengeCode, const std::string& userDate,
                                             WebHandler handler);
  void RemoveUserFromAccumulatedChallenge(const std::string& userAccessToken,
                                          const std::string& challengecode, WebHandler handler);
  void PostSinglePhoneModeScore(const std::string& singlePhoneUserStatsJson, WebHandler handler);
  void CreateSinglePhoneModeUser(const std::string& jsonString, WebHandler handler);

  // Workout programmes.
  void GetAllValues(const std::string& userAccessToken, const std::string& date, WebHandler handler);
  void GetBootcampValues(const std::string& userAccessToken, const std::string& date, WebHandler handler);
  void GetBootcampCalendar(const std::string& userAccessToken, int month, int year, WebHandler handler);
  /// data: the date ("yyyy-MM-dd") and the six habit values; with fewer values nothing is sent.
  void PostBootcampValues(const std::string& userAccessToken,
                          const std::pair<std::string, std::vector<int>>& data, int prevScore,
                          const std::string& prevDate, int score, WebHandler handler);
  void PostLocalBootcampValues(const std::string& userAccessToken, const std::string& data,
                               WebHandler handler);
  void PostWeight(const std::string& userAccessToken, const std::pair<std::string, double>& data,
                  WebHandler handler);
  void PostLocalWeight(const std::string& userAccessToken, const std::string& data, WebHandler handler);
  void PostHackStrengthValue(const std::string& userAccessToken, const std::string& hack_date, int hack_count,
                             const std::string& strength_date, int strength_count, WebHandler handler);
  void GetPlankDays(const std::string& userAccessToken, int year, int month, WebHandler handler);
  void UpdatePlankTestNewData(const std::string& accessToken, const std::string& saveString,
                              WebHandler handler);
  void GetPlankNewData(const std::string& accessToken, WebHandler handler);

  /// The forced sign-out; run by the pipeline only.
  void LogutForInvalidSession();

  /// The current local time in one of the three date patterns of request bodies.
  enum class DatePattern { Dashes, Colons, DateOnly };
  std::string LocalNow(DatePattern pattern) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Request {
    std::string url;
    std::string method;
    std::string body;
    WebServiceName label = WebServiceName::None;
    std::vector<std::pair<std::string, std::string>> extraHeaders;
    bool urlCarriesToken = false;

    /// Whether the token went out with this request, in its body, address or headers.
    bool Carries(std::string_view token) const;
  };
  /// What a refusal does to the session: nothing, end it now, or nothing more because the session whose
  /// token the request carried has already ended for it (its other replies say nothing).
  enum class SessionEnd { No, Now, Already };
  SessionEnd EndsSession(const Request& request, const std::string& error);

  void Send(const Endpoint& endpoint, std::string body, WebHandler handler, std::string pathSuffix = {},
            std::vector<std::pair<std::string, std::string>> extraHeaders = {});
  Task ProcessServiceRequest(Request request, WebHandler handler);
  void SendNow(Request request, WebHandler handler);
  void Complete(const Request& request, const HttpResponse& reply, const WebHandler& handler);
  Task InitiateRate();

  HttpPort& http_;
  const WallClockPort& clock_;
  WebServiceSettings settings_;
  WebServiceHooks hooks_;
  std::string revokedToken_;  // the token of the session that a refusal of it ended last
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

/// Escapes a value for one segment of a URL path.
std::string PercentEncodeSegment(std::string_view value);

}  // namespace corvane
