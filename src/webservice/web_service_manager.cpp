/*
 * Turns client operations into HTTP requests and hands each outcome to the caller's WebHandler. An
 * operation method pairs a constant from the endpoints table with a JSON body and calls Send,
 * which builds a Request and passes it to SendNow, directly or through the ProcessServiceRequest
 * task. The transport's reply comes back to Complete, which calls the handler with success or
 * failure, or drops it when EndsSession finds the session over. revokedToken_ carries over from
 * one reply to the next, so several requests failing on one revoked token sign the user out once.
 * Awake must run before GetSharedInstance can find the object; OnDestroy withdraws it.
 */
#include "webservice/web_service_manager.h"

#include "engine/base/log.h"
#include "records/json_serialization_helper.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace corvane {
namespace {

using Name = WebServiceName;

// Send compares an endpoint's method with kGet by content and drops the body on a match, so a new
// read-only endpoint has to use this constant or the same spelling.
constexpr std::string_view kGet = "GET";
constexpr std::string_view kPost = "POST";

/// Every operation's path, method and label, in one place.
namespace endpoints {
// Assets, accounts and profile.
constexpr Endpoint kAssetBundleVersion{"/get_assetbundle_version/", kGet, Name::GetAssetBundleVersion};
constexpr Endpoint kUsers{"/users", kPost, Name::RegisterUser};
constexpr Endpoint kLogin{"/login", kPost, Name::Login};
// Shares its path with kLogin. Only the label differs, and that label is what lets a handler tell
// the two kinds of login apart through ServiceName.
constexpr Endpoint kLoginWithFacebook{"/login", kPost, Name::LoginWithFacebookId};
constexpr Endpoint kCheckFacebook{"/check_facebook", kPost, Name::CheckFacebookId};
constexpr Endpoint kUserWithToken{"/user_with_token", kPost, Name::GetUserWithAccessToken};
// The trailing slash matters: Send appends the user's access token straight after it. Send also
// recognises this entry by its address, so the constant itself has to be passed, not a copy of it.
constexpr Endpoint kUpdateUser{"/users/", kPost, Name::UpdateUser};
constexpr Endpoint kLogout{"/logout", kPost, Name::Logout};
constexpr Endpoint kForgotPassword{"/forgot_password", kPost, Name::ForgotPassword};
// Entries without a Name keep Endpoint's default label. Complete copies the label into
// ServiceName, so handlers cannot tell these operations from one another by that field.
constexpr Endpoint kChangePassword{"/user/change_pw", kPost};
constexpr Endpoint kCheckEmail{"/check_email", kPost, Name::CheckEmail};
constexpr Endpoint kSendEmailOtp{"/send_email_otp", kPost};
constexpr Endpoint kVerifyEmailOtp{"/verify_email_otp", kPost};
constexpr Endpoint kDeleteAccount{"/user/delete_account", kPost, Name::DeleteAccount};
constexpr Endpoint kUploadPhoto{"/user/upload_prof_img", kPost};
constexpr Endpoint kUpdateTimeZone{"/user/update_timezone", kPost};
constexpr Endpoint kAllTimeZones{"/get_all_timezones", kGet};
constexpr Endpoint kNotifications{"/user/notifications", kPost, Name::GetNotifications};
constexpr Endpoint kClickCount{"/update_clickcount", kPost, Name::PostSquatClick};
constexpr Endpoint kNameByUniqueId{"/get_un_by_uniqueid", kPost};
// Exercises, statistics and levels.
constexpr Endpoint kExercises{"/exercises", kPost, Name::CreateExercise};
constexpr Endpoint kUserExercises{"/user/exercises", kPost, Name::GetExercisesOfUser};
constexpr Endpoint kUserExercisesByGame{"/user/exercisesbygame", kPost};
constexpr Endpoint kDeleteExercise{"/user/delete_exercise", kPost};
constexpr Endpoint kRecentExercises{"/user/get_recent_exercises", kPost};
constexpr Endpoint kBestScoreAndTime{"/user/best_score_and_time", kPost};
constexpr Endpoint kUserStats{"/newlb_userstats", kPost, Name::GetUserStats};
constexpr Endpoint kStatsByGame{"/newlb_statsbygame", kPost};
constexpr Endpoint kBestDailyTotal{"/get_best_daily_totaltime", kPost};
constexpr Endpoint kResetPersonalLog{"/user/resetpersonallog", kPost};
constexpr Endpoint kGameLevel{"/get_game_level", kPost};
// Leaderboards.
constexpr Endpoint kGlobalBoard{"/lb/ga", kPost};
constexpr Endpoint kGlobalUserRow{"/lb/gua", kPost};
constexpr Endpoint kMonthlyUserRow{"/lb/gum", kPost};
constexpr Endpoint kLeaderboardsGlobal{"/leaderboards/global", kGet, Name::GetGlobalLeaderboard};
constexpr Endpoint kFilteredBoard{"/leaderboards", kPost, Name::GetFilteredLeaderboard};
constexpr Endpoint kFilteredUserRow{"/leaderboards/user_filter", kPost,
                                    Name::GetUserFilteredLeaderboardStats};
constexpr Endpoint kBoardByGame{"/lbbygame", kPost};
constexpr Endpoint kBoardByGameUserRow{"/lbbygame_us", kPost};
constexpr Endpoint kBoardByTimeFrame{"/lbbytf", kPost};
constexpr Endpoint kGameWiseBoard{"/newlb", kPost};
constexpr Endpoint kGameWiseOrder{"/newlb_ugames", kPost};
constexpr Endpoint kGameWiseUserRow{"/newlb_urank", kPost};
constexpr Endpoint kLevelBoard{"/get_lbbylevel", kPost};
constexpr Endpoint kLevelUserRow{"/get_lbbylevel_us", kPost};
constexpr Endpoint kMatchBoard{"/get_multiplayer_lb", kPost};
constexpr Endpoint kMatchUserRow{"/get_multiplayer_lb_us", kPost};
constexpr Endpoint kFindMatch{"/ahm/match", kPost};
constexpr Endpoint kKeepMatch{"/ahm/match/keep", kPost};
constexpr Endpoint kCloseMatch{"/ahm/match/close", kPost};
// Challenges.
constexpr Endpoint kChallenges{"/challenges", kPost, Name::CreateChallenge};
constexpr Endpoint kChallengeByCode{"/get_challenge", kPost, Name::GetChallengeWithCode};
constexpr Endpoint kZentrial{"/get_zentrial", kPost, Name::GetZentrial};
constexpr Endpoint kUserChallenges{"/user/challenges", kPost, Name::GetChallengesOfUser};
constexpr Endpoint kActiveChallenges{"/user/active_challenges", kPost, Name::GetActiveChallenges};
constexpr Endpoint kCompletedChallenges{"/user/completed_challenges", kPost, Name::GetCompletedChallenges};
constexpr Endpoint kChallengeUsers{"/challenge/users", kPost, Name::GetUsersOfChallenge};
constexpr Endpoint kInvite{"/challenges/invite", kPost, Name::InviteToChallenge};
constexpr Endpoint kJoin{"/challenges/join", kPost, Name::JoinChallenge};
constexpr Endpoint kLeave{"/challenges/leave", kPost, Name::LeaveChallenge};
constexpr Endpoint kUpdateTime{"/challenges/update_time", kPost, Name::UpdateChallengeTime};
constexpr Endpoint kPublicChallenges{"/get_public_challenges", kPost};
constexpr Endpoint kAccumulatedStats{"/challenges/get_tac_user_stats", kPost};
constexpr Endpoint kRemoveFromAccumulated{"/challenges/remove_user_from_tac", kPost};
constexpr Endpoint kSinglePhoneScore{"/exercises/updatesinglephonestats", kPost,
                                     Name::PostSinglePhoneModeScore};
constexpr Endpoint kSinglePhoneUser{"/user/createsinglephoneuser", kPost};
// Workout programmes.
constexpr Endpoint kHabitSummary{"/bc/get_summary", kPost, Name::GetSummary};
constexpr Endpoint kHabitDay{"/bc/get_bootcamp_values", kPost, Name::GetBootcampValues};
constexpr Endpoint kHabitCalendar{"/bc/get_calendar", kPost, Name::GetCalendar};
constexpr Endpoint kAddHabitValues{"/bc/add_bootcamp_values", kPost, Name::UpdateBootcampValues};
constexpr Endpoint kAddWeight{"/bc/add_weight", kPost, Name::UpdateWeight};
constexpr Endpoint kAddUserSettings{"/bc/add_usersettings", kPost, Name::AddUserSettings};
constexpr Endpoint kPlankDays{"/exercises/plank_days", kPost, Name::GetPlankDays};
constexpr Endpoint kUpdatePlankTest{"/user/update_planktestdata", kPost, Name::UpdatePlankTestNewData};
constexpr Endpoint kGetPlankTest{"/user/get_planktestdata", kPost, Name::GetPlankTestNewData};
}  // namespace endpoints

/// A request body: keys in the order they are added, texts as JSON strings, numbers bare.
class Body {
 public:
  // Adds the key even when the value is empty, so an empty filter goes out as "" instead of being
  // left out. Adding a key a second time replaces its value. Returning the object itself is what
  // allows the chained calls in the operations below.
  Body& Text(const char* key, const std::string& value) {
    json_[key] = value;
    return *this;
  }
  // The wire form differs from IntText: Number("game_id", 3) gives 3, while IntText("game_id", 3)
  // gives "3". Both forms are in use for the same key on different endpoints, so the choice
  // belongs to the endpoint, not to the key.
  Body& Number(const char* key, std::int64_t value) {
    json_[key] = value;
    return *this;
  }
  // Kept apart from Number because a double passed there would be cut to an integer: 72.5 would go
  // out as 72.
  Body& Decimal(const char* key, double value) {
    json_[key] = json_detail::NumberValue(value);
    return *this;
  }
  /// An integer written in decimal inside a JSON string.
  Body& IntText(const char* key, std::int64_t value) { return Text(key, std::to_string(value)); }
  // Left implicit on purpose of use: a Body chain is written directly as Send's body argument and
  // becomes text there. The conversion happens before Send runs, so the temporary Body need not
  // outlive the call.
  operator std::string() const { return JsonSerializationHelper::Dump(json_); }

