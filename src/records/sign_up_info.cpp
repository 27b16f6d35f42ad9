/*
 * Converts a user's profile between the SignUpInfo in memory, its stored JSON and the records
 * exchanged with the server. The stored form uses the member names as keys and writes enumerations
 * as numbers, while the server's form has its own keys and carries the answers to the questions as
 * names. MapUserReply is the strict way in from a reply: it checks the JSON and the unique id
 * around UserInfoFromReply, which by itself leaves unreadable members unset. Birth dates pass
 * through Date::Text and Date::Parse in both forms.
 */
#include "records/sign_up_info.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace corvane {

namespace {

// A name's index is the number of its enumeration value, so this list and the next must stay in
// step with their enumerations. Slot 0 holds the text for a question that was not answered.
constexpr std::array<std::string_view, 4> kBestDescriptionNames = {"0", "FirstOption", "SecondOption",
                                                                   "ThirdOption"};
constexpr std::array<std::string_view, 7> kPurchaseNames = {
    "0", "CorvanWebsite", "Amazon", "Other", "DidNotPurchase", "HealthClubUser", "PreferNottoSay"};

// The whole text has to be a number that fits an int: "05" gives 5, while "", "5x", "+5" and an
// overflowing number give the fallback.
int ParseInt(std::string_view s, int fallback) {
  int out = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
  return error == std::errc() && end == s.data() + s.size() ? out : fallback;
}

/// Reads a value name or a decimal number of an enumeration; none when it is neither.
template <size_t N>
std::optional<int> EnumValue(const std::array<std::string_view, N>& names, std::string_view text) {
  // Starts at 1 because the "0" of the first slot is read as a number below. With kPurchaseNames
  // both "Amazon" and "2" give 2, and "7" gives none.
  for (size_t i = 1; i < N; ++i)
    if (names[i] == text) return static_cast<int>(i);
  int n = ParseInt(text, -1);
  if (n >= 0 && n < static_cast<int>(N)) return n;
  return std::nullopt;
}

std::string Lower(std::string s) {
  // std::tolower is undefined for negative values other than EOF, so each character is passed as
  // an unsigned char.
  std::ranges::transform(s, s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

OptText OptionalText(const Json& json, std::string_view key) {
  auto it = json.find(std::string(key));
  // A missing key and an explicit null both become unset; other values go on to json::Text.
  if (it == json.end() || it->is_null()) return std::nullopt;
  return json::Text(json, key);
}

}  // namespace

std::string Date::Text() const { return fmt::format("{:04}-{:02}-{:02}", year, month, day); }

std::optional<Date> Date::Parse(std::string_view text) {
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  if (text.size() > 10 && text[10] != 'T' && text[10] != ' ') return std::nullopt;
  // A part that is no number becomes -1 and fails the range check below: "2024-1x-05" has month -1
  // and gives none. A time after the separator is not looked at, so "2024-03-05T18:30" is read as
  // 5 March.
  Date d{ParseInt(text.substr(0, 4), -1), ParseInt(text.substr(5, 2), -1), ParseInt(text.substr(8, 2), -1)};
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return std::nullopt;
  return d;
}

std::string_view BestDescriptionName(BestDescription value) {
  // at() throws std::out_of_range for a number outside the table, so the value must be a real
  // member of the enumeration. The readers below clamp or test a number before they cast it.
  return kBestDescriptionNames.at(static_cast<size_t>(value));
}

std::string_view PurchaseCorvaneName(PurchaseCorvane value) {
  return kPurchaseNames.at(static_cast<size_t>(value));
}

Json SignUpInfo::ToStoredJson() const {
  Json j;
  j["FirstName"] = json::TextOrNull(FirstName);
  j["LastName"] = json::TextOrNull(LastName);
  j["Email"] = json::TextOrNull(Email);
  j["MobileCode"] = json::TextOrNull(MobileCode);
  j["MobileNumber"] = json::TextOrNull(MobileNumber);
  j["GenderType"] = static_cast<int>(GenderType);
  // Date::Parse accepts the "T" after the day and ignores the rest, so 1990-05-07 comes back as
  // the same day.
  j["DateOfBirth"] = DateOfBirth.Text() + "T00:00:00";
  j["Country"] = Country ? Json{{"CountryName", Country->CountryName}, {"CountryCode", Country->CountryCode}}
                         : Json(nullptr);
  j["BestDescription"] = static_cast<int>(BestDescription);
  j["PurchaseCorvane"] = static_cast<int>(PurchaseCorvane);
  j["Photo"] = json::TextOrNull(Photo);
  j["UserId"] = json::TextOrNull(UserId);
  j["FacebookID"] = json::TextOrNull(FacebookID);
  j["DeviceToken"] = json::TextOrNull(DeviceToken);
  j["DeviceType"] = json::TextOrNull(DeviceType);
  j["IsFirstLogin"] = IsFirstLogin;
  j["TimeZoneId"] = json::TextOrNull(TimeZoneId);
  j["CreatedAt"] = json::TextOrNull(CreatedAt);
  j["UniqueID"] = json::TextOrNull(UniqueID);
  j["AccountType"] = static_cast<int>(AccountType);
  return j;
}

SignUpInfo SignUpInfo::FromStoredJson(const Json& j) {
  SignUpInfo s;
  if (!j.is_object()) return s;
  s.FirstName = OptionalText(j, "FirstName");
  s.LastName = OptionalText(j, "LastName");
  s.Email = OptionalText(j, "Email");
  s.MobileCode = OptionalText(j, "MobileCode");
  s.MobileNumber = OptionalText(j, "MobileNumber");
  // Clamped before the cast, so a number out of range lands on the nearest value: 9 becomes 3
  // (None) and -1 becomes 0 (NotChosen).
  s.GenderType = static_cast<Gender>(std::clamp<long long>(json::Integer(j, "GenderType"), 0, 3));
  s.DateOfBirth = Date::Parse(json::Text(j, "DateOfBirth")).value_or(Date{});
  if (auto c = j.find("Country"); c != j.end() && c->is_object())
    s.Country = CountryInfo{json::Text(*c, "CountryName"), json::Text(*c, "CountryCode")};
  // Inside SignUpInfo the bare name BestDescription means the member, so the cast needs the
  // corvane:: qualifier. The upper limits of these clamps must follow the enumerations when values
  // are added.
  s.BestDescription =
      static_cast<corvane::BestDescription>(std::clamp<long long>(json::Integer(j, "BestDescription"), 0, 3));
  s.PurchaseCorvane =
      static_cast<corvane::PurchaseCorvane>(std::clamp<long long>(json::Integer(j, "PurchaseCorvane"), 0, 6));
  s.Photo = OptionalText(j, "Photo");
  s.UserId = OptionalText(j, "UserId");
  s.FacebookID = OptionalText(j, "FacebookID");
  s.DeviceToken = OptionalText(j, "DeviceToken");
  s.DeviceType = OptionalText(j, "DeviceType");
  s.IsFirstLogin = static_cast<int>(json::Integer(j, "IsFirstLogin"));
  s.TimeZoneId = OptionalText(j, "TimeZoneId");
  s.CreatedAt = OptionalText(j, "CreatedAt");
  s.UniqueID = OptionalText(j, "UniqueID");
  s.AccountType =
      static_cast<corvane::AccountType>(std::clamp<long long>(json::Integer(j, "AccountType"), 0, 2));
  return s;
}

Json SignUpBody(const SignUpInfo& s) {
  Json j;
  j["email"] = json::TextOrNull(s.Email);
  j["password"] = json::TextOrNull(s.Password);
  j["firstname"] = json::TextOrNull(s.FirstName);
  j["lastname"] = json::TextOrNull(s.LastName);
  // Sent without a time, unlike the stored form. A date that was not given goes out as 0001-01-01,
  // which Date::Parse reads back as not given.
  j["birthday"] = s.DateOfBirth.Text();
  switch (s.GenderType) {
    case Gender::Male:
      j["gender"] = "m";
      break;
    case Gender::Female:
      j["gender"] = "f";
      break;
    case Gender::None:
      j["gender"] = "None";
      break;
    // NotChosen goes out as null, which keeps it apart from None, a choice sent as text.
    default:
      j["gender"] = nullptr;
      break;
  }
  // No country is sent as an empty text; UserInfoFromReply skips an empty code, so Country stays
  // unset on the way back.
  j["country"] = s.Country ? s.Country->CountryCode : std::string();
  j["mobile_no"] = json::TextOrNull(s.MobileNumber);
  // An unanswered question is sent as "0", which EnumValue reads back as the number 0.
  j["description"] = std::string(BestDescriptionName(s.BestDescription));
  j["purchased_from"] = std::string(PurchaseCorvaneName(s.PurchaseCorvane));
  j["photo"] = s.Photo ? *s.Photo : std::string("photo");
  j["id"] = nullptr;
  j["access_token"] = nullptr;
  j["age"] = nullptr;
  j["facebook_id"] = json::TextOrNull(s.FacebookID);
  j["facebook_token"] = json::TextOrNull(s.FacebookToken);
  j["device_token"] = json::TextOrNull(s.DeviceToken);
  j["device_type"] = json::TextOrNull(s.DeviceType);
  j["is_firstlogin"] = nullptr;
  j["timezone_id"] = json::TextOrNull(s.TimeZoneId);
  j["created"] = nullptr;
  j["user_uniqueid"] = nullptr;
  j["account_type"] = std::to_string(static_cast<int>(s.AccountType));
  return j;
}

SignUpInfo UserInfoFromReply(std::string_view text) {
  SignUpInfo s;
  Json j = ParseJson(text);
  if (!j.is_object()) return s;
  s.Email = OptionalText(j, "email");
  s.FirstName = OptionalText(j, "firstname");
  s.LastName = OptionalText(j, "lastname");
  s.TimeZoneId = OptionalText(j, "timezone_id");
  s.CreatedAt = OptionalText(j, "created");
  s.UniqueID = OptionalText(j, "user_uniqueid");
  s.IsFirstLogin = static_cast<int>(json::Integer(j, "is_firstlogin"));
  s.DateOfBirth = Date::Parse(json::Text(j, "birthday")).value_or(Date{});
  // An empty gender leaves NotChosen. Case is ignored, so "F" and "Female" both give Female, and
  // any other text, "None" included, gives None.
  if (std::string g = Lower(json::Text(j, "gender")); !g.empty())
    s.GenderType = g == "female" || g == "f" ? Gender::Female
                   : g == "male" || g == "m" ? Gender::Male
                                             : Gender::None;
  s.MobileNumber = OptionalText(j, "mobile_no");
  // When EnumValue finds neither a name nor a number in range, the member keeps NotAnswered.
  if (auto v = EnumValue(kPurchaseNames, json::Text(j, "purchased_from")))
    s.PurchaseCorvane = static_cast<PurchaseCorvane>(*v);
  if (auto v = EnumValue(kBestDescriptionNames, json::Text(j, "description")))
    s.BestDescription = static_cast<BestDescription>(*v);
  // The id and photo are always copied: without them the user is not recognised as a challenge's owner.
  s.Photo = OptionalText(j, "photo");
  s.UserId = OptionalText(j, "id");
  if (std::string code = json::Text(j, "country"); !code.empty()) s.Country = FindCountry(code);
  return s;
}

bool IsPlainFileName(const std::string& text) {
  if (text.empty() || text.size() > 64) return false;
  // ASCII ranges are compared instead of calling std::isalnum, so the locale plays no part. Dots,
  // slashes, spaces and bytes outside ASCII are refused.
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

std::optional<SignUpInfo> MapUserReply(const std::string& text) {
  // With exceptions turned off, malformed text gives a discarded value, which is no object and so
  // is caught by the next check.
  auto json = Json::parse(text, nullptr, false);
  if (!json.is_object() || json.empty()) return std::nullopt;
  // Parses the text a second time to fill the members. It has to come before the id and photo are
  // set below, as it would otherwise replace them; there an id that is the number 42 becomes "42".
  SignUpInfo info = UserInfoFromReply(text);
  // Without a usable unique id the whole reply is refused: "ab-12" passes, "../x" and "" do not.
  if (!info.UniqueID || !IsPlainFileName(*info.UniqueID)) return std::nullopt;
  // The id and photo identify the user as a challenge's owner, whatever the questions say.
  if (auto id = json.find("id"); id != json.end() && !id->is_null())
    info.UserId = id->is_string() ? id->get<std::string>() : id->dump();
  // Only a text replaces the photo; for a null, a missing key or another kind of value, the one
  // set by UserInfoFromReply stays.
  if (auto photo = json.find("photo"); photo != json.end() && photo->is_string())
    info.Photo = photo->get<std::string>();
  return info;
}

}  // namespace corvane
