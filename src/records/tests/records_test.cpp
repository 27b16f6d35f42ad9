/*
 * Pins down how records look outside the program, using GoogleTest: the stored JSON of a sign-up,
 * the request body built from it, the reply read back into it, the country table and the saved
 * game settings. Expected texts and counts are written out by hand, so a renamed key, a moved row
 * or a changed default fails here. Each test builds its own values and shares nothing with the
 * others.
 */
#include "records/sign_up_info.h"
#include "records/stored_records.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(SignUpInfo, StoredFormDropsSecretsAndKeepsEverythingElse) {
  SignUpInfo s;
  // Non-ASCII letters, quotes and angle brackets must survive the trip through text, which
  // exercises the escaping.
  s.FirstName = "Zoë \"Z\" <b>";
  s.Email = "a@b.co";
  s.Password = "hunter22";
  s.FacebookToken = "provider-token";
  s.GenderType = Gender::Female;
  s.DateOfBirth = {1990, 3, 1};
  s.Country = CountryInfo{"Egypt", "EG"};
  s.UniqueID = "";
  s.AccountType = AccountType::Apple;
  Json stored = s.ToStoredJson();
  EXPECT_FALSE(stored.contains("Password"));
  EXPECT_FALSE(stored.contains("FacebookToken"));
  // Sorted keys would put AccountType first, so this shows that the members keep their written
  // order.
  EXPECT_EQ(stored.begin().key(), "FirstName");

  SignUpInfo back = SignUpInfo::FromStoredJson(ParseJson(stored.dump()));
  EXPECT_EQ(back.FirstName, s.FirstName);
  EXPECT_FALSE(back.Password);
  EXPECT_FALSE(back.FacebookToken);
  EXPECT_EQ(back.DateOfBirth, s.DateOfBirth);
  EXPECT_EQ(back.Country, s.Country);
  ASSERT_TRUE(back.UniqueID);  // an empty id is still present
  EXPECT_EQ(back.AccountType, AccountType::Apple);
}

TEST(SignUpInfo, BodyWritesPlaceholdersForUnsetMembers) {
  SignUpInfo s;
  Json body = SignUpBody(s);
  EXPECT_TRUE(body["gender"].is_null());
  EXPECT_EQ(body["birthday"], "0001-01-01");
  EXPECT_EQ(body["description"], "0");
  EXPECT_EQ(body["purchased_from"], "0");
  EXPECT_EQ(body["photo"], "photo");
  EXPECT_EQ(body["country"], "");
  EXPECT_EQ(body["account_type"], "0");
  // An unset gender goes out as null, while a chosen Gender::None goes out as text.
  s.GenderType = Gender::None;
  EXPECT_EQ(SignUpBody(s)["gender"], "None");
  EXPECT_EQ(SignUpBody(s).size(), 23u);
}

// An upper-case F and a lower-case m are both understood, an unknown word gives None and an empty
// one NotChosen. A country that is not found, such as QQ, stays unset. Broken JSON, empty text and
// an array yield a default record instead of an error.
TEST(SignUpInfo, ReplyMapping) {
  struct Case {
    const char* reply;
    Gender gender;
    const char* country;
    bool hasUserId;
  };
  const Case cases[] = {
      {R"({"gender":"F","country":"Select Country","id":"7","description":"0","purchased_from":"0"})",
       Gender::Female, "ZZ", true},
      {R"({"gender":"other","country":"EG","id":"8","description":"","purchased_from":""})", Gender::None,
       "EG", true},
      {R"({"gender":"","country":"","id":"9"})", Gender::NotChosen, nullptr, true},
      {R"({"gender":"m","country":"QQ"})", Gender::Male, nullptr, false},
      {"{\"gender\":", Gender::NotChosen, nullptr, false},
      {"", Gender::NotChosen, nullptr, false},
      {R"([1,2])", Gender::NotChosen, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    SignUpInfo s = UserInfoFromReply(c.reply);
    EXPECT_EQ(s.GenderType, c.gender);
    EXPECT_EQ(s.Country.has_value(), c.country != nullptr);
    // EXPECT does not stop the test, so the guard keeps a missing country from being dereferenced.
    if (c.country && s.Country) {
      EXPECT_EQ(s.Country->CountryCode, c.country);
    }
    EXPECT_EQ(s.UserId.has_value(), c.hasUserId);
    EXPECT_EQ(s.AccountType, AccountType::Corvane);
  }
  SignUpInfo full = UserInfoFromReply(
      R"({"email":"x@y.z","birthday":"0001-01-01","is_firstlogin":"1","user_uniqueid":"42","photo":"p","description":"SecondOption","purchased_from":"5"})");
  // The placeholder that the body writes for an unset birthday reads back as not given.
  EXPECT_FALSE(full.DateOfBirth.IsGiven());
  EXPECT_EQ(full.IsFirstLogin, 1);
  EXPECT_EQ(full.UniqueID, "42");
  EXPECT_EQ(full.Photo, "p");
  EXPECT_EQ(full.BestDescription, BestDescription::SecondOption);
  EXPECT_EQ(full.PurchaseCorvane, PurchaseCorvane::HealthClubUser);
}

TEST(Countries, TableOrderAndLookup) {
  auto rows = GetCountries();
  // ASSERT, because the fixed indexes below need the rows to exist.
  ASSERT_EQ(rows.size(), 124u);
  EXPECT_EQ(rows[0].CountryName, "Select Country");
  EXPECT_EQ(rows[1].CountryCode, "US");
  EXPECT_EQ(rows[3].CountryName, "Afghanistan");
  EXPECT_EQ(rows.back().CountryName, "Zimbabwe");
  std::set<std::string> codes;
  for (auto& r : rows) codes.insert(r.CountryCode);
  EXPECT_EQ(codes.size(), rows.size());
  // The rows before index 3 stand outside the alphabet, so the first pair compared is 3 and 4.
  // Strict less-than also rejects a repeated name.
  for (size_t i = 4; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].CountryName, rows[i].CountryName);
  EXPECT_EQ(FindCountry("Select Country")->CountryCode, "ZZ");
}

TEST(StoredRecords, GameSettingsDefaultText) {
  EXPECT_EQ(
      Json(GameSettings{}).dump(),
      R"({"EnableSound":true,"EnableMusic":true,"EnableNotification":true,"EnableGeneralNotification":true,"EnableReminderType":0})");
  SinglePhoneModePlayerInfo p{2, "Ana", 12.5f,        30,           std::nullopt, "u1",
                              0, 0,     std::nullopt, std::nullopt, "12"};
  EXPECT_EQ(Json(p).get<SinglePhoneModePlayerInfo>(), p);
}

}  // namespace
}  // namespace corvane
