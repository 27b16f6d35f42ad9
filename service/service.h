#pragma once

#include "database.h"
#include "media.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::service {

using Json = nlohmann::ordered_json;

struct Options {
  std::string host = "127.0.0.1";
  int port = 8080;
  std::filesystem::path dataDir = "corvane-service-data";
  /// The bundle output folder: <version>/<Android|iOS>/<path>, or <Android|iOS>/<path> for every version.
  std::filesystem::path bundlesDir;
  /// Clips and thumbnails: <id>.mp4 and <id>.png; drawn ones stand in for the files it lacks.
  std::filesystem::path videosDir;
  /// The app key the client sends in "Authorization".
  std::string appKey = "krv4p2x9";
  int uiBundleVersion = 1;
  int gameBundleVersion = 1;
  std::string appVersion = "2.5";
  /// Path prefix under which profile photos are served: <prefix>/<UniqueID>.png.
  std::string photoPrefix = "/photos";
  /// The web root that invitation links start with: <root>join_challenge?<code>.
  std::string webRoot = "http://127.0.0.1:8080/";
  std::size_t maxBodyBytes = 8 * 1024 * 1024;
  /// The stand-in sign-in provider for Facebook and Apple; only ever on when bound to loopback.
  bool standInProvider = true;
  /// Prints mails to standard output as well as writing them to the outbox.
  bool printMail = true;
  /// Cheaper password hashing, for the benchmark's bulk accounts only.
  bool fastPasswordHashing = false;
};

/// What a route sees of a request.
struct Call {
  std::string method;
  std::string path;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  Json json;                 // the parsed body, for POST routes
  std::string pathArgument;  // the segment after a route that takes one
  std::string client;        // the peer's address, "" when called in-process
  std::string Header(std::string_view name) const;
};

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  /// A file to send instead of body.
  std::filesystem::path file;

  static Reply Value(const Json& json);
  static Reply Raw(std::string text);
  static Reply True() { return Raw("true"); }
  static Reply False() { return Raw("false"); }
  /// A refusal the app shows or matches: status 200 with {"error": text}.
  static Reply Refuse(std::string_view text);
  /// A request the app should never send: another status, which the app shows as a network error.
  static Reply Fail(int status, std::string_view text);
};

/// A signed-in user, as the token names them.
struct Session {
  std::int64_t userId = 0;
  std::int64_t uniqueId = 0;
};

/// Refusal texts the app matches word for word.
namespace texts {
inline constexpr std::string_view kInUseElsewhere =
    "Your login credentials is currently being used on another device.";
inline constexpr std::string_view kInvalidToken = "Invalid access token";
inline constexpr std::string_view kNotAChallengeCode = "Not a valid Group Challenge code";
inline constexpr std::string_view kAlreadyMember = "Already a member of the challeneg";
inline constexpr std::string_view kChallengeExpired = "Challenge expired";
inline constexpr std::string_view kRemoved = "You have been removed from this challenege";
}  // namespace texts

/// The local web service: every operation the app needs below /krv_api, and beside it the bundles,
/// photos, videos and the probe. Routes are plain functions of a Call, so that tests and the benchmark
/// can drive them without a socket; Serve() puts them on HTTP.
class Service {
 public:
  explicit Service(Options options);
  ~Service();

  /// Answers one request. Never throws: a fault becomes an error reply.
  Reply Dispatch(const std::string& method, const std::string& path,
                 std::map<std::string, std::string> headers, std::string body, std::string client = {});

  /// Serves HTTP until Stop(); returns false when the address cannot be bound.
  bool Serve();
  /// Binds to a free port on the host and returns it, for tests; then call ServeBound().
  int BindAnyPort();
  bool ServeBound();
  void Stop();
  bool Running() const;

  const Options& GetOptions() const { return options_; }
  Database& Db() { return *db_; }
  /// Bytes of drawn clips and thumbnails kept.
  std::size_t DrawnVideoBytes();
  /// The newest mail sent to that address, or "".
  std::string LatestMail(std::string_view to) const;
  /// Clock of the service, seconds since 1970 UTC; tests may set it.
  std::function<double()> now;

  // Shared by the route files.
  using Route = std::function<Reply(Service&, const Call&)>;
  std::optional<Session> Authenticate(const Call& call, Reply& refusal);
  void SendMail(const std::string& to, const std::string& subject, const std::string& text);
  std::string RandomToken(int bytes) const;
  static std::string HashSecret(std::string_view secret);
  std::string HashPassword(std::string_view password) const;
  static bool VerifyPassword(const std::string& hash, std::string_view password);
  std::string NowUtcText() const;

  /// Runs work that needs no store, such as password hashing, without the lock that a route holds, so
  /// that other requests go on meanwhile. The route must hold no running statement across it, and must
  /// check afterwards that what it read before is still so.
  template <class Work>
  auto Unlocked(Work&& work) -> decltype(work()) {
    std::unique_lock<std::mutex>* held = heldLock_;
    if (!held || !held->owns_lock()) return work();
    db_->ResetCached();
    held->unlock();
    struct Relock {
      std::unique_lock<std::mutex>* lock;
      ~Relock() { lock->lock(); }
    } relock{held};
    return work();
  }

  /// Repeated failures (of a password, a one-time code) by kind and key, kept in the store so that a
  /// restart forgets none. The seconds to wait before the next try: 0 while fewer than `free` failures
  /// fell within the window, then a wait that doubles from `firstWait` with each further failure, up to
  /// the window.
  double WaitBeforeTry(std::string_view kind, const std::string& key, int free, double window,
                       double firstWait);
  /// The number of events of that kind and key within the last `window` seconds.
  int RecentEvents(std::string_view kind, const std::string& key, double window);
  /// Notes an event and returns its id.
  std::int64_t NoteEvent(std::string_view kind, const std::string& key);
  void ForgetEvent(std::int64_t id);
  void ForgetEvents(std::string_view kind, const std::string& key);

