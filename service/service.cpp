#include "service.h"

#include "http_front.h"
#include "media.h"

#include <fmt/format.h>
#include <httplib.h>
#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <semaphore>
#include <set>

namespace corvane::service {
namespace {

// Has no closing slash, so that cutting it from "/krv_api/exercises" leaves "/exercises", the form
// in which routes are registered.
constexpr std::string_view kApiPrefix = "/krv_api";
constexpr std::string_view kBundlePrefix = "/AssetBundles/";
constexpr std::string_view kVideoPrefix = "/videos/";
constexpr std::string_view kProbePath = "/probe";
constexpr std::string_view kOutboxPath = "/outbox";

bool IsLoopback(const std::string& host) {
  return host == "127.0.0.1" || host == "::1" || host == "localhost";
}

/// A path that could climb out of its folder, or that no file name should hold.
bool UnsafePath(std::string_view path) {
  // A NUL byte would end the name early in the system's file calls, so that the name opened
  // differs from the name checked.
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return true;
  std::size_t start = 0;
  // Whole segments are compared, so "a..b" passes and "a/../b" does not. The loop includes start
  // == size, where the segment after a closing slash is empty.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    if (segment == ".." || segment == ".") return true;
    start = end + 1;
  }
  return false;
}

/// The regular file that `relative` names below `folder`, or none. The path comes decoded; it must be
/// relative, with no empty, "." or ".." segment, and the file it names, every link followed, must lie
/// inside the folder, so that neither an absolute path nor a link can lead out.
std::optional<std::filesystem::path> FileBelow(const std::filesystem::path& folder,
                                               std::string_view relative) {
  if (folder.empty() || relative.empty() || UnsafePath(relative)) return std::nullopt;
  std::size_t start = 0;
  // The equality lets a closing slash be seen: for "a/" the last round starts at the end, finds an
  // empty segment and refuses the path.
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    if (end == start) return std::nullopt;  // empty: a leading, doubled or trailing "/"
    start = end + 1;
  }
  std::error_code error;
  // canonical resolves links and fails on a path that does not exist, so a missing folder or file
  // ends here as none. Both sides are resolved, or a folder that is itself reached through a link
  // would never match.
  const std::filesystem::path base = std::filesystem::canonical(folder, error);
  if (error) return std::nullopt;
  const std::filesystem::path file = std::filesystem::canonical(base / relative, error);
  if (error) return std::nullopt;
  // The comparison goes by path component, not by character: "/data/photos2/x" does not count as
  // inside "/data/photos". The file must use up the whole of the base and go on past it, so the
  // folder itself is no match.
  auto [inBase, inFile] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
  if (inBase != base.end() || inFile == file.end()) return std::nullopt;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  return file;
}

/// A header value that no user text can break out of: printable ASCII as it is, anything else (line
/// breaks, other control characters, letters beyond ASCII) as MIME encoded words of UTF-8 in Base64,
/// each of whole characters and short enough for a header line.
std::string HeaderText(std::string_view text) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; }))
    return std::string(text);
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    // 45 bytes become 60 Base64 characters, and with the 12 around them a word is 72 long, under
    // the 75 that MIME allows. The end then moves back while it points at a UTF-8 continuation
    // byte, so a character that would be split goes whole into the next word.
    std::size_t end = std::min(text.size(), start + 45);
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // Also keeps the loop moving: with end equal to start it would never finish.
    if (end == start) end = std::min(text.size(), start + 45);  // no character start: not UTF-8 anyway
    std::string_view word = text.substr(start, end - start);
    std::string base64(sodium_base64_ENCODED_LEN(word.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(base64.data(), base64.size(), reinterpret_cast<const unsigned char*>(word.data()),
                      word.size(), sodium_base64_VARIANT_ORIGINAL);
    base64.resize(std::strlen(base64.c_str()));
    // Readers drop the space between two neighbouring encoded words, so the text joins up again
    // without a gap.
    if (!out.empty()) out += ' ';
    out += "=?UTF-8?B?" + base64 + "?=";
    start = end;
  }
  return out;
}

