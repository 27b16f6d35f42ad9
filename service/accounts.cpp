// Accounts: sign-up with a one-time code, sign-in, the user record, passwords, photos and the small
// profile requests.

#include "service.h"

#include <fmt/format.h>
#include <sodium.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace corvane::service {
namespace {

using input::Field;
using input::ValidEmail;

constexpr double kCodeLifeSeconds = 10 * 60;
constexpr int kCodeTries = 5;
constexpr double kVerifiedForSeconds = 60 * 60;
constexpr double kResetLifeSeconds = 60 * 60;
constexpr double kProviderTokenLifeSeconds = 10 * 60;
constexpr std::size_t kMinPasswordLength = 6;
// Hashing reads the whole password: longer ones only cost the service time.
constexpr std::size_t kMaxPasswordLength = 256;
constexpr std::size_t kMaxFieldLength = 256;
constexpr std::size_t kMaxPhotoBytes = 4 * 1024 * 1024;
constexpr std::string_view kBadCredentials = "Invalid email or password";
constexpr std::string_view kTooManySignIns =
    "Too many failed sign-ins: please wait a few minutes and try again";
// Sign-in failures: five of an address, or twenty of a client, within a quarter of an hour are free; each
// further one doubles the wait before the next try, from half a minute to the quarter hour.
constexpr std::string_view kSignInFailure = "sign-in", kClientSignInFailure = "client sign-in";
constexpr int kFreeSignInFailures = 5, kFreeClientSignInFailures = 20;
constexpr double kSignInWindow = 15 * 60, kFirstSignInWait = 30;
// Mails to one address (codes, temporary passwords): five an hour.
constexpr std::string_view kMailSent = "mail";
constexpr int kMailsPerWindow = 5;
constexpr double kMailWindow = 60 * 60;
constexpr std::string_view kTooManyMails = "Too many mails to this address: please try again in an hour";
// Wrong one-time codes of an address, whichever code they were meant for: ten a day.
constexpr std::string_view kCodeFailure = "code";
constexpr int kCodeFailuresPerDay = 10;
constexpr std::string_view kStandInLabel = "Stand-in sign-in provider for local development: proves nothing";

std::string LowerText(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

/// Issues a new token: the one live token of the account. Earlier tokens now answer that the account
/// is in use elsewhere.
std::string IssueToken(Service& s, std::int64_t userId) {
  std::string token = s.RandomToken(32);
  Statement(s.Db(), "UPDATE tokens SET live = 0 WHERE user_id = ?").BindAll(userId).Run();
  Statement(s.Db(), "INSERT INTO tokens (hash, user_id, live, created) VALUES (?, ?, 1, ?)")
      .BindAll(Service::HashSecret(token), userId, s.now())
      .Run();
  return token;
}

Reply TokenReply(const std::string& token) { return Reply::Value(Json{{"access_token", token}}); }

std::int64_t NewUniqueId(Service& s) {
  for (;;) {
    // A positive 31-bit number, so that every client reads it as a 32-bit integer.
    auto id = static_cast<std::int64_t>(randombytes_uniform(2'000'000'000u)) + 100'000;
    Statement q(s.Db(), "SELECT 1 FROM users WHERE unique_id = ?");
    q.BindAll(id);
    if (!q.Step()) return id;
  }
}

/// The profile fields that sign-up and update may set, with their keys.
constexpr const char* kProfileFields[] = {"firstname", "lastname",     "birthday",    "gender",
                                          "country",   "mobile_no",    "description", "purchased_from",
                                          "photo",     "device_token", "device_type", "timezone_id"};

bool IsPlaceholder(std::string_view key, const Json& value) {
  // A profile update sends these in place of values it does not know; they must not overwrite.
  if (value.is_null()) return true;
  if (key == "photo" && value == "photo") return true;
  return false;
}

Reply CheckProfile(const Json& body) {
  for (const char* key : kProfileFields) {
    auto it = body.find(key);
    if (it == body.end() || it->is_null()) continue;
    if (!it->is_string()) return Reply::Fail(400, fmt::format("\"{}\" must be a text", key));
    const std::string& text = it->get_ref<const std::string&>();
    const std::string_view name = key;
    // The photo may come as the picture itself, in Base64, from a provider's sign-up.
    if (text.size() > (name == "photo" ? kMaxPhotoBytes / 3 * 4 + 4 : kMaxFieldLength))
      return Reply::Refuse(fmt::format("\"{}\" is too long", key));
    if ((name == "firstname" || name == "lastname") && input::Characters(text) > input::kMaxNameLength)
      return Reply::Refuse(fmt::format("The name can have at most {} characters", input::kMaxNameLength));
    // Every board and record reads the birthday as a date: one that is none would fail them all.
    if (name == "birthday" && !text.empty() && !days::FromText(text))
      return Reply::Refuse("The birthday must be a date");
  }
  return Reply::Raw("");
}

void WriteProfile(Service& s, std::int64_t userId, const Json& body) {
  for (const char* key : kProfileFields) {
    auto it = body.find(key);
    if (it == body.end() || IsPlaceholder(key, *it) || !it->is_string()) continue;
    // The column name comes from the fixed list above, never from the request.
    Statement(s.Db(), fmt::format("UPDATE users SET {} = ? WHERE id = ?", key))
        .BindAll(it->get<std::string>(), userId)
        .Run();
  }
}

}  // namespace

/// The user record, every scalar a text, in the order the app's shape lists them.
Json UserRecord(Service& s, std::int64_t userId) {
  Statement q(
      s.Db(),
      "SELECT email, firstname, lastname, birthday, gender, country, mobile_no, description, purchased_from,"
      " photo, id, facebook_id, device_token, device_type, is_firstlogin, timezone_id, created, unique_id,"
      " account_type FROM users WHERE id = ?");
  q.BindAll(userId);
  if (!q.Step()) return nullptr;
  Json u;
  u["email"] = q.Text(0);
  u["password"] = nullptr;
  u["firstname"] = q.Text(1);
  u["lastname"] = q.Text(2);
  u["birthday"] = q.Text(3);
  u["gender"] = q.Text(4);
  u["country"] = q.Text(5);
  u["mobile_no"] = q.Text(6);
  u["description"] = q.Text(7).empty() ? "0" : q.Text(7);
  u["purchased_from"] = q.Text(8).empty() ? "0" : q.Text(8);
  u["photo"] = q.Text(9);
  u["id"] = std::to_string(q.Int(10));
  u["access_token"] = nullptr;
  u["age"] = std::to_string(
      std::max(days::AgeOn(q.Text(3), static_cast<std::int64_t>(std::floor(s.now() / 86400))), 0));
  u["facebook_id"] = q.Text(11);
  u["facebook_token"] = nullptr;
  u["device_token"] = q.Text(12);
  u["device_type"] = q.Text(13);
  u["is_firstlogin"] = std::to_string(q.Int(14));
  u["timezone_id"] = q.Text(15);
  u["created"] = q.Text(16);
  u["user_uniqueid"] = std::to_string(q.Int(17));
  u["account_type"] = q.Text(18);
  return u;
}

namespace {

/// The provider account that a stand-in provider token proves, or nothing.
std::optional<std::pair<std::string, std::string>> ProvenProviderAccount(Service& s,
                                                                         const std::string& token) {
  if (token.empty() || !s.GetOptions().standInProvider) return std::nullopt;
  Statement q(s.Db(), "SELECT provider_id, email FROM provider_tokens WHERE hash = ? AND expires > ?");
  q.BindAll(Service::HashSecret(token), s.now());
  if (!q.Step()) return std::nullopt;
  return std::pair{q.Text(0), q.Text(1)};
}

Reply Register(Service& s, const Call& call) {
  const Json& b = call.json;
  if (Reply bad = CheckProfile(b); !bad.body.empty()) return bad;
  std::string email = LowerText(Field(b, "email"));
  std::string accountType = Field(b, "account_type");
  if (accountType.empty()) accountType = "0";
  std::string facebookId = Field(b, "facebook_id");
  std::string passwordHash;
  if (accountType != "0") {
    // A Facebook or Apple account proves itself with the provider's token; the token is not kept. Its
    // address is the one the provider confirmed: an address the provider did not confirm would let
    // anyone claim another's. Apple may keep the address to itself: the account is then known by its
    // provider id alone.
    auto proven =
        ProvenProviderAccount(s, call.Header("x-provider-token").empty() ? Field(b, "facebook_token")
                                                                         : call.Header("x-provider-token"));
    if (!proven || proven->first != facebookId)
      return Reply::Refuse("The sign-in provider did not confirm you");
    email = LowerText(proven->second);
    if (email.empty() && facebookId.size() <= kMaxFieldLength &&
        ValidEmail(LowerText(facebookId) + "@x.invalid"))
      email = LowerText(facebookId) + (accountType == "2" ? "@apple.invalid" : "@facebook.invalid");
  }
  if (!ValidEmail(email)) return Reply::Refuse("Please enter a valid e-mail address");
  {
    Statement q(s.Db(), "SELECT 1 FROM users WHERE email = ?");
    q.BindAll(email);
    if (q.Step()) return Reply::Refuse("The email has already been taken.");
  }
  if (accountType == "0") {
    // An e-mail account needs an address proved by its one-time code, and a password.
    {
      Statement q(s.Db(), "SELECT verified_until FROM email_codes WHERE email = ?");
      q.BindAll(email);
      if (!q.Step() || q.Real(0) < s.now()) return Reply::Refuse("Please verify your e-mail address first");
    }
    std::string password = Field(b, "password");
    if (password.size() < kMinPasswordLength)
      return Reply::Refuse(fmt::format("The password must be at least {} characters", kMinPasswordLength));
    if (password.size() > kMaxPasswordLength) return Reply::Refuse("The password is too long");
    passwordHash = s.Unlocked([&] { return s.HashPassword(password); });
    // The address may have been taken while the password was hashed.
    Statement again(s.Db(), "SELECT 1 FROM users WHERE email = ?");
    again.BindAll(email);
    if (again.Step()) return Reply::Refuse("The email has already been taken.");
  }
  Database::Transaction tx(s.Db());
  Statement(s.Db(),
            "INSERT INTO users (unique_id, email, password_hash, facebook_id, account_type, created)"
            " VALUES (?, ?, ?, ?, ?, ?)")
      .BindAll(NewUniqueId(s), email, passwordHash, accountType == "0" ? std::string() : facebookId,
               accountType, s.NowUtcText())
      .Run();
  std::int64_t userId = s.Db().LastInsertId();
  WriteProfile(s, userId, b);
  Statement(s.Db(), "DELETE FROM email_codes WHERE email = ?").BindAll(email).Run();
  std::string token = IssueToken(s, userId);
  tx.Commit();
  return TokenReply(token);
}

Reply Login(Service& s, const Call& call) {
  const Json& b = call.json;
  if (b.contains("facebook_id")) {
    // Facebook and Apple: the provider's token, in a header, proves the id.
    std::string facebookId = Field(b, "facebook_id");
    auto proven = ProvenProviderAccount(s, call.Header("x-provider-token"));
    if (facebookId.empty() || !proven || proven->first != facebookId)
      return Reply::Refuse("The sign-in provider did not confirm you");
    // Only what the provider confirmed finds the account: its id, else the address it confirmed. The
    // address in the body is the app's copy and proves nothing.
    const std::string confirmed = LowerText(proven->second);
    Statement q(s.Db(),
                "SELECT id FROM users WHERE facebook_id = ? OR (? <> '' AND email = ?) ORDER BY "
                "facebook_id = ? DESC LIMIT 1");
    q.BindAll(facebookId, confirmed, confirmed, facebookId);
    if (!q.Step()) return Reply::Refuse("User not found");
    std::int64_t userId = q.Int(0);
    Database::Transaction tx(s.Db());
    Statement(s.Db(), "UPDATE users SET facebook_id = ?, device_token = ?, device_type = ? WHERE id = ?")
        .BindAll(facebookId, Field(b, "device_token"), Field(b, "device_type"), userId)
        .Run();
    std::string token = IssueToken(s, userId);
    tx.Commit();
    return TokenReply(token);
  }
  std::string email = LowerText(Field(b, "email"));
  std::string password = Field(b, "password");
  // Failures slow down the next try of the address, and of the client whatever address it tries, before
  // any password is hashed: guessing costs the guesser time, and the service nothing.
  if (s.WaitBeforeTry(kSignInFailure, email, kFreeSignInFailures, kSignInWindow, kFirstSignInWait) > 0 ||
      (!call.client.empty() && s.WaitBeforeTry(kClientSignInFailure, call.client, kFreeClientSignInFailures,
                                               kSignInWindow, kFirstSignInWait) > 0))
    return Reply::Refuse(kTooManySignIns);
  // A try counts as failed from the start, until it succeeds: tries in flight at once are counted too.
  s.NoteEvent(kSignInFailure, email);
  const std::int64_t clientTry = call.client.empty() ? 0 : s.NoteEvent(kClientSignInFailure, call.client);
  struct Stored {
    std::int64_t userId = 0;
    std::string hash, resetHash;
    double resetExpires = 0;
  };
  auto read = [&]() -> std::optional<Stored> {
    Statement q(s.Db(), "SELECT id, password_hash, reset_hash, reset_expires FROM users WHERE email = ?");
    q.BindAll(email);
    if (!q.Step()) return std::nullopt;
    return Stored{q.Int(0), q.Text(1), q.Text(2), q.Real(3)};
  };
  std::optional<Stored> stored = read();
  if (!stored || password.size() > kMaxPasswordLength) return Reply::Refuse(kBadCredentials);
  // The hashes are checked without the service's lock; what they were checked against must still hold.
  const bool resetLive = stored->resetExpires >= s.now();
  enum class Match { None, Password, Reset };
  const Match match = s.Unlocked([&] {
    if (Service::VerifyPassword(stored->hash, password)) return Match::Password;
    if (resetLive && Service::VerifyPassword(stored->resetHash, password)) return Match::Reset;
    return Match::None;
  });
  std::optional<Stored> now = read();
  if (match == Match::None || !now || now->userId != stored->userId || now->hash != stored->hash ||
      now->resetHash != stored->resetHash)
    return Reply::Refuse(kBadCredentials);
  const std::int64_t userId = stored->userId;
  s.ForgetEvents(kSignInFailure, email);
  if (clientTry) s.ForgetEvent(clientTry);
  Database::Transaction tx(s.Db());
  // A temporary password from a reset mail works once, within its hour, and becomes the password.
  if (match == Match::Reset)
    Statement(
        s.Db(),
        "UPDATE users SET password_hash = reset_hash, reset_hash = NULL, reset_expires = 0 WHERE id = ?")
        .BindAll(userId)
        .Run();
  Statement(s.Db(), "UPDATE users SET device_token = ?, device_type = ? WHERE id = ?")
      .BindAll(Field(b, "device_token"), Field(b, "device_type"), userId)
      .Run();
  std::string token = IssueToken(s, userId);
  tx.Commit();
  return TokenReply(token);
}

Reply CheckFacebook(Service& s, const Call& call) {
  // Apple may send no e-mail address, so either the id or the address finds the account.
  std::string id = Field(call.json, "facebook_id"), email = LowerText(Field(call.json, "email"));
  Statement q(s.Db(), "SELECT 1 FROM users WHERE (? <> '' AND facebook_id = ?) OR (? <> '' AND email = ?)");
  q.BindAll(id, id, email, email);
  return q.Step() ? Reply::True() : Reply::False();
}

Reply UserWithToken(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  Json user = UserRecord(s, session->userId);
  // The first look at the record after sign-up says so; later ones do not.
  Statement(s.Db(), "UPDATE users SET is_firstlogin = 0 WHERE id = ?").BindAll(session->userId).Run();
  return Reply::Value(user);
}

Reply UpdateUser(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  if (Reply bad = CheckProfile(call.json); !bad.body.empty()) return bad;
  // The e-mail address names the account and the password has its own operation: neither changes here.
  WriteProfile(s, session->userId, call.json);
  return Reply::True();
}

Reply Logout(Service& s, const Call& call) {
  // Always true: after an account deletion the token is already gone.
  if (auto token = input::Text(call.json, "access_token"))
    Statement(s.Db(), "DELETE FROM tokens WHERE hash = ?").BindAll(Service::HashSecret(*token)).Run();
  return Reply::True();
}

Reply ForgotPassword(Service& s, const Call& call) {
  std::string email = LowerText(Field(call.json, "email"));
  {
    Statement q(s.Db(), "SELECT account_type FROM users WHERE email = ?");
    q.BindAll(email);
    if (!q.Step() || q.Text(0) != "0") return Reply::False();
  }
  if (s.RecentEvents(kMailSent, email, kMailWindow) >= kMailsPerWindow) return Reply::Refuse(kTooManyMails);
  std::string temporary = s.RandomToken(5);
  std::string hash = s.Unlocked([&] { return s.HashPassword(temporary); });
  Statement(s.Db(),
            "UPDATE users SET reset_hash = ?, reset_expires = ? WHERE email = ? AND account_type = '0'")
      .BindAll(hash, s.now() + kResetLifeSeconds, email)
      .Run();
  if (s.Db().Changes() == 0) return Reply::False();
  s.NoteEvent(kMailSent, email);
  s.SendMail(
      email, "Your temporary Corvane password",
      fmt::format("Sign in within the hour with this temporary password:\n\n    {}\n\nIt then becomes your "
                  "password; change it in your profile. Your old password works until then.",
                  temporary));
  return Reply::True();
}

Reply ChangePassword(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  std::string current = Field(call.json, "current_password"), next = Field(call.json, "new_password");
  std::string stored;
  {
    Statement q(s.Db(), "SELECT password_hash FROM users WHERE id = ?");
    q.BindAll(session->userId);
    if (!q.Step()) return Reply::False();
    stored = q.Text(0);
  }
  if (next.size() < kMinPasswordLength || next.size() > kMaxPasswordLength ||
      current.size() > kMaxPasswordLength)
    return Reply::False();
  // The app asks for no current password (the token authorises the change); one that is sent must match.
  std::optional<std::string> hash = s.Unlocked([&]() -> std::optional<std::string> {
    if (!current.empty() && !Service::VerifyPassword(stored, current)) return std::nullopt;
    return s.HashPassword(next);
  });
  if (!hash) return Reply::False();
  // Changed only if nobody changed it meanwhile.
  Statement(s.Db(),
            "UPDATE users SET password_hash = ?, reset_hash = NULL, reset_expires = 0 WHERE id = ? AND "
            "coalesce(password_hash, '') = ?")
      .BindAll(*hash, session->userId, stored)
      .Run();
  return s.Db().Changes() > 0 ? Reply::True() : Reply::False();
}

Reply CheckEmail(Service& s, const Call& call) {
  Statement q(s.Db(), "SELECT 1 FROM users WHERE email = ?");
  q.BindAll(LowerText(Field(call.json, "email")));
  return q.Step() ? Reply::True() : Reply::False();
}

Reply SendEmailCode(Service& s, const Call& call) {
  std::string email = LowerText(Field(call.json, "email"));
  if (!ValidEmail(email)) return Reply::Refuse("Please enter a valid e-mail address");
  if (s.RecentEvents(kMailSent, email, kMailWindow) >= kMailsPerWindow) return Reply::Refuse(kTooManyMails);
  std::string code = fmt::format("{:04d}", randombytes_uniform(10'000));
  Statement(
      s.Db(),
      "INSERT INTO email_codes (email, code_hash, expires, tries, verified_until) VALUES (?, ?, ?, 0, 0)"
      " ON CONFLICT(email) DO UPDATE SET code_hash = excluded.code_hash, expires = excluded.expires,"
      " tries = 0, verified_until = 0")
      .BindAll(email, Service::HashSecret(email + ":" + code), s.now() + kCodeLifeSeconds)
      .Run();
  s.NoteEvent(kMailSent, email);
  s.SendMail(
      email, "Your Corvane code",
      fmt::format("Your one-time code is {}\n\nIt is good for 10 minutes and {} tries.", code, kCodeTries));
  return Reply::True();
}

Reply VerifyEmailCode(Service& s, const Call& call) {
  std::string email = LowerText(Field(call.json, "email")), code = Field(call.json, "otp");
  Statement q(s.Db(), "SELECT code_hash, expires, tries FROM email_codes WHERE email = ?");
  q.BindAll(email);
  if (!q.Step()) return Reply::False();
  // A new code gives new tries of that code, but not of the address: its wrong codes count for a day.
  if (s.RecentEvents(kCodeFailure, email, 86400) >= kCodeFailuresPerDay)
    return Reply::Refuse("Too many wrong codes for this address: please try again tomorrow");
  if (q.Int(2) >= kCodeTries) return Reply::Refuse("Too many tries: please ask for a new code");
  if (q.Real(1) < s.now()) return Reply::Refuse("The code has expired: please ask for a new code");
  bool match = !code.empty() && q.Text(0) == Service::HashSecret(email + ":" + code);
  q.Reset();
  if (!match) {
    Statement(s.Db(), "UPDATE email_codes SET tries = tries + 1 WHERE email = ?").BindAll(email).Run();
    s.NoteEvent(kCodeFailure, email);
    return Reply::False();
  }
  Statement(s.Db(), "UPDATE email_codes SET verified_until = ?, expires = 0, tries = ? WHERE email = ?")
      .BindAll(s.now() + kVerifiedForSeconds, kCodeTries, email)
      .Run();
  return Reply::True();
}

Reply DeleteAccount(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  Statement(s.Db(), "DELETE FROM users WHERE id = ?").BindAll(session->userId).Run();
  std::error_code ignored;
  std::filesystem::remove(s.GetOptions().dataDir / "photos" / fmt::format("{}.png", session->uniqueId),
                          ignored);
  return Reply::True();
}

Reply UploadPhoto(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto data = input::Text(call.json, "image_data");
  if (!data || data->empty()) return Reply::Refuse("No picture");
  std::string png(data->size(), '\0');
  std::size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(png.data()), png.size(), data->c_str(), data->size(),
                        "\r\n ", &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
    return Reply::Refuse("The picture is not Base64");
  png.resize(length);
  static const std::string kPngSignature = "\x89PNG\r\n\x1a\n";
  if (!png.starts_with(kPngSignature)) return Reply::Refuse("The picture is not a PNG image");
  if (png.size() > kMaxPhotoBytes) return Reply::Refuse("The picture is too large");
  auto folder = s.GetOptions().dataDir / "photos";
  auto file = folder / fmt::format("{}.png", session->uniqueId);
  auto temporary = folder / fmt::format(".{}.png.part", session->uniqueId);
  {
    std::ofstream out(temporary, std::ios::binary);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    if (!out.flush()) return Reply::Fail(500, "The picture could not be stored");
  }
  std::filesystem::rename(temporary, file);
  Statement(s.Db(), "UPDATE users SET photo = ? WHERE id = ?")
      .BindAll(fmt::format("{}.png", session->uniqueId), session->userId)
      .Run();
  return Reply::True();
}

Reply UpdateTimeZone(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  auto id = input::Integer(call.json, "timezone_id");
  if (!id) return Reply::Refuse("Unknown time zone");
  Statement(s.Db(), "UPDATE users SET timezone_id = ? WHERE id = ?")
      .BindAll(std::to_string(*id), session->userId)
      .Run();
  return Reply::True();
}

Reply AllTimeZones(Service&, const Call&) {
  static const std::pair<const char*, const char*> kZones[] = {
      {"Pacific/Honolulu", "-10:00"},   {"America/Anchorage", "-09:00"}, {"America/Los_Angeles", "-08:00"},
      {"America/Denver", "-07:00"},     {"America/Chicago", "-06:00"},   {"America/New_York", "-05:00"},
      {"America/Halifax", "-04:00"},    {"America/Sao_Paulo", "-03:00"}, {"Atlantic/South_Georgia", "-02:00"},
      {"Atlantic/Azores", "-01:00"},    {"Europe/London", "+00:00"},     {"Europe/Berlin", "+01:00"},
      {"Europe/Athens", "+02:00"},      {"Europe/Moscow", "+03:00"},     {"Asia/Tehran", "+03:30"},
      {"Asia/Dubai", "+04:00"},         {"Asia/Kabul", "+04:30"},        {"Asia/Karachi", "+05:00"},
      {"Asia/Kolkata", "+05:30"},       {"Asia/Kathmandu", "+05:45"},    {"Asia/Dhaka", "+06:00"},
      {"Asia/Bangkok", "+07:00"},       {"Asia/Shanghai", "+08:00"},     {"Asia/Tokyo", "+09:00"},
      {"Australia/Adelaide", "+09:30"}, {"Australia/Sydney", "+10:00"},  {"Pacific/Noumea", "+11:00"},
      {"Pacific/Auckland", "+12:00"},
  };
  Json list = Json::array();
  int id = 0;
  for (auto [zone, offset] : kZones)
    list.push_back(Json{{"id", std::to_string(++id)}, {"timezone", zone}, {"offset", offset}});
  return Reply::Value(list);
}

Reply ClickCount(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  std::string item = Field(call.json, "click_item");
  static const std::set<std::string> kItems = {"squat", "BootCamp", "howtoplay", "multiplayer"};
  if (!kItems.contains(item)) return Reply::Refuse("Unknown item");
  Statement(s.Db(),
            "INSERT INTO click_counts (user_id, item, count) VALUES (?, ?, 1)"
            " ON CONFLICT(user_id, item) DO UPDATE SET count = count + 1")
      .BindAll(session->userId, item)
      .Run();
  return Reply::True();
}

Reply NameByUniqueId(Service& s, const Call& call) {
  auto id = input::Integer(call.json, "user_uniqueid");
  if (!id) return Reply::Fail(400, "\"user_uniqueid\" must be a number");
  Statement q(s.Db(), "SELECT firstname, lastname FROM users WHERE unique_id = ?");
  q.BindAll(*id);
  if (!q.Step()) return Reply::Value(Json(""));
  std::string name = q.Text(0);
  if (!q.Text(1).empty()) name += " " + q.Text(1);
  return Reply::Value(Json(name));
}

Reply StandInProviderToken(Service& s, const Call& call) {
  // Stands in for Facebook and Apple on a developer's machine: it confirms whatever id it is given.
  if (!s.GetOptions().standInProvider) return Reply::Fail(404, "Unknown operation");
  std::string id = Field(call.json, "id"), email = LowerText(Field(call.json, "email"));
  if (id.empty() || id.size() > kMaxFieldLength) return Reply::Refuse("An id is required");
  std::string token = "standin-" + s.RandomToken(24);
  Statement(s.Db(), "INSERT INTO provider_tokens (hash, provider_id, email, expires) VALUES (?, ?, ?, ?)")
      .BindAll(Service::HashSecret(token), id, email, s.now() + kProviderTokenLifeSeconds)
      .Run();
  return Reply::Value(
      Json{{"provider_token", token}, {"id", id}, {"email", email}, {"label", kStandInLabel}});
}

}  // namespace

void AddAccountRoutes(std::map<std::pair<std::string, std::string>, Service::Route>& routes,
                      std::map<std::string, Service::Route>& prefixRoutes) {
  routes[{"POST", "/users"}] = Register;
  routes[{"POST", "/login"}] = Login;
  routes[{"POST", "/check_facebook"}] = CheckFacebook;
  routes[{"POST", "/user_with_token"}] = UserWithToken;
  prefixRoutes["POST /users"] = UpdateUser;
  routes[{"POST", "/logout"}] = Logout;
  routes[{"POST", "/forgot_password"}] = ForgotPassword;
  routes[{"POST", "/user/change_pw"}] = ChangePassword;
  routes[{"POST", "/check_email"}] = CheckEmail;
  routes[{"POST", "/send_email_otp"}] = SendEmailCode;
  routes[{"POST", "/verify_email_otp"}] = VerifyEmailCode;
  routes[{"POST", "/user/delete_account"}] = DeleteAccount;
  routes[{"POST", "/user/upload_prof_img"}] = UploadPhoto;
  routes[{"POST", "/user/update_timezone"}] = UpdateTimeZone;
  routes[{"GET", "/get_all_timezones"}] = AllTimeZones;
  routes[{"POST", "/update_clickcount"}] = ClickCount;
  routes[{"POST", "/get_un_by_uniqueid"}] = NameByUniqueId;
  routes[{"POST", "/stand_in_provider/token"}] = StandInProviderToken;
}

}  // namespace corvane::service