  /// The open match sessions of the online game, kept in memory: a restart forgets them, as the phones'
  /// sessions do not outlive it either.
  std::shared_ptr<struct MatchRooms> matchRooms;

 private:
  void AddRoutes();
  void Install();
  void CreateSchema();
  Reply RouteApi(const Call& call);
  Reply ServeFile(const Call& call);
  /// A clip or thumbnail the video folder lacks, drawn; the newest are kept, up to kVideoCacheBytes.
  std::optional<Media> DrawnVideo(const std::string& name);

  Options options_;
  std::unique_ptr<Database> db_;
  std::mutex mutex_;
  static thread_local std::unique_lock<std::mutex>* heldLock_;
  int eventsNoted_ = 0;
  std::map<std::pair<std::string, std::string>, Route> routes_;  // (method, path)
  std::map<std::string, Route> prefixRoutes_;                    // POST path + "/" + argument
  struct Http;
  std::unique_ptr<Http> http_;
  int mailCount_ = 0;
  static constexpr std::size_t kVideoCacheBytes = 32 * 1024 * 1024;
  std::mutex videoMutex_;
  std::list<std::pair<std::string, Media>> videos_;  // the most recently used first
  std::size_t videoBytes_ = 0;
};

// Route tables, one per area.
void AddAccountRoutes(std::map<std::pair<std::string, std::string>, Service::Route>& routes,
                      std::map<std::string, Service::Route>& prefixRoutes);
void AddScoreRoutes(std::map<std::pair<std::string, std::string>, Service::Route>& routes);
void AddLeaderboardRoutes(std::map<std::pair<std::string, std::string>, Service::Route>& routes);
void AddChallengeRoutes(std::map<std::pair<std::string, std::string>, Service::Route>& routes);
/// The stand-ins for Facebook, Apple and the bad-word filter, outside the app's API.
Reply StandInRoute(Service& s, const Call& call);
void AddSinglePhoneRoutes(std::map<std::pair<std::string, std::string>, Service::Route>& routes);
void CreateSinglePhoneTables(Database& db);
void AddGroupChallengeRoutes(std::map<std::pair<std::string, std::string>, Service::Route>& routes);
void AddOwnDayTotals(Service& s, Json& record, std::int64_t challengeId, std::int64_t userId,
                     const std::string& userDate);
/// The columns that challenges add to the exercises and members of stores made before them.
void CreateChallengeColumns(Database& db);
/// The member's local day of a join: by the phone's local time when it sent one that fits the clock,
/// else by the offset its posts showed.
std::int64_t JoinDay(Service& s, std::int64_t userId, const std::string& localNow);
void AddHabitRoutes(std::map<std::pair<std::string, std::string>, Service::Route>& routes);
void AddMatchmakingRoutes(std::map<std::pair<std::string, std::string>, Service::Route>& routes);
void CreateHabitTables(Database& db);

/// Starts a route that needs a signed-in user: `session` names them, or the route answers the refusal.
#define AUTHENTICATE(s, call)                      \
  Reply refusal_;                                  \
  auto session = (s).Authenticate(call, refusal_); \
  if (!session) return refusal_

/// Reading request values the way the app sends them: texts that may be bare numbers, and the reverse.
namespace input {
inline constexpr std::size_t kMaxEmailLength = 256;
/// Longer than any date the app writes, with room for fractions of a second and a zone.
inline constexpr std::size_t kMaxDateLength = 40;
/// First and last names, challenge and player names, in characters.
inline constexpr std::size_t kMaxNameLength = 64;
/// The text of a member: a string, or a number or boolean written as text; nothing when absent or of
/// another kind.
std::optional<std::string> Text(const Json& body, std::string_view key);
/// As Text, with "" for none.
inline std::string Field(const Json& body, std::string_view key) { return Text(body, key).value_or(""); }
/// Something that looks like an address: a name, "@", a domain with a dot; at most 256 characters, and
/// none that could end a mail header line.
bool ValidEmail(const std::string& email);
/// The text without the blanks (spaces, tabs, line ends) around it.
std::string Trimmed(std::string text);
/// The number of characters of UTF-8 text.
std::size_t Characters(std::string_view text);
/// An integer from a quoted or bare number; fractions count their whole part.
std::optional<std::int64_t> Integer(const Json& body, std::string_view key);
std::optional<double> Number(const Json& body, std::string_view key);
/// A date-and-time text in one of the three patterns, as "yyyy-MM-dd HH:mm:ss"; nothing when it is none,
/// names no real day or time, or is longer than kMaxDateLength.
std::optional<std::string> DateTime(std::string_view text);
}  // namespace input

/// The whole part of a stored number (its floor), held to the range of a 64-bit integer; 0 for none. Sums
/// are taken with SQLite's TOTAL(), which cannot overflow, and read back through this.
std::int64_t Saturated(double value);

/// Days as "yyyy-MM-dd" and their arithmetic.
namespace days {
std::optional<std::int64_t> FromText(std::string_view date);  // days since 1970-01-01
std::string ToText(std::int64_t day);
/// Monday of the week that holds the day.
std::int64_t WeekStart(std::int64_t day);
std::int64_t MonthStart(std::int64_t day);
std::int64_t YearStart(std::int64_t day);
/// Whole years from a "yyyy-MM-dd" birthday to the day; -1 when the birthday is unknown or no date.
int AgeOn(std::string_view birthday, std::int64_t day);
}  // namespace days

}  // namespace corvane::service