/// Every text of a body, at any depth, is short, but for the few that carry a picture or a saved record
/// (bounded by the body's own limit and by their routes).
bool TextsWithinBounds(const Json& body) {
  constexpr std::size_t kMaxText = 16 * 1024;
  static const std::set<std::string, std::less<>> kLong = {"image_data", "planktest_data", "photo"};
  // An explicit stack in place of recursion, so deeply nested JSON does not use up the thread's
  // call stack. The pointers stay valid because the body is not changed.
  std::vector<const Json*> open{&body};
  while (!open.empty()) {
    const Json* value = open.back();
    open.pop_back();
    if (value->is_object()) {
      for (auto it = value->begin(); it != value->end(); ++it) {
        // Keys are held to the same limit as values: 16384 bytes pass, 16385 do not.
        if (it.key().size() > kMaxText) return false;
        // The exemption holds for strings at the top level of the body only; a "photo" inside a
        // nested object is measured like any other text.
        if (it->is_string() && kLong.contains(it.key()) && value == &body) continue;
        open.push_back(&*it);
      }
    } else if (value->is_array()) {
      for (const Json& item : *value) open.push_back(&item);
    } else if (value->is_string() && value->get_ref<const std::string&>().size() > kMaxText) {
      return false;
    }
  }
  return true;
}

// Used for files on disk; drawn clips bring their own type. Extensions not named here, ".y4m"
// among them, go out as plain bytes.
std::string ContentType(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".mp4") return "video/mp4";
  if (ext == ".json") return "application/json";
  return "application/octet-stream";
}

std::string Lower(std::string text) {
  // tolower is undefined for negative values, which bytes above 127 have where char is signed,
  // hence the cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Dispatch stores header names in lower case, so the name may be given in any case. A missing
// header and an empty one look the same to the caller.
std::string Call::Header(std::string_view name) const {
  auto it = headers.find(Lower(std::string(name)));
  return it == headers.end() ? std::string() : it->second;
}

// Bytes that are not valid UTF-8 are replaced in the output; by default the JSON library would
// throw on them and the whole reply would be lost.
Reply Reply::Value(const Json& json) {
  Reply r;
  r.body = json.dump(-1, ' ', false, Json::error_handler_t::replace);
  return r;
}
Reply Reply::Raw(std::string text) {
  Reply r;
  r.body = std::move(text);
  return r;
}
// Keeps the default status of a Reply and puts the reason in "error"; Fail builds the same body
// and sets a status as well.
Reply Reply::Refuse(std::string_view text) { return Value(Json{{"error", std::string(text)}}); }
Reply Reply::Fail(int status, std::string_view text) {
  Reply r = Refuse(text);
  r.status = status;
  return r;
}

// The server is declared before the front that refers to it, so it is constructed first and
// destroyed last.
struct Service::Http {
  Routes server;
  Front front;
  explicit Http(const Options& options) : front(server, Limits(options)) {}
  // Install takes its keep-alive numbers from here too, so what the server announces matches what
  // the front applies.
  static FrontLimits Limits(const Options& options) {
    FrontLimits limits;
    limits.maxBodyBytes = options.maxBodyBytes;
    return limits;
  }
};

Service::Service(Options options) : options_(std::move(options)) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
  if (!IsLoopback(options_.host)) options_.standInProvider = false;
  // Seconds since 1970 with a fraction. Code here asks this member for the time rather than the
  // system clock, so replacing it moves days, expiries and waits together.
  now = [] {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
  };
  // Creates the data folder too, as the parent, which must exist before the database file is
  // opened in it.
  std::filesystem::create_directories(options_.dataDir / "photos");
  std::filesystem::create_directories(options_.dataDir / "outbox");
  db_ = std::make_unique<Database>((options_.dataDir / "corvane.db").string());
  CreateSchema();
  AddRoutes();
}

// Stops the front while the members that a running request uses still exist.
Service::~Service() { Stop(); }