 private:
  // Starts as an object, so a Body with no keys is still dumped as an object and not as null.
  Json json_ = Json::object();
};

// Gives the reason phrase for Complete's error text. Meant for statuses of 400 and above, because
// the fallback only splits at 500: 418 gives "Client Error", 504 gives "Server Error", and a 200
// would also come out as "Client Error".
std::string_view StatusText(int status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 413:
      return "Payload Too Large";
    case 500:
      return "Internal Server Error";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    default:
      return status < 500 ? "Client Error" : "Server Error";
  }
}

// Holds the registered manager weakly, so registration never keeps it alive. The function-local
// static is built on first use, which avoids depending on the order in which globals are
// initialised.
std::weak_ptr<WebServiceManager>& SharedInstance() {
  static std::weak_ptr<WebServiceManager> instance;
  return instance;
}

}  // namespace

WebServiceSettings DefaultWebServiceSettings() {
  WebServiceSettings settings;
  // Puts the same address in every slot, so picking another slot makes no difference until a
  // caller overwrites some of them.
  settings.baseUrls.fill("http://127.0.0.1:8080/krv_api");
  settings.appKey = "krv4p2x9";
  return settings;
}

// Makes any text fit into a single URL path segment. Letters, digits and - _ . ~ stay as they are,
// other bytes become % and two upper-case hex digits: "a/b c" gives "a%2Fb%20c". Complete relies
// on the slash being encoded when it cuts a token off a logged URL. Empty input gives an empty
// string.
std::string PercentEncodeSegment(std::string_view value) {
  std::string out;
  // Reading bytes as unsigned keeps values from 0x80 up positive, so a two-byte UTF-8 letter such
  // as é becomes %C3%A9. With a signed char the hex formatting would print a minus sign.
  for (unsigned char c : value) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '_' || c == '.' || c == '~';
    if (plain)
      out += static_cast<char>(c);
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

// Does not register the instance: shared_from_this is not usable until a shared_ptr owns the
// object, so that step waits for Awake. Any hook may be left empty, since the code here tests each
// one before calling it and carries on without it.
WebServiceManager::WebServiceManager(HttpPort& http, const WallClockPort& clock, WebServiceSettings settings,
                                     WebServiceHooks hooks)
    : http_(http), clock_(clock), settings_(std::move(settings)), hooks_(std::move(hooks)) {}

// Needs the object to be owned by a shared_ptr already; otherwise shared_from_this throws. If
// another manager was registered before, this one takes its place.
void WebServiceManager::Awake() {
  SharedInstance() = std::static_pointer_cast<WebServiceManager>(shared_from_this());
}

void WebServiceManager::OnDestroy() {
  // Clears the registration only if it is still this object's. When a newer manager has run Awake
  // before the old one is destroyed, the newer one stays registered.
  if (SharedInstance().lock().get() == this) SharedInstance().reset();
}

// Throws when no manager is registered or the registered one is gone; Exists tells beforehand. The
// shared_ptr taken here ends with the call, so the returned reference does not keep the manager
// alive and should not be stored past its owner's lifetime.
WebServiceManager& WebServiceManager::GetSharedInstance() {
  auto instance = SharedInstance().lock();
  if (!instance)
    throw std::logic_error(
        "WebServiceManager not initialized. Please check if it is available within the scene.");
  return *instance;
}

bool WebServiceManager::Exists() { return !SharedInstance().expired(); }

// Formats the user's local wall-clock time from the injected clock. With NowUtc at 1000.9 and an
// offset of 3600 seconds, the sum is 4600, which gives "1970-01-01 01:16:40" for Dashes,
// "1970:01:01 01:16:40" for Colons and "1970-01-01" for the remaining pattern.
std::string WebServiceManager::LocalNow(DatePattern pattern) const {
  double utc = clock_.NowUtc();
  // The offset is asked for at the same instant that is being formatted, so both values come from
  // one reading of the clock. floor drops the fraction downwards, also for times before 1970,
  // where a plain cast would round up.
  auto local = static_cast<std::time_t>(std::floor(utc)) + clock_.UtcOffsetSeconds(utc);
  std::tm t{};
  // The offset is already added, so the value is split with gmtime_r; localtime_r would apply the
  // system's time zone a second time. The _r form fills the caller's struct and shares no static
  // buffer.
  gmtime_r(&local, &t);
  const char* format = pattern == DatePattern::Dashes   ? "%Y-%m-%d %H:%M:%S"
                       : pattern == DatePattern::Colons ? "%Y:%m:%d %H:%M:%S"
                                                        : "%Y-%m-%d";
  // The longest pattern yields 19 characters and a terminator, so 32 bytes leave room. A longer
  // pattern would need this size checked, because strftime leaves the buffer's contents
  // unspecified when the text does not fit.
  char text[32];
  std::strftime(text, sizeof text, format, &t);
  return text;
}

// ---- The pipeline -------------------------------------------------------------------------------------

void WebServiceManager::Send(const Endpoint& endpoint, std::string body, WebHandler handler,
                             std::string pathSuffix,
                             std::vector<std::pair<std::string, std::string>> extraHeaders) {
  Request request;
  // An empty suffix leaves the path as it is. For kUpdateUser and the suffix "a/b" the URL ends in
  // "/users/a%2Fb". Only the suffix is encoded; base address and path must already be valid in a
  // URL.
  request.url = settings_.BaseUrl() + std::string(endpoint.path) + PercentEncodeSegment(pathSuffix);
  request.method = std::string(endpoint.method);
  // A GET goes out without a body, whatever the caller passed.
  request.body = endpoint.method == kGet ? std::string() : std::move(body);
  request.label = endpoint.label;
  request.extraHeaders = std::move(extraHeaders);
  // Compares addresses, not paths. UpdateUser is the operation whose suffix is an access token,
  // and this flag makes Complete cut it from the logged URL. An endpoint added later that puts a
  // token in its URL has to be included here as well.
  request.urlCarriesToken = &endpoint == &endpoints::kUpdateUser;
  // A client whose object is hidden runs no tasks; its requests still go, at once.
  if (!IsActiveAndEnabled()) {
    SendNow(std::move(request), std::move(handler));
    return;
  }
  StartTask(ProcessServiceRequest(std::move(request), std::move(handler)), "ProcessServiceRequest");
}

// Request and handler are taken by value so that they live in the coroutine's frame; references
// could dangle once the task is suspended at co_await. Without a networkReachable hook the network
// counts as reachable and the request goes on without waiting a frame.
Task WebServiceManager::ProcessServiceRequest(Request request, WebHandler handler) {
  // Without a network the request still goes, a frame later, and fails in transport.
  if (hooks_.networkReachable && !hooks_.networkReachable()) co_await NextFrame();
  SendNow(std::move(request), std::move(handler));
}

void WebServiceManager::SendNow(Request request, WebHandler handler) {
  // The fields are copied, not moved, out of request, because the callback below still needs them:
  // Complete reads the URL and label, and EndsSession searches body, URL and headers for the
  // token.
  HttpRequest http;
  http.method = request.method;
  http.url = request.url;
  http.body = request.body;
  http.headers["Content-Type"] = "application/json";
  http.headers["Accept"] = "application/json";
  http.headers["Authorization"] = settings_.appKey;
  // Applied after the standard headers, so an extra header with the same name replaces the
  // standard value.
  for (auto& [name, value] : request.extraHeaders) http.headers[name] = value;

  // Guards the callback against a manager that is destroyed while the request is in flight. The
  // check has to come before any use of this. In that case the reply is discarded and the handler
  // is neither called nor told that it was dropped.
  std::weak_ptr<int> alive = alive_;
  http_.Send(std::move(http), [this, alive, request = std::move(request),
                               handler = std::move(handler)](const HttpResponse& reply) {
    if (alive.expired()) return;
    Complete(request, reply, handler);
  });
}

// Turns one transport reply into at most one handler call. The handler gets a Failure for
// transport errors, for statuses from 400 up and for a body that carries an error text; otherwise
// it gets a Success. The exception is a reply that ends the session, where the handler gets
// Dropped() instead.
void WebServiceManager::Complete(const Request& request, const HttpResponse& reply,
                                 const WebHandler& handler) {
  WebServiceResponseEventArgs response;
  response.ServiceName = request.label;
  response.ResponseCode = reply.status;

  std::string shownUrl = request.url;
  // Keeps everything up to and including the last slash, so ".../users/abc" is logged as
  // ".../users/". A slash inside the token cannot spoil this, since Send has encoded it as %2F.
  if (request.urlCarriesToken) shownUrl = shownUrl.substr(0, shownUrl.rfind('/') + 1);
  Log("_calledWebService :{}", shownUrl);

  // Status 0 stands for a request that got no HTTP answer; its message is the transport's own, or
  // a fixed text if that is empty. A 404 gives "HTTP/1.1 404 Not Found". Statuses from 1 to 399,
  // redirects included, go on to the success path.
  if (reply.status == 0 || reply.status >= 400) {
    response.ResponseType = WebServiceResponseType::Failure;
    // The body of an error status is not read: the client's own text is what the caller sees.
    if (reply.status >= 400)
      response.ErrorMessage = fmt::format("HTTP/1.1 {} {}", reply.status, StatusText(reply.status));
    else
      response.ErrorMessage = reply.error.empty() ? "Cannot connect to destination host" : reply.error;
    handler(response);
    return;
  }

  response.ResponseType = WebServiceResponseType::Success;
  // Set before the body is examined, so a handler that receives a Failure because of an "error"
  // member can still read the whole body.
  response.Response = reply.body;
  // Only a body whose first character is a brace is parsed. Arrays, plain text and an empty body
  // go to the handler as a Success without being looked into.
  if (!reply.body.empty() && reply.body.front() == '{') {
    std::optional<Json> json = json_detail::ParseJson(reply.body);
    // Points into json, so it may be used only inside this block. The message is copied out of it
    // below.
    const Json* error = json && json->is_object() ? json_detail::FindMember(*json, "error") : nullptr;
    // An "error" member that is absent, empty or not a string does not count as an error, so
    // {"error":""} and {"error":null} remain a Success.
    if (error && error->is_string() && !error->get_ref<const std::string&>().empty()) {
      response.ResponseType = WebServiceResponseType::Failure;
      response.ErrorMessage = error->get<std::string>();
      // EndsSession may record the token as revoked, so it must be asked exactly once per reply. A
      // second call for the same reply would answer Already where the first said Now.
      if (const SessionEnd end = EndsSession(request, response.ErrorMessage); end != SessionEnd::No) {
        // The handler will not get this response, so it has no chance to take down a busy
        // indicator itself. The hook does that here, before the sign-out begins.
        if (hooks_.hideBusyIndicator) hooks_.hideBusyIndicator();
        handler.Dropped();
        // Signs out only for Now. With Already, an earlier reply has started the sign-out for this
        // token, and this one is dropped quietly.
        if (end == SessionEnd::Now) LogutForInvalidSession();
        return;
      }
    } else {
      Log("No error - valid data as response");
    }
  }
  handler(response);
}

// Tells whether the request was sent with the given token, wherever the operation put it: as part
// of the body, percent-encoded in the URL, or as the entire value of an extra header. The token
// must not be empty, since an empty text is found in every body; EndsSession checks that before
// asking.
bool WebServiceManager::Request::Carries(std::string_view token) const {
  if (body.find(token) != std::string::npos || url.find(PercentEncodeSegment(token)) != std::string::npos)
    return true;
  return std::any_of(extraHeaders.begin(), extraHeaders.end(),
                     [token](const auto& header) { return header.second == token; });
}

// Decides whether an error text ends the session. Say token A is revoked with three requests in
// flight: the first reply gives Now and records A, the other two give Already. After a new sign-in
// with token B, a late reply for A still gives Already and leaves B's session alone, while a
// rejected B gives Now and replaces A in revokedToken_.
WebServiceManager::SessionEnd WebServiceManager::EndsSession(const Request& request,
                                                             const std::string& error) {
  // This text ends the session without any look at the token, and every such reply gives Now.
  if (error == kInUseElsewhere) return SessionEnd::Now;
  if (error != kInvalidToken) return SessionEnd::No;
  // Must come before the hook is asked for the current token. After a sign-out that hook may
  // return nothing or a new token, and late replies for the old one would then reach their
  // handlers as ordinary failures.
  if (!revokedToken_.empty() && request.Carries(revokedToken_)) return SessionEnd::Already;
  const std::string token = hooks_.sessionToken ? hooks_.sessionToken() : std::string();
  // A request that carried no token, or one other than the current session's, says nothing about
  // this session. Its error goes to the handler as a normal Failure.
  if (token.empty() || !request.Carries(token)) return SessionEnd::No;
  // Recorded before Complete calls the sign-out, so replies that arrive during or after it are
  // matched against this token. Only the latest revoked token is remembered.
  revokedToken_ = token;
  return SessionEnd::Now;
}

// Complete calls this after the handler has been dropped. The manager clears no session data
// itself; the signOut hook does the whole job, and without it only the warning is logged.
void WebServiceManager::LogutForInvalidSession() {
  LogWarning("The session is no longer valid (in use on another device, or its token revoked): signing out");
  if (hooks_.signOut) hooks_.signOut();
}

// ---- Assets, accounts and profile --------------------------------------------------------------------

void WebServiceManager::GetAssetBundleVersion(const std::string& os, WebHandler handler) {
  // The platform name travels as the last path segment, percent-encoded by Send, because a GET
  // carries no body.
  Send(endpoints::kAssetBundleVersion, {}, std::move(handler), os);
}
void WebServiceManager::RegisterUser(const std::string& jsonData, WebHandler handler) {
  // The caller's text goes out unchanged, here and in the other operations that take ready-made
  // JSON. It must therefore be a complete, valid JSON document; nothing on the way checks it.
  Send(endpoints::kUsers, jsonData, std::move(handler));
}
void WebServiceManager::Login(const std::string& jsonData, WebHandler handler) {
  Send(endpoints::kLogin, jsonData, std::move(handler));
}
void WebServiceManager::LoginWithFacebookId(const std::string& facebookId, const std::string& email,
                                            const std::string& deviceToken, const std::string& devicePlatform,
                                            const std::string& providerToken, WebHandler handler) {
  // The provider's token goes in its own header and not in the body. The empty braces before it
  // are the path suffix, which has to be given to reach the header argument.
  Send(endpoints::kLoginWithFacebook,
       Body()
           .Text("facebook_id", facebookId)
           .Text("device_token", deviceToken)
           .Text("email", email)
           .Text("device_type", devicePlatform),
       std::move(handler), {}, {{std::string(kProviderTokenHeader), providerToken}});
}
void WebServiceManager::CheckFacebookId(const std::string& facebookId, const std::string& email,
                                        WebHandler handler) {
  Send(endpoints::kCheckFacebook, Body().Text("facebook_id", facebookId).Text("email", email),
       std::move(handler));
}
void WebServiceManager::GetUserWithAccessToken(const std::string& userAccessToken, WebHandler handler) {
  // As in most operations, the token sits in the body under "access_token". That is where Carries
  // finds it when the reply says the token is invalid.
  Send(endpoints::kUserWithToken, Body().Text("access_token", userAccessToken), std::move(handler));
}
void WebServiceManager::UpdateUser(const std::string& userAccessToken, const std::string& jsonData,
                                   WebHandler handler) {
  // The token goes into the URL instead of the JSON, so jsonData need not contain it. Carries
  // looks for its percent-encoded form there, and Complete keeps it out of the log.
  Send(endpoints::kUpdateUser, jsonData, std::move(handler), userAccessToken);
}
void WebServiceManager::Logout(const std::string& userAccessToken, WebHandler handler) {
  Send(endpoints::kLogout, Body().Text("access_token", userAccessToken), std::move(handler));
}
void WebServiceManager::ForgotPassword(const std::string& email, WebHandler handler) {
  Send(endpoints::kForgotPassword, Body().Text("email", email), std::move(handler));
}
void WebServiceManager::ChangePassword(const std::string& userAccessToken, const std::string& currentpassword,
                                       const std::string& newpassword, WebHandler handler) {
  Send(endpoints::kChangePassword,
       Body()
           .Text("access_token", userAccessToken)
           .Text("current_password", currentpassword)
           .Text("new_password", newpassword),
       std::move(handler));
}
void WebServiceManager::CheckEmail(const std::string& email, WebHandler handler) {
  Send(endpoints::kCheckEmail, Body().Text("email", email), std::move(handler));
}
void WebServiceManager::SendEmailValidation(const std::string& jsonData, WebHandler handler) {
  Send(endpoints::kSendEmailOtp, jsonData, std::move(handler));
}
void WebServiceManager::GetEmailValidation(const std::string& email, const std::string& otp,
                                           WebHandler handler) {
  Send(endpoints::kVerifyEmailOtp, Body().Text("email", email).Text("otp", otp), std::move(handler));
}
void WebServiceManager::AccountDelete(const std::string& userAccessToken, WebHandler handler) {
  Send(endpoints::kDeleteAccount, Body().Text("access_token", userAccessToken), std::move(handler));
}
void WebServiceManager::FacebookProfilePhotoUpload(const std::string& userAccessToken,
                                                   const std::string& imagedata, WebHandler handler) {
  Send(endpoints::kUploadPhoto, Body().Text("access_token", userAccessToken).Text("image_data", imagedata),
       std::move(handler));
}
void WebServiceManager::UpdateUserTimeZone(const std::string& userAccessToken, const std::string& temeZoneId,
                                           WebHandler handler) {
  Send(endpoints::kUpdateTimeZone,
       Body().Text("access_token", userAccessToken).Text("timezone_id", temeZoneId), std::move(handler));
}
void WebServiceManager::GetAllTimeZones(WebHandler handler) {
  Send(endpoints::kAllTimeZones, {}, std::move(handler));
}
void WebServiceManager::GetNotifications(const std::string& userAccessToken, WebHandler handler) {
  Send(endpoints::kNotifications, Body().Text("access_token", userAccessToken), std::move(handler));
}
void WebServiceManager::PostClickStatics(const std::string& userAccessToken, const std::string& clickStats,
                                         WebHandler handler) {
  Send(endpoints::kClickCount, Body().Text("access_token", userAccessToken).Text("click_item", clickStats),
       std::move(handler));
}
void WebServiceManager::GetUserDetailsUniqueId(std::int64_t user_id, WebHandler handler) {
  // Sends no token, so an invalid-token error for this request cannot sign the user out; it
  // reaches the handler as a Failure.
  Send(endpoints::kNameByUniqueId, Body().Number("user_uniqueid", user_id), std::move(handler));
}

// ---- Exercises, statistics and levels ----------------------------------------------------------------

void WebServiceManager::CreateExercise(const std::string& jsonData, WebHandler handler) {
  // Each decision on the rating question is logged, so that whoever reads the log knows whether a
  // run ends with it.
  const bool rated = !hooks_.userRated || hooks_.userRated();
  // Without a userRated hook the user counts as having rated, so the question is never raised.
  // Without rateShownForTheDay it counts as not yet asked today. This check only spares a needless
  // task; InitiateRate repeats it after its waits.
  if (!rated && !(hooks_.rateShownForTheDay && hooks_.rateShownForTheDay()))
    StartTask(InitiateRate(), "InitiateRate");
  else
    Log("rating: not asked, {}", rated ? "rated already" : "asked today already");
  if (hooks_.cancelNotifications) hooks_.cancelNotifications();
  // Sent whatever came of the rating question, which runs in a task of its own and does not hold
  // up the upload.
  Send(endpoints::kExercises, jsonData, std::move(handler));
}

// Decides after a finished run whether to open the rating screen. Members and hooks are used again
// after each wait, so the task must not outlive the manager.
Task WebServiceManager::InitiateRate() {
  co_await Seconds(1);
  // Returns the reason for not asking, or null if the question is still open. It is a lambda
  // because the answer can change during the waits below and has to be worked out afresh each
  // time.
  auto notAsked = [this]() -> const char* {
    if (!hooks_.userRated || hooks_.userRated()) return "rated already";
    if (hooks_.rateShownForTheDay && hooks_.rateShownForTheDay()) return "asked today already";
    return nullptr;
  };
  if (const char* why = notAsked()) {
    Log("rating: not asked, {}", why);
    co_return;
  }
  // Comes before the counter, so a run finished offline does not count towards the threshold.
  if (hooks_.networkReachable && !hooks_.networkReachable()) {
    Log("rating: not asked, offline");
    co_return;
  }
  int played = hooks_.timesGamePlayed ? hooks_.timesGamePlayed() : 0;
  int threshold = hooks_.timesToOpen ? hooks_.timesToOpen() : 5;
  // With the default threshold of 5 and a count starting at 0, the first five runs raise the count
  // from 0 to 5 and return; the sixth finds 5 and goes on. The count is not reset here. Without
  // the setTimesGamePlayed hook it does not advance through this code.
  if (played < threshold) {
    if (hooks_.setTimesGamePlayed) hooks_.setTimesGamePlayed(played + 1);
    Log("rating: not asked yet, {} of {} runs", played + 1, threshold);
    co_return;
  }
  // One dialog at a time: the question comes after the run's own pop-ups have been closed.
  Log("rating: due once the run's dialogs have closed");
  while (hooks_.dialogShowing && hooks_.dialogShowing()) co_await Seconds(0.25);
  // Needed again because the wait can be long: the user may have rated meanwhile, or the task of
  // another run may have asked first.
  if (const char* why = notAsked()) {
    Log("rating: not asked, {}", why);
    co_return;
  }
  Log("rating: asked");
  if (hooks_.openRateScreen) hooks_.openRateScreen();
}

void WebServiceManager::GetExercisesOfUser(const std::string& userAccessToken, WebHandler handler) {
  Send(endpoints::kUserExercises, Body().Text("access_token", userAccessToken), std::move(handler));
}
void WebServiceManager::GetExercisesOfUserByGame(const std::string& userAccessToken,
                                                 const std::string& gameId, WebHandler handler) {
  // The game id is a string parameter here and an int in GetRecentExercises, but both put it on
  // the wire as a JSON string.
  Send(endpoints::kUserExercisesByGame, Body().Text("access_token", userAccessToken).Text("game_id", gameId),
       std::move(handler));
}
void WebServiceManager::DeleteExercise(const std::string& userAccessToken, const std::string& exerciseId,
                                       WebHandler handler) {
  // The exercise goes under the plain key "id", not "exercise_id".
  Send(endpoints::kDeleteExercise, Body().Text("access_token", userAccessToken).Text("id", exerciseId),
       std::move(handler));
}
void WebServiceManager::GetRecentExercises(const std::string& userAccessToken, int gameId,
                                           WebHandler handler) {
  Send(endpoints::kRecentExercises, Body().Text("access_token", userAccessToken).IntText("game_id", gameId),
       std::move(handler));
}
void WebServiceManager::GetUserBestScoreAndTime(const std::string& userAccessToken, int gameId,
                                                const std::string& gameType, const std::string& gameTime,
                                                WebHandler handler) {
  Send(endpoints::kBestScoreAndTime,
       Body()
           .Text("access_token", userAccessToken)
           .IntText("game_id", gameId)
           .Text("game_type", gameType)
           .Text("game_time", gameTime),
       std::move(handler));
}
void WebServiceManager::GetStatsOfUser(const std::string& userAccessToken, const std::string& userdate,
                                       WebHandler handler) {
  // Uses the caller's date as it stands, whereas GetUserStatsByGame stamps the current local time
  // itself.
  Send(endpoints::kUserStats, Body().Text("access_token", userAccessToken).Text("user_date", userdate),
       std::move(handler));
}
void WebServiceManager::GetUserStatsByGame(const std::string& userAccessToken, const std::string& gameId,
                                           WebHandler handler) {
  // The date is taken when the method is called, not when the request leaves. A request that waits
  // a frame for lack of network still carries the earlier time.
  Send(endpoints::kStatsByGame,
       Body()
           .Text("access_token", userAccessToken)
           .Text("game_id", gameId)
           .Text("user_date", LocalNow(DatePattern::Colons)),
       std::move(handler));
}
void WebServiceManager::GetUserBestDayTotalScore(const std::string& userAccessToken, WebHandler handler) {
  Send(endpoints::kBestDailyTotal, Body().Text("access_token", userAccessToken), std::move(handler));
}
void WebServiceManager::ResetPersonalLog(const std::string& userAccessToken, WebHandler handler) {
  Send(endpoints::kResetPersonalLog, Body().Text("access_token", userAccessToken), std::move(handler));
}
void WebServiceManager::GetCurrentLevel(const std::string& userAccessToken, int game_id, WebHandler handler) {
  // Here game_id is a bare number, unlike the quoted form that GetRecentExercises and
  // GetUserBestScoreAndTime send.
  Send(endpoints::kGameLevel, Body().Text("access_token", userAccessToken).Number("game_id", game_id),
       std::move(handler));
}

// ---- Leaderboards --------------------------------------------------------------------------------------

void WebServiceManager::GetAllTimeGlobalLeaderboard(const std::string& period,
                                                    const std::string& user_local_date, WebHandler handler) {
  Send(endpoints::kGlobalBoard, Body().Text("period_type", period).Text("user_local_date", user_local_date),
       std::move(handler));
}
void WebServiceManager::GetAllTimeUserGlobalLeaderboardStats(const std::string& userAccessToken,
                                                             const std::string& period,
                                                             const std::string& time, WebHandler handler) {
  // The time argument goes out as "user_local_date", and period is passed on as given; the method
  // does not fix it to all time.
  Send(endpoints::kGlobalUserRow,
       Body().Text("access_token", userAccessToken).Text("period_type", period).Text("user_local_date", time),
       std::move(handler));
}
void WebServiceManager::GetMonthlyUserGlobalLeaderboardStats(const std::string& userAccessToken,
                                                             WebHandler handler) {
  Send(endpoints::kMonthlyUserRow, Body().Text("access_token", userAccessToken), std::move(handler));
}
void WebServiceManager::GetGlobalLeaderboard(WebHandler handler) {
  Send(endpoints::kLeaderboardsGlobal, {}, std::move(handler));
}
void WebServiceManager::GetFilteredLeaderboard(const std::string& country, const std::string& ageGroup,
                                               const std::string& gender, const std::string& orderBy,
                                               const std::string& filterType, const std::string& period,
                                               WebHandler handler) {
  // Country, Age, Gender and Order are capitalised here, while the level and match boards use
  // lower case. JSON keys are case-sensitive, so the two sets cannot share one helper without
  // keeping that difference.
  Send(endpoints::kFilteredBoard,
       Body()
           .Text("Country", country)
           .Text("Age", ageGroup)
           .Text("Gender", gender)
           .Text("Order", orderBy)
           .Text("filter_type", filterType)
           .Text("period_type", period),
       std::move(handler));
}
void WebServiceManager::GetUserFilteredLeaderboardStats(const std::string& userAccessToken,
                                                        const std::string& country,
                                                        const std::string& ageGroup,
                                                        const std::string& gender, const std::string& orderBy,
                                                        const std::string& filterType,
                                                        const std::string& period, WebHandler handler) {
  Send(endpoints::kFilteredUserRow,
       Body()
           .Text("access_token", userAccessToken)
           .Text("Country", country)
           .Text("Age", ageGroup)
           .Text("Gender", gender)
           .Text("Order", orderBy)
           .Text("filter_type", filterType)
           .Text("period_type", period),
       std::move(handler));
}
void WebServiceManager::GetLeaderboardByGame(const std::string& gameId, const std::string& filterType,
                                             WebHandler handler) {
  Send(endpoints::kBoardByGame, Body().Text("game_id", gameId).Text("filter_type", filterType),
       std::move(handler));
}
void WebServiceManager::GetLeaderboardByGameUserStats(const std::string& userAccessToken,
                                                      const std::string& gameId,
                                                      const std::string& filterType, WebHandler handler) {
  // Adds the token and a local timestamp to what GetLeaderboardByGame sends, so this reply can end
  // the session while that one, having no token, cannot.
  Send(endpoints::kBoardByGameUserRow,
       Body()
           .Text("access_token", userAccessToken)
           .Text("game_id", gameId)
           .Text("filter_type", filterType)
           .Text("user_date", LocalNow(DatePattern::Colons)),
       std::move(handler));
}
void WebServiceManager::GetLeaderboardByUserTimeFrame(const std::string& userAccessToken, int gameId,
                                                      int userTime, int userscore, WebHandler handler) {
  // All three integers go out as text: a time of 90 becomes "90".
  Send(endpoints::kBoardByTimeFrame,
       Body()
           .Text("access_token", userAccessToken)
           .IntText("game_id", gameId)
           .IntText("user_time", userTime)
           .IntText("user_score", userscore),
       std::move(handler));
}
void WebServiceManager::GetGameWiseLeaderboard(const std::string& accesstoken, int period_type,
                                               const std::string& user_local_date, WebHandler handler) {
  // period_type is a bare number in the three game-wise requests, but a string in the filtered and
  // global ones.
  Send(endpoints::kGameWiseBoard,
       Body()
           .Text("user_local_date", user_local_date)
           .Number("period_type", period_type)
           .Text("access_token", accesstoken),
       std::move(handler));
}
void WebServiceManager::GetGameWiseLeaderboardOrder(const std::string& accesstoken, int period_type,
                                                    const std::string& user_local_date, WebHandler handler) {
  Send(endpoints::kGameWiseOrder,
       Body()
           .Text("user_local_date", user_local_date)
           .Number("period_type", period_type)
           .Text("access_token", accesstoken),
       std::move(handler));
}
void WebServiceManager::GetGameWiseLeaderboardUserInfo(const std::string& accesstoken, int period_type,
                                                       int game_id, const std::string& user_local_date,
                                                       WebHandler handler) {
  // The same body as GetGameWiseLeaderboardOrder with game_id added in front.
  Send(endpoints::kGameWiseUserRow,
       Body()
           .Number("game_id", game_id)
           .Text("user_local_date", user_local_date)
           .Number("period_type", period_type)
           .Text("access_token", accesstoken),
       std::move(handler));
}
void WebServiceManager::GetLevelBasedGameLeaderboard(const std::string& country, const std::string& ageGroup,
                                                     const std::string& gender, int gameid,
                                                     WebHandler handler) {
  // The parameter order (country, age, gender) differs from the key order (gender, country, age).
  // All three are strings, so a swapped argument would compile and show only in the results.
  Send(endpoints::kLevelBoard,
       Body()
           .Text("gender", gender)
           .Text("country", country)
           .Text("age", ageGroup)
           .Number("game_id", gameid)
           .Text("user_date", LocalNow(DatePattern::Colons)),
       std::move(handler));
}
void WebServiceManager::GetLevelbaseLeaderboardUserStatus(const std::string& accesstoken,
                                                          const std::string& country,
                                                          const std::string& ageGroup,
                                                          const std::string& gender, int gameid,
                                                          WebHandler handler) {
  Send(endpoints::kLevelUserRow,
       Body()
           .Text("gender", gender)
           .Text("country", country)
           .Text("age", ageGroup)
           .Text("access_token", accesstoken)
           .Number("game_id", gameid)
           .Text("user_date", LocalNow(DatePattern::Colons)),
       std::move(handler));
}
void WebServiceManager::GetAHMBasedGameLeaderboard(const std::string& country, const std::string& ageGroup,
                                                   const std::string& gender, int gameid,
                                                   WebHandler handler) {
  // The timestamp uses the Dashes pattern, while GetAHMLeaderboardUserStatus uses Colons for the
  // same key. Check both when changing either.
  Send(endpoints::kMatchBoard,
       Body()
           .Text("gender", gender)
           .Text("country", country)
           .Text("age", ageGroup)
           .Number("game_id", gameid)
           .Text("user_date", LocalNow(DatePattern::Dashes)),
       std::move(handler));
}
void WebServiceManager::FindMatch(const std::string& accesstoken, const std::string& region, int port,
                                  WebHandler handler) {
  // The port is sent as a bare number and is not range-checked here.
  Send(endpoints::kFindMatch,
       Body().Text("access_token", accesstoken).Text("region", region).Number("port", port),
       std::move(handler));
}

void WebServiceManager::KeepMatch(const std::string& accesstoken, const std::string& sessionId,
                                  WebHandler handler) {
  Send(endpoints::kKeepMatch, Body().Text("access_token", accesstoken).Text("session_id", sessionId),
       std::move(handler));
}

void WebServiceManager::CloseMatch(const std::string& accesstoken, const std::string& sessionId,
                                   WebHandler handler) {
  // The body is the same as KeepMatch's; only the path decides whether the session is kept or
  // closed.
  Send(endpoints::kCloseMatch, Body().Text("access_token", accesstoken).Text("session_id", sessionId),
       std::move(handler));
}

void WebServiceManager::GetAHMLeaderboardUserStatus(const std::string& accesstoken,
                                                    const std::string& country, const std::string& ageGroup,
                                                    const std::string& gender, int gameid,
                                                    WebHandler handler) {
  Send(endpoints::kMatchUserRow,
       Body()
           .Text("gender", gender)
           .Text("country", country)
           .Text("age", ageGroup)
           .Text("access_token", accesstoken)
           .Number("game_id", gameid)
           .Text("user_date", LocalNow(DatePattern::Colons)),
       std::move(handler));
}

// ---- Challenges ----------------------------------------------------------------------------------------

void WebServiceManager::CreateChallenge(const std::string& jsonData, WebHandler handler) {
  // The caller builds the whole body. For a revoked token to be noticed in the reply, the token
  // has to appear in this text, since Carries searches the body as plain text.
  Send(endpoints::kChallenges, jsonData, std::move(handler));
}
void WebServiceManager::GetChallengeWithCode(const std::string& challengeCode, const std::string& userTime,
                                             const std::string& userAccessToken, WebHandler handler) {
  // The challenge goes under "code" here and in the user list and invitation, but under
  // "challenge_code" when joining, leaving or changing times.
  Send(endpoints::kChallengeByCode,
       Body().Text("code", challengeCode).Text("access_token", userAccessToken).Text("user_date", userTime),
       std::move(handler));
}
void WebServiceManager::GetZentrial(const std::string& userAccessToken, const std::string& gameType,
                                    WebHandler handler) {
  Send(endpoints::kZentrial, Body().Text("access_token", userAccessToken).Text("game_type", gameType),
       std::move(handler));
}
void WebServiceManager::GetChallengesOfUser(const std::string& userAccessToken, WebHandler handler) {
  Send(endpoints::kUserChallenges, Body().Text("access_token", userAccessToken), std::move(handler));
}
void WebServiceManager::GetActiveChallenges(const std::string& userAccessToken,
                                            const std::string& currentdateInUTC, WebHandler handler) {
  // The date is not converted: the parameter name asks for UTC, and the caller has to supply it
  // that way. LocalNow is not involved.
  Send(endpoints::kActiveChallenges,
       Body().Text("access_token", userAccessToken).Text("user_date", currentdateInUTC), std::move(handler));
}
void WebServiceManager::GetCompletedChallenges(const std::string& userAccessToken,
                                               const std::string& currentdateInUTC, WebHandler handler) {
  Send(endpoints::kCompletedChallenges,
       Body().Text("access_token", userAccessToken).Text("user_date", currentdateInUTC), std::move(handler));
}
void WebServiceManager::GetUsersOfChallenge(const std::string& challengeCode, WebHandler handler) {
  // Carries no token, so errors about an invalid one are delivered to the handler.
  Send(endpoints::kChallengeUsers, Body().Text("code", challengeCode), std::move(handler));
}
void WebServiceManager::InviteToChallenge(const std::string& email, const std::string& challengeCode,
                                          const std::string& userAccessToken, WebHandler handler) {
  Send(endpoints::kInvite,
       Body().Text("email", email).Text("code", challengeCode).Text("access_token", userAccessToken),
       std::move(handler));
}
void WebServiceManager::JoinChallenge(const std::string& userAccessToken, const std::string& challengeCode,
                                      const std::string& isAllow, WebHandler handler) {
  // The joining time is stamped here from the local clock, so the caller cannot choose it. isAllow
  // is passed through as text and not checked.
  Send(endpoints::kJoin,
       Body()
           .Text("access_token", userAccessToken)
           .Text("challenge_code", challengeCode)
           .Text("is_allow_non_premium_user", isAllow)
           .Text("joined_date", LocalNow(DatePattern::Dashes)),
       std::move(handler));
}
void WebServiceManager::LeaveChallenge(const std::string& userAccessToken, const std::string& challengeCode,
                                       WebHandler handler) {
  Send(endpoints::kLeave, Body().Text("access_token", userAccessToken).Text("challenge_code", challengeCode),
       std::move(handler));
}
void WebServiceManager::UpdateChallengeTime(const std::string& challengeCode, int setTime, int stepupTime,
                                            const std::string& userAccessToken, WebHandler handler) {
  // The token goes in a header and not in the body. This is the case for which Carries compares
  // header values, and without that comparison a revoked token would not be recognised here.
  Send(endpoints::kUpdateTime,
       Body()
           .Text("challenge_code", challengeCode)
           .IntText("set_time", setTime)
           .IntText("stepup_time", stepupTime),
       std::move(handler), {}, {{std::string(kAccessTokenHeader), userAccessToken}});
}
void WebServiceManager::GetPublicChallenges(const std::string& userAccessToken, const std::string& filter,
                                            const std::string& searchChallengeName, WebHandler handler) {
  // Empty filter or search texts are still sent as empty strings, so the keys are present in every
  // request.
  Send(endpoints::kPublicChallenges,
       Body()
           .Text("access_token", userAccessToken)
           .Text("filter", filter)
           .Text("challenge_name", searchChallengeName),
       std::move(handler));
}
void WebServiceManager::GetTotalAccumulatedChallengeUserStats(const std::string& userAccessToken,
                                                              const std::string& challengeCode,
                                                              const std::string& userDate,
                                                              WebHandler handler) {
  Send(endpoints::kAccumulatedStats,
       Body()
           .Text("access_token", userAccessToken)
           .Text("challenge_code", challengeCode)
           .Text("user_date", userDate),
       std::move(handler));
}
void WebServiceManager::RemoveUserFromAccumulatedChallenge(const std::string& userAccessToken,
                                                           const std::string& challengecode,
                                                           WebHandler handler) {
  Send(endpoints::kRemoveFromAccumulated,
       Body().Text("access_token", userAccessToken).Text("challenge_code", challengecode),
       std::move(handler));
}
void WebServiceManager::PostSinglePhoneModeScore(const std::string& singlePhoneUserStatsJson,
                                                 WebHandler handler) {
  // No separate token parameter: whatever identifies the user has to be in the caller's JSON.
  Send(endpoints::kSinglePhoneScore, singlePhoneUserStatsJson, std::move(handler));
}
void WebServiceManager::CreateSinglePhoneModeUser(const std::string& jsonString, WebHandler handler) {
  Send(endpoints::kSinglePhoneUser, jsonString, std::move(handler));
}

// ---- Workout programmes --------------------------------------------------------------------------------

void WebServiceManager::GetAllValues(const std::string& userAccessToken, const std::string& date,
                                     WebHandler handler) {
  // Sends the same body as GetBootcampValues; the path alone selects the summary instead of the
  // single day's values.
  Send(endpoints::kHabitSummary, Body().Text("access_token", userAccessToken).Text("bootcamp_date", date),
       std::move(handler));
}
void WebServiceManager::GetBootcampValues(const std::string& userAccessToken, const std::string& date,
                                          WebHandler handler) {
  Send(endpoints::kHabitDay, Body().Text("access_token", userAccessToken).Text("bootcamp_date", date),
       std::move(handler));
}
void WebServiceManager::GetBootcampCalendar(const std::string& userAccessToken, int month, int year,
                                            WebHandler handler) {
  // Takes month before year, while GetPlankDays takes year before month. Both are plain ints, so
  // the compiler does not notice a swap. The numbers go out bare here and quoted there.
  Send(endpoints::kHabitCalendar,
       Body().Text("access_token", userAccessToken).Number("month", month).Number("year", year),
       std::move(handler));
}
void WebServiceManager::PostBootcampValues(const std::string& userAccessToken,
                                           const std::pair<std::string, std::vector<int>>& data,
                                           int prevScore, const std::string& prevDate, int score,
                                           WebHandler handler) {
  // The position in this array is the contract with the caller's vector: {3, 0, 1, 2, 0, 1} sends
  // sleep_more_value 3, drink_water_value 0 and so on to health_hack_value 1. Reordering the keys
  // would silently store values under the wrong habit.
  static constexpr const char* kHabitKeys[] = {"sleep_more_value",    "drink_water_value",
                                               "micro_workout_value", "cardio_workout_value",
                                               "meal_timing_value",   "health_hack_value"};
  // With fewer than six values the loop below would read past the end of the vector. Nothing is
  // sent then, and the handler is not called, so a caller must not wait for it. Values beyond the
  // sixth are ignored.
  if (data.second.size() < std::size(kHabitKeys)) {
    LogError("PostBootcampValues needs six habit values, got {}", data.second.size());
    return;
  }
  // A named Body, because the habit keys are added in a loop and cannot be part of one chained
  // expression. It turns into text when passed to Send.
  Body body;
  body.Text("access_token", userAccessToken).Text("bootcamp_date", data.first);
  for (std::size_t i = 0; i < std::size(kHabitKeys); ++i) body.Number(kHabitKeys[i], data.second[i]);
  body.Number("prev_day_score", prevScore)
      .Text("prev_score_date", prevDate)
      .Number("current_day_score", score);
  Send(endpoints::kAddHabitValues, body, std::move(handler));
}
void WebServiceManager::PostLocalBootcampValues(const std::string& /*userAccessToken*/,
                                                const std::string& data, WebHandler handler) {
  // Posts a ready-made body to the same endpoint as PostBootcampValues. The token argument is
  // ignored, so data must already contain the token if one is needed.
  Send(endpoints::kAddHabitValues, data, std::move(handler));
}
void WebServiceManager::PostWeight(const std::string& userAccessToken,
                                   const std::pair<std::string, double>& data, WebHandler handler) {
  // The weight is the one value sent through Decimal, which keeps its fraction. The pair holds the
  // date first and the weight second.
  Send(endpoints::kAddWeight,
       Body()
           .Text("access_token", userAccessToken)
           .Text("record_date", data.first)
           .Decimal("weight", data.second),
       std::move(handler));
}
void WebServiceManager::PostLocalWeight(const std::string& /*userAccessToken*/, const std::string& data,
                                        WebHandler handler) {
  // As with PostLocalBootcampValues, the token parameter has no effect and data is the entire
  // body.
  Send(endpoints::kAddWeight, data, std::move(handler));
}
void WebServiceManager::PostHackStrengthValue(const std::string& userAccessToken,
                                              const std::string& hack_date, int hack_count,
                                              const std::string& strength_date, int strength_count,
                                              WebHandler handler) {
  // Two independent pairs of date and count travel in one request, so a caller that changes only
  // one of them still has to supply the other.
  Send(endpoints::kAddUserSettings,
       Body()
           .Text("access_token", userAccessToken)
           .Text("hack_date", hack_date)
           .Number("hack_count", hack_count)
           .Text("strength_date", strength_date)
           .Number("strength_count", strength_count),
       std::move(handler));
}
void WebServiceManager::GetPlankDays(const std::string& userAccessToken, int year, int month,
                                     WebHandler handler) {
  Send(endpoints::kPlankDays,
       Body().Text("access_token", userAccessToken).IntText("year", year).IntText("month", month),
       std::move(handler));
}
void WebServiceManager::UpdatePlankTestNewData(const std::string& accessToken, const std::string& saveString,
                                               WebHandler handler) {
  // saveString becomes a JSON string value, not nested JSON: {"a":1} is sent with its quotes
  // escaped, and a reader has to parse it a second time.
  Send(endpoints::kUpdatePlankTest,
       Body().Text("access_token", accessToken).Text("planktest_data", saveString), std::move(handler));
}
void WebServiceManager::GetPlankNewData(const std::string& accessToken, WebHandler handler) {
  Send(endpoints::kGetPlankTest, Body().Text("access_token", accessToken), std::move(handler));
}

}  // namespace corvane
