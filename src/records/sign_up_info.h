#pragma once

#include "records/json.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

using OptText = std::optional<std::string>;

enum class Gender { NotChosen = 0, Male = 1, Female = 2, None = 3 };
enum class BestDescription { NotAnswered = 0, FirstOption = 1, SecondOption = 2, ThirdOption = 3 };
enum class PurchaseCorvane {
  NotAnswered = 0,
  CorvanWebsite = 1,
  Amazon = 2,
  Other = 3,
  DidNotPurchase = 4,
  HealthClubUser = 5,
  PreferNottoSay = 6
};
enum class AccountType { Corvane = 0, Facebook = 1, Apple = 2 };

/// A calendar day; 0001-01-01 stands for "no date given".
struct Date {
  int year = 1, month = 1, day = 1;
  bool IsGiven() const { return !(year == 1 && month == 1 && day == 1); }
  friend bool operator==(const Date&, const Date&) = default;
  friend auto operator<=>(const Date&, const Date&) = default;
  /// "yyyy-MM-dd".
  std::string Text() const;
  /// Reads "yyyy-MM-dd", optionally followed by a time ("T" or " "); none for anything else.
  static std::optional<Date> Parse(std::string_view text);
};

struct CountryInfo {
  std::string CountryName;
  std::string CountryCode;
  friend bool operator==(const CountryInfo&, const CountryInfo&) = default;
};

/// The signed-in user's profile, and the profile being built during sign-up.
struct SignUpInfo {
  OptText FirstName;
  OptText LastName;
  OptText Email;
  OptText Password;  // held in memory only, never stored
  OptText MobileCode;
  OptText MobileNumber;
  Gender GenderType = Gender::NotChosen;
  Date DateOfBirth;
  std::optional<CountryInfo> Country;
  corvane::BestDescription BestDescription = corvane::BestDescription::NotAnswered;
  corvane::PurchaseCorvane PurchaseCorvane = corvane::PurchaseCorvane::NotAnswered;
  OptText Photo;
  OptText UserId;
  OptText FacebookID;
  OptText FacebookToken;  // held in memory only, never stored
  OptText DeviceToken;
  OptText DeviceType;
  int IsFirstLogin = 0;
  OptText TimeZoneId;
  OptText CreatedAt;
  OptText UniqueID;
  corvane::AccountType AccountType = corvane::AccountType::Corvane;

  /// The stored form: every member but the password and the provider's token, in declaration order.
  Json ToStoredJson() const;
  static SignUpInfo FromStoredJson(const Json& json);
};

/// The register/update body: every member of the server's user record, unset ones as null.
Json SignUpBody(const SignUpInfo& info);
/// The server's user record mapped onto a profile. Never fails: what cannot be read stays unset.
SignUpInfo UserInfoFromReply(std::string_view text);
/// The server's user record, mapped; none when the reply is no JSON object or its unique id could
/// name anything but a plain file (it names the user's save files and photo).
std::optional<SignUpInfo> MapUserReply(const std::string& text);
/// A unique id that is safe as a file name: letters, digits, "-" and "_", at most 64 of them.
bool IsPlainFileName(const std::string& text);

std::string_view BestDescriptionName(BestDescription value);
std::string_view PurchaseCorvaneName(PurchaseCorvane value);

/// The app's own list of countries: "Select Country" (ZZ), the United States, Canada, then the rest by name.
std::vector<CountryInfo> GetCountries();
/// The row with this code, "ZZ" standing in for codes longer than four characters; none when absent.
std::optional<CountryInfo> FindCountry(std::string_view code);

}  // namespace corvane