void Service::CreateSchema() {
  // Runs at every start. IF NOT EXISTS leaves present tables and rows as they are, so a column
  // added to a CREATE TABLE here does not reach a database that already has the table. Upserts
  // elsewhere rely on the UNIQUE fingerprint and on the primary keys of user_games and
  // user_totals; without them their ON CONFLICT clauses are errors. The partial index allows one
  // challenge with zentrial = 1 per owner and game type, and any number of others.
  db_->Execute(R"sql(
    CREATE TABLE IF NOT EXISTS users (
      id INTEGER PRIMARY KEY,
      unique_id INTEGER NOT NULL UNIQUE,
      email TEXT NOT NULL UNIQUE COLLATE NOCASE,
      password_hash TEXT,
      reset_hash TEXT,
      reset_expires REAL DEFAULT 0,
      firstname TEXT DEFAULT '', lastname TEXT DEFAULT '',
      birthday TEXT DEFAULT '', gender TEXT DEFAULT '', country TEXT DEFAULT '',
      mobile_no TEXT DEFAULT '', description TEXT DEFAULT '0', purchased_from TEXT DEFAULT '0',
      photo TEXT DEFAULT '', facebook_id TEXT DEFAULT '', device_token TEXT DEFAULT '',
      device_type TEXT DEFAULT '', timezone_id TEXT DEFAULT '', account_type TEXT DEFAULT '0',
      is_firstlogin INTEGER DEFAULT 1,
      utc_offset INTEGER DEFAULT 0,
      created TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS users_facebook ON users(facebook_id);
    CREATE TABLE IF NOT EXISTS tokens (
      hash TEXT PRIMARY KEY,
      user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
      live INTEGER NOT NULL,
      created REAL NOT NULL);
    CREATE INDEX IF NOT EXISTS tokens_user ON tokens(user_id);
    CREATE TABLE IF NOT EXISTS email_codes (
      email TEXT PRIMARY KEY COLLATE NOCASE,
      code_hash TEXT NOT NULL,
      expires REAL NOT NULL,
      tries INTEGER NOT NULL DEFAULT 0,
      verified_until REAL NOT NULL DEFAULT 0);
    CREATE TABLE IF NOT EXISTS provider_tokens (
      hash TEXT PRIMARY KEY,
      provider_id TEXT NOT NULL,
      email TEXT NOT NULL DEFAULT '',
      expires REAL NOT NULL);
    CREATE TABLE IF NOT EXISTS exercises (
      id INTEGER PRIMARY KEY,
      user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
      game_id INTEGER NOT NULL,
      score INTEGER NOT NULL,
      duration REAL NOT NULL,
      game_type TEXT NOT NULL,
      challenge_code TEXT NOT NULL,
      created_local TEXT NOT NULL,
      day INTEGER NOT NULL,
      created_utc TEXT NOT NULL,
      baseline_level INTEGER NOT NULL DEFAULT 0,
      baseline_level_status INTEGER NOT NULL DEFAULT 0,
      win_status INTEGER,
      fingerprint TEXT NOT NULL UNIQUE);
    -- Boards read only these indexes, never the table.
    CREATE INDEX IF NOT EXISTS exercises_by_user ON exercises(user_id, day);
    CREATE INDEX IF NOT EXISTS exercises_by_day ON exercises(day, user_id, score, duration, created_utc);
    CREATE INDEX IF NOT EXISTS exercises_by_game ON exercises(game_id, day, user_id, score, duration, created_utc);
    CREATE TABLE IF NOT EXISTS user_games (
      user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
      game_id INTEGER NOT NULL,
      best_score INTEGER NOT NULL,
      best_time REAL NOT NULL,
      PRIMARY KEY (user_id, game_id));
    CREATE INDEX IF NOT EXISTS user_games_rank ON user_games(game_id, best_score);
    CREATE TABLE IF NOT EXISTS user_totals (
      user_id INTEGER PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
      score INTEGER NOT NULL,
      time REAL NOT NULL,
      count INTEGER NOT NULL,
      last_day INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS user_totals_rank ON user_totals(score, time);
    CREATE TABLE IF NOT EXISTS challenges (
      id INTEGER PRIMARY KEY,
      code TEXT NOT NULL UNIQUE,
      owner_user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
      name TEXT NOT NULL DEFAULT '',
      challenge_type TEXT NOT NULL DEFAULT '',
      game_type TEXT NOT NULL DEFAULT '',
      set_time TEXT NOT NULL DEFAULT '0',
      stepup_time TEXT NOT NULL DEFAULT '0',
      leaderboard_type TEXT NOT NULL DEFAULT '',
      premium_game_ids TEXT NOT NULL DEFAULT '',
      is_private TEXT NOT NULL DEFAULT '1',
      start TEXT NOT NULL DEFAULT '',
      end TEXT NOT NULL DEFAULT '',
      zentrial INTEGER NOT NULL DEFAULT 0,
      created TEXT NOT NULL);
    CREATE UNIQUE INDEX IF NOT EXISTS challenges_zentrial
      ON challenges(owner_user_id, game_type) WHERE zentrial = 1;
    CREATE TABLE IF NOT EXISTS challenge_members (
      challenge_id INTEGER NOT NULL REFERENCES challenges(id) ON DELETE CASCADE,
      user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
      joined TEXT NOT NULL,
      removed INTEGER NOT NULL DEFAULT 0,
      PRIMARY KEY (challenge_id, user_id));
    CREATE INDEX IF NOT EXISTS challenge_members_user ON challenge_members(user_id);
    CREATE TABLE IF NOT EXISTS events (
      kind TEXT NOT NULL,
      subject TEXT NOT NULL,
      at REAL NOT NULL);
    CREATE INDEX IF NOT EXISTS events_by_subject ON events(kind, subject, at);
    CREATE TABLE IF NOT EXISTS click_counts (
      user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
      item TEXT NOT NULL,
      count INTEGER NOT NULL,
      PRIMARY KEY (user_id, item));
  )sql");
  CreateHabitTables(*db_);
  CreateSinglePhoneTables(*db_);
  CreateChallengeColumns(*db_);
}

void Service::AddRoutes() {
  AddAccountRoutes(routes_, prefixRoutes_);
  AddScoreRoutes(routes_);
  AddLeaderboardRoutes(routes_);
  AddChallengeRoutes(routes_);
  AddSinglePhoneRoutes(routes_);
  AddHabitRoutes(routes_);
  AddGroupChallengeRoutes(routes_);
  AddMatchmakingRoutes(routes_);
  // Written as a lambda inside a member function, so it can read the private options.
  routes_[{"GET", "/get_assetbundle_version"}] = [](Service& s, const Call& call) {
    if (call.pathArgument != "android" && call.pathArgument != "ios")
      return Reply::Refuse("Unknown platform");
    Json reply;
    reply["ui_assetbundle_version"] = s.options_.uiBundleVersion;
    reply["game_assetbundle_version"] = s.options_.gameBundleVersion;
    reply["app_version"] = s.options_.appVersion;
    return Reply::Value(reply);
  };
  // The platform comes as the last path segment, so the route moves to the prefix table, whose key
  // is method, space and path. Copy it before the erase. The bare path without a platform then
  // finds no route.
  prefixRoutes_["GET /get_assetbundle_version"] = routes_[{"GET", "/get_assetbundle_version"}];
  routes_.erase({"GET", "/get_assetbundle_version"});
}

// Points at the lock of the API call that this thread is running, and is null at other times.
// Threads serve requests side by side, so each needs its own.
thread_local std::unique_lock<std::mutex>* Service::heldLock_ = nullptr;

Reply Service::Dispatch(const std::string& method, const std::string& path,
                        std::map<std::string, std::string> headers, std::string body, std::string client) {
  Call call;
  call.client = std::move(client);
  call.method = method;
  call.path = path;
  // If two names differ only in case, the one later in the map's order wins.
  for (auto& [name, value] : headers) call.headers[Lower(name)] = std::move(value);
  call.body = std::move(body);
  // Failures inside become a 500 reply with a general text; the details go to stderr alone.
  try {
    if (UnsafePath(call.path)) return Reply::Fail(400, "Bad path");
    if (call.body.size() > options_.maxBodyBytes) return Reply::Fail(413, "Body too large");
    // Answered before the lock is taken, so a probe does not wait for a slow API call.
    if (call.path == kProbePath) return Reply::Raw("");
    if (!call.path.starts_with(kApiPrefix) && !call.path.starts_with("/standin/")) return ServeFile(call);
    // API calls take turns on this mutex, which is what lets routes share one database connection
    // and plain counters.
    std::unique_lock lock(mutex_);
    heldLock_ = &lock;
    // Declared after the lock, so it is destroyed before it: cached statements are reset before
    // the lock object is gone. As a destructor it also runs when a route throws.
    struct Forget {
      Database& db;
      ~Forget() {
        db.ResetCached();
        heldLock_ = nullptr;
      }
    } forget{*db_};
    return call.path.starts_with("/standin/") ? StandInRoute(*this, call) : RouteApi(call);
  } catch (const DatabaseError& e) {
    std::fprintf(stderr, "corvane-service: %s %s: %s\n", method.c_str(), path.c_str(), e.what());
    return Reply::Fail(500, "Storage failure");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "corvane-service: %s %s: %s\n", method.c_str(), path.c_str(), e.what());
    return Reply::Fail(500, "Internal failure");
  }
}

Reply Service::RouteApi(const Call& incoming) {
  // A copy, because the path, its argument and the parsed body are filled in below for the route.
  Call call = incoming;
  call.path = call.path.substr(kApiPrefix.size());
  // Checked before the lookup, so without the right key known and unknown paths get the same
  // reply.
  if (call.Header("authorization") != options_.appKey) return Reply::Fail(401, "Unknown app key");

  auto exact = routes_.find({call.method, call.path});
  const Service::Route* route = exact == routes_.end() ? nullptr : &exact->second;
  if (!route) {
    std::size_t slash = call.path.rfind('/');
    // Only the last segment is split off, and an exact route wins over a prefix. "GET
    // /get_assetbundle_version/ios" looks up "GET /get_assetbundle_version" with "ios" as the
    // argument. A path with its sole slash at the front has no prefix to try.
    if (slash != std::string::npos && slash > 0) {
      auto prefixed = prefixRoutes_.find(call.method + " " + call.path.substr(0, slash));
      if (prefixed != prefixRoutes_.end()) {
        route = &prefixed->second;
        call.pathArgument = call.path.substr(slash + 1);
        call.path = call.path.substr(0, slash);
      }
    }
  }
  if (!route) return Reply::Fail(404, "Unknown operation");
  if (call.method == "POST") {
    if (call.body.empty()) return Reply::Fail(400, "A body is required");
    // The last argument turns exceptions off; bad input gives a discarded value, tested next. For
    // methods other than POST the json member stays as it was.
    call.json = Json::parse(call.body, nullptr, false);
    if (call.json.is_discarded()) return Reply::Fail(400, "Malformed JSON");
    // The routes look values up by key, which needs an object at the top.
    if (!call.json.is_object()) return Reply::Fail(400, "The body must be a JSON object");
    if (!TextsWithinBounds(call.json)) return Reply::Fail(413, "A value is too long");
  }
  return (*route)(*this, call);
}

Reply Service::ServeFile(const Call& call) {
  if (call.method != "GET" && call.method != "HEAD") return Reply::Fail(405, "Method not allowed");
  std::optional<std::filesystem::path> file;
  if (call.path.starts_with(kBundlePrefix) && !options_.bundlesDir.empty()) {
    // /AssetBundles/<version>/<platform>/<path>
    std::string rest = call.path.substr(kBundlePrefix.size());
    // When the first slash is missing, b takes over npos, so one test covers both. For
    // "12/Android/a/b", a is 2 and b is 10, which gives "12", "Android" and "a/b".
    std::size_t a = rest.find('/');
    std::size_t b = a == std::string::npos ? a : rest.find('/', a + 1);
    if (b == std::string::npos) return Reply::Fail(404, "Not found");
    std::string version = rest.substr(0, a), platform = rest.substr(a + 1, b - a - 1),
                path = rest.substr(b + 1);
    if (platform != "Android" && platform != "iOS") return Reply::Fail(404, "Not found");
    // A file kept for this version wins; otherwise the platform's common folder is tried, so the
    // version in the path need not have a folder of its own.
    if (!version.empty()) file = FileBelow(options_.bundlesDir, version + "/" + platform + "/" + path);
    if (!file) file = FileBelow(options_.bundlesDir, platform + "/" + path);
  } else if (call.path.starts_with(options_.photoPrefix + "/")) {
    std::string name = call.path.substr(options_.photoPrefix.size() + 1);
    if (name.find('/') != std::string::npos || !name.ends_with(".png")) return Reply::Fail(404, "Not found");
    // The same folder from which the statistics replies read their photos.
    file = FileBelow(options_.dataDir / "photos", name);
  } else if (call.path.starts_with(kVideoPrefix)) {
    std::string name = call.path.substr(kVideoPrefix.size());
    if (name.empty() || name.find('/') != std::string::npos) return Reply::Fail(404, "Not found");
    // A file in the video folder wins over a drawn clip of the same name.
    if (!options_.videosDir.empty()) file = FileBelow(options_.videosDir, name);
    if (!file) {
      std::optional<Media> made = DrawnVideo(name);
      if (!made) return Reply::Fail(404, "Not found");
      Reply r;
      r.body = std::move(made->bytes);
      r.contentType = made->contentType;
      return r;
    }
  } else if (call.path == kOutboxPath && IsLoopback(options_.host)) {
    Reply r;
    r.contentType = "text/plain; charset=utf-8";
    std::vector<std::filesystem::path> mails;
    for (const auto& entry : std::filesystem::directory_iterator(options_.dataDir / "outbox"))
      mails.push_back(entry.path());
    // Sorting through reverse iterators puts the largest name first. Names begin with the time in
    // milliseconds, so that is the newest mail; at most 20 are shown.
    std::sort(mails.rbegin(), mails.rend());
    for (std::size_t i = 0; i < mails.size() && i < 20; ++i) {
      std::ifstream in(mails[i]);
      r.body += std::string(std::istreambuf_iterator<char>(in), {}) + "\n----\n";
    }
    return r;
  } else {
    return Reply::Fail(404, "Not found");
  }
  if (!file) return Reply::Fail(404, "Not found");
  Reply r;
  // Only the path is passed on; Answer reads the content.
  r.file = *file;
  r.contentType = ContentType(*file);
  return r;
}

std::size_t Service::DrawnVideoBytes() {
  std::lock_guard lock(videoMutex_);
  return videoBytes_;
}

// Keeps drawn clips in a list with the latest used in front. A hit moves to the front and is
// returned as a copy, made while the lock is held; a name that MakeVideoFile does not know is not
// remembered.
std::optional<Media> Service::DrawnVideo(const std::string& name) {
  {
    std::lock_guard lock(videoMutex_);
    for (auto it = videos_.begin(); it != videos_.end(); ++it)
      if (it->first == name) {
        // splice relinks the node without copying it, so the iterator is still valid on the next
        // line.
        videos_.splice(videos_.begin(), videos_, it);
        return it->second;
      }
  }
  // Drawn outside every lock: a clip takes a while, and other requests need not wait for it.
  std::optional<Media> made = MakeVideoFile(name);
  if (!made) return std::nullopt;
  std::lock_guard lock(videoMutex_);
  // Two requests may have drawn the same name at once, since no lock was held. The second must not
  // be added, or its bytes would be counted twice.
  if (std::none_of(videos_.begin(), videos_.end(), [&](const auto& entry) { return entry.first == name; })) {
    videos_.emplace_front(name, *made);
    videoBytes_ += made->bytes.size();
    // Drops the clips unused for longest. The newest always stays, even if it alone is over the
    // limit.
    while (videoBytes_ > kVideoCacheBytes && videos_.size() > 1) {
      videoBytes_ -= videos_.back().second.bytes.size();
      videos_.pop_back();
    }
  }
  return made;
}

std::optional<Session> Service::Authenticate(const Call& call, Reply& refusal) {
  std::string token;
  // The first non-empty token counts: body fields in this order, then the path argument, then the
  // header.
  for (const char* key : {"access_token", "AccessToken", "owner_access_token"})
    if (auto text = input::Text(call.json, key); text && !text->empty()) {
      token = *text;
      break;
    }
  if (token.empty()) token = call.pathArgument;
  if (token.empty()) token = call.Header("x-access-token");
  if (token.empty()) {
    refusal = Reply::Refuse(texts::kInvalidToken);
    return std::nullopt;
  }
  // The table holds hashes, so the token is hashed the same way to find its row. The join also
  // gives nothing when the user no longer exists.
  Statement q(*db_,
              "SELECT t.user_id, t.live, u.unique_id FROM tokens t JOIN users u ON u.id = t.user_id "
              "WHERE t.hash = ?");
  q.BindAll(HashSecret(token));
  if (!q.Step()) {
    refusal = Reply::Refuse(texts::kInvalidToken);
    return std::nullopt;
  }
  if (q.Int(1) == 0) {
    // A token replaced by a sign-in elsewhere: the app signs this phone out.
    refusal = Reply::Refuse(texts::kInUseElsewhere);
    return std::nullopt;
  }
  return Session{q.Int(0), q.Int(2)};
}

void Service::SendMail(const std::string& to, const std::string& subject, const std::string& text) {
  double t = now();
  // The counter tells apart mails of the same millisecond, as in "1700000000123-0007.txt", and
  // keeps them in order when names are sorted.
  std::string name = fmt::format("{:.0f}-{:04d}.txt", t * 1000, ++mailCount_);
  // The recipient must stay on the first line, where LatestMail looks for it. HeaderText keeps a
  // line break in the address or subject from starting a header of its own.
  std::string mail = fmt::format("To: {}\nSubject: {}\nDate: {}\n\n{}\n", HeaderText(to), HeaderText(subject),
                                 NowUtcText(), text);
  std::ofstream(options_.dataDir / "outbox" / name) << mail;
  if (options_.printMail) std::cout << "\n=== mail ===\n" << mail << "============\n" << std::flush;
}

std::string Service::LatestMail(std::string_view to) const {
  std::vector<std::filesystem::path> mails;
  for (const auto& entry : std::filesystem::directory_iterator(options_.dataDir / "outbox"))
    mails.push_back(entry.path());
  // Newest first, so the first match is the latest mail. With no match the result is empty.
  std::sort(mails.rbegin(), mails.rend());
  for (const auto& path : mails) {
    std::ifstream in(path);
    std::string mail(std::istreambuf_iterator<char>(in), {});
    // Addresses are compared without regard to case, as accounts are.
    if (Lower(mail.substr(0, mail.find('\n'))) == "to: " + Lower(std::string(to))) return mail;
  }
  return {};
}

std::string Service::RandomToken(int bytes) const {
  std::vector<unsigned char> raw(static_cast<std::size_t>(bytes));
  randombytes_buf(raw.data(), raw.size());
  // Two digits per byte and one place for the NUL that libsodium writes, removed below: 16 bytes
  // give 32 characters.
  std::string hex(raw.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
  hex.pop_back();
  return hex;
}

// An unsalted hash of 32 bytes as 64 hex digits. The same input always gives the same text, so it
// can serve as a lookup key for tokens and as the fingerprint of a run. Changing it would orphan
// stored tokens and let old runs be stored again. Passwords go through HashPassword instead.
std::string Service::HashSecret(std::string_view secret) {
  unsigned char digest[32];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(secret.data()),
                     secret.size(), nullptr, 0);
  char hex[65];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

namespace {
/// Each hash takes tens of megabytes for a tenth of a second: only a few run at once, whatever the number
/// of requests that need one.
std::counting_semaphore<> hashing(4);
// Waits for a free place when made and gives it back when destroyed, also when hashing throws.
struct HashingTurn {
  HashingTurn() { hashing.acquire(); }
  ~HashingTurn() { hashing.release(); }
};
}  // namespace

std::string Service::HashPassword(std::string_view password) const {
  HashingTurn turn;
  // The text holds the salt and the cost settings along with the hash, so VerifyPassword needs no
  // options, and hashes made at another cost still verify.
  char hash[crypto_pwhash_STRBYTES];
  auto ops = options_.fastPasswordHashing ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
  auto mem = options_.fastPasswordHashing ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
  if (crypto_pwhash_str(hash, password.data(), password.size(), ops, mem) != 0)
    throw std::runtime_error("password hashing ran out of memory");
  return hash;
}

bool Service::VerifyPassword(const std::string& hash, std::string_view password) {
  // An account without a password matches none, and is answered without waiting for a hashing
  // turn.
  if (hash.empty()) return false;
  HashingTurn turn;
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// Returns the seconds still to wait, 0 meaning go ahead. Events inside the window are counted, and
// the wait doubles with each one from the free count on: with 3 free and a first wait of 10, three
// events give 10 seconds, four give 20 and five give 40, up to the window itself.
double Service::WaitBeforeTry(std::string_view kind, const std::string& key, int free, double window,
                              double firstWait) {
  Statement q(*db_, "SELECT COUNT(*), MAX(at) FROM events WHERE kind = ? AND subject = ? AND at > ?");
  q.BindAll(kind, key, now() - window);
  q.Step();
  const std::int64_t failures = q.Int(0);
  if (failures < free) return 0;
  const double wait = std::min(
      window, firstWait * std::pow(2.0, static_cast<double>(std::min<std::int64_t>(failures - free, 30))));
  // The wait runs from the newest event, so time already passed is taken off.
  return std::max(0.0, q.Real(1) + wait - now());
}

int Service::RecentEvents(std::string_view kind, const std::string& key, double window) {
  Statement q(*db_, "SELECT COUNT(*) FROM events WHERE kind = ? AND subject = ? AND at > ?");
  q.BindAll(kind, key, now() - window);
  q.Step();
  return static_cast<int>(q.Int(0));
}

// The returned id is the row's implicit rowid, which ForgetEvent takes to undo this one event. Old
// rows are removed on every 256th call rather than each time.
std::int64_t Service::NoteEvent(std::string_view kind, const std::string& key) {
  Statement(*db_, "INSERT INTO events (kind, subject, at) VALUES (?, ?, ?)").BindAll(kind, key, now()).Run();
  const std::int64_t id = db_->LastInsertId();
  // No window is longer than a day.
  if (++eventsNoted_ % 256 == 0)
    Statement(*db_, "DELETE FROM events WHERE at < ?").BindAll(now() - 86400).Run();
  return id;
}

void Service::ForgetEvent(std::int64_t id) {
  Statement(*db_, "DELETE FROM events WHERE rowid = ?").BindAll(id).Run();
}

// The next WaitBeforeTry for this kind and key then counts from zero.
void Service::ForgetEvents(std::string_view kind, const std::string& key) {
  Statement(*db_, "DELETE FROM events WHERE kind = ? AND subject = ?").BindAll(kind, key).Run();
}

// Follows the now member and gives the same "YYYY-MM-DD HH:MM:SS" layout as created_utc.
std::string Service::NowUtcText() const {
  auto t = static_cast<std::time_t>(now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

// ---- HTTP ----------------------------------------------------------------------------------------------

namespace {
void Answer(Service& service, const httplib::Request& req, httplib::Response& res) {
  std::map<std::string, std::string> headers;
  // The two names skipped are added by the HTTP library rather than sent by the client; the
  // address goes to Dispatch as its own argument. Of a repeated header the last value stays.
  for (const auto& [name, value] : req.headers)
    if (name != "REMOTE_ADDR" && name != "REMOTE_PORT") headers[name] = value;
  Reply reply = service.Dispatch(req.method, req.path, std::move(headers), req.body, req.remote_addr);
  res.status = reply.status;
  if (!reply.file.empty()) {
    // Read whole: the files are bundles and clips of a few megabytes, and few are read at once.
    std::ifstream in(reply.file, std::ios::binary);
    res.set_content(std::string(std::istreambuf_iterator<char>(in), {}), reply.contentType);
  } else {
    res.set_content(reply.body, reply.contentType);
  }
}
}  // namespace

void Service::Install() {
  // BindAnyPort and Serve both call this, and a second run must not replace a server in use.
  if (http_) return;
  http_ = std::make_unique<Http>(options_);
  auto& server = http_->server;
  // The library refuses larger bodies itself; Dispatch checks again for callers that do not come
  // through HTTP.
  server.set_payload_max_length(options_.maxBodyBytes);
  // What the replies' Keep-Alive header announces: the front's own limits.
  const FrontLimits limits = Http::Limits(options_);
  server.set_keep_alive_max_count(static_cast<std::size_t>(limits.requestsPerConnection));
  server.set_keep_alive_timeout(static_cast<time_t>(limits.idleSeconds));
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { Answer(*this, req, res); };
  // Each pattern takes every path, because the choice of route is made in Dispatch and RouteApi.
  server.Get(".*", handler);
  server.Post(".*", handler);
  server.Put(".*", handler);
  server.Delete(".*", handler);
  // Catches what is thrown outside Dispatch's own try block, such as while Answer reads a file.
  server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    res.status = 500;
    res.set_content(R"({"error":"Internal failure"})", "application/json");
  });
}

int Service::BindAnyPort() {
  Install();
  int port = http_->front.BindAnyPort(options_.host);
  // The port picked replaces the one in the options, so later readers see the real number. Call
  // ServeBound afterwards to run on it.
  if (port > 0) options_.port = port;
  return port;
}

// False when nothing has been installed yet, so BindAnyPort must come first.
bool Service::ServeBound() { return http_ && http_->front.Run(); }

bool Service::Serve() {
  Install();
  // A failed bind ends here with false, and the front is not run.
  return http_->front.Bind(options_.host, options_.port) && http_->front.Run();
}

void Service::Stop() {
  // Does nothing before Install; the destructor calls it as well, so it may run more than once.
  if (http_) http_->front.Stop();
}

bool Service::Running() const { return http_ && http_->front.Running(); }

}  // namespace corvane::service
