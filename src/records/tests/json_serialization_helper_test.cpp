/*
 * Checks how records are written as JSON and read back, in the plain form and in the form that
 * carries type names. Small local records list their fields through Members, and the tests compare
 * exact text, so key order, number format and the treatment of absent values are all fixed here.
 * The later tests cover FloatText and OrderedMap, first the map alone and then inside a record
 * that is saved and reloaded.
 */
#include "records/json_serialization_helper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace corvane {
namespace {

enum class Kind { None = 0, Endurance = 1, CountDown = 2 };

// Has one field of each kind the tests need: optional text, floating point, integer, enumeration
// and bool. The key "gameID" differs from the member GameID in case, which shows that the text in
// Members is what gets written.
struct Exercise {
  static constexpr std::string_view kTypeName = "Exercise";
  std::optional<std::string> Created;
  std::optional<std::string> Score;
  double Duration = 0;
  int GameID = 0;
  Kind Type = Kind::None;
  bool Offline = false;
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& member) {
    member("Created", self.Created);
    member("Score", self.Score);
    member("Duration", self.Duration);
    member("gameID", self.GameID);
    member("Type", self.Type);
    member("Offline", self.Offline);
  }
};

// Puts records inside a list inside a record, so type names are needed at more than one depth.
struct Queue {
  static constexpr std::string_view kTypeName = "Queue";
  std::vector<Exercise> Items;
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& member) {
    member("Items", self.Items);
  }
};

TEST(JsonSerializationHelper, PlainModeKeepsOrderAndWritesAbsentAsNull) {
  Exercise e;
  // An empty text is a value and is written as "", while Created, never set, is written as null.
  e.Score = "";
  e.Duration = 12.5;
  e.GameID = 7;
  e.Type = Kind::CountDown;
  EXPECT_EQ(JsonSerializationHelper::Serialize(e),
            R"({"Created":null,"Score":"","Duration":12.5,"gameID":7,"Type":2,"Offline":false})");
}

TEST(JsonSerializationHelper, ReadingMatchesNamesLooselyAndConvertsValues) {
  // The keys differ from those in Members in case only, and the values are of other types: the
  // number 12 becomes the text "12", "30.5" a double, and 1 becomes true. The unknown key "extra"
  // is ignored.
  auto e = JsonSerializationHelper::Deserialize<Exercise>(
      R"({"created":"2026-03-05","score":12,"duration":"30.5","GameID":"5","type":"1","extra":[1],"offline":1})");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Created, "2026-03-05");
  EXPECT_EQ(e->Score, "12");
  EXPECT_DOUBLE_EQ(e->Duration, 30.5);
  EXPECT_EQ(e->GameID, 5);
  EXPECT_EQ(e->Type, Kind::Endurance);
  EXPECT_TRUE(e->Offline);

  // Mistyped values leave their fields alone; null and objects in a text read as absent.
  auto odd = JsonSerializationHelper::Deserialize<Exercise>(
      R"({"Created":null,"Score":{"a":1},"Duration":"1,5","gameID":"x","Type":[]})");
  ASSERT_TRUE(odd);
  EXPECT_FALSE(odd->Created);
  EXPECT_FALSE(odd->Score);
  // "1,5" is refused as a whole because of its comma; it is not read as 1.
  EXPECT_EQ(odd->Duration, 0);
  EXPECT_EQ(odd->GameID, 0);
}

TEST(JsonSerializationHelper, AWholeNumberBeyondSixtyFourBitsLeavesItsFieldAlone) {
  struct Case {
    const char* text;
    int gameId;
  };
  // The field starts at 7, so an expected 7 means it was not touched. Fractions are cut toward
  // zero: -12.7 gives -12, where rounding down would give -13. 9223372036854775808 is 2^63, one
  // more than the largest 64-bit signed integer.
  for (const Case& c : {Case{R"({"gameID":12.7})", 12},
                        {R"({"gameID":-12.7})", -12},
                        {R"({"gameID":"12.7"})", 12},
                        {R"({"gameID":-1.7e289})", 7},
                        {R"({"gameID":1e19})", 7},
                        {R"({"gameID":9223372036854775808.0})", 7},
                        {R"({"gameID":"9223372036854775808"})", 7},
                        {R"({"gameID":"-99999999999999999999"})", 7}}) {
    SCOPED_TRACE(c.text);
    Exercise e;
    e.GameID = 7;
    // Read fills an existing record. Deserialize returns a new one, in which an untouched GameID
    // would be 0 and the starting 7 could not be seen.
    json_detail::Read(*json_detail::ParseJson(c.text), e, false);
    EXPECT_EQ(e.GameID, c.gameId);
  }
  // A save file in its binary form may hold what JSON text cannot.
  for (double v : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    Exercise e;
    e.GameID = 7;
    // The value is built directly because JSON text has no way to write NaN or infinity.
    json_detail::Read(Json{{"gameID", v}}, e, false);
    EXPECT_EQ(e.GameID, 7);
  }
  // -2^63 is exactly the smallest 64-bit integer and must still be accepted. 9223372036854774784
  // is 2^63 - 1024, the largest double below 2^63, so these two are the outermost doubles that
  // fit.
  EXPECT_EQ(json_detail::WholeNumber(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(json_detail::WholeNumber(9223372036854774784.0), 9223372036854774784);
}

TEST(JsonSerializationHelper, TextThatDoesNotFitGivesNoRecord) {
  // Covers empty, cut-off and malformed text as well as valid JSON that is no object; a list or a
  // bare true must not turn into a record of defaults.
  for (const char* text : {"", "null", "{\"Score\":", "[1,2]", "true", "not json"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(JsonSerializationHelper::Deserialize<Exercise>(text));
  }
}

TEST(JsonSerializationHelper, TypeNameModeRoundTripsAList) {
  std::vector<Exercise> list(2);
  list[0].Score = "5";
  list[0].GameID = 3;
  list[1].Created = "2026-03-05 10:00:00";
  list[1].Duration = 61;
  std::string text = JsonSerializationHelper::SerializeDerivedObjects(list);
  // In this form unset optionals are left out and not written as null: the first item has no
  // "Created" and the second no "Score". The list itself becomes an object, with its items under
  // "$values".
  EXPECT_EQ(text,
            R"({"$type":"List<Exercise>","$values":[{"$type":"Exercise","Score":"5","Duration":0,"gameID":3,)"
            R"("Type":0,"Offline":false},{"$type":"Exercise","Created":"2026-03-05 10:00:00","Duration":61,)"
            R"("gameID":0,"Type":0,"Offline":false}]})");
  auto back = JsonSerializationHelper::DeserialiseDerivedObjects<std::vector<Exercise>>(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[0].Score, "5");
  // The key left out on writing must read back as unset, not as an empty text.
  EXPECT_FALSE((*back)[0].Created);
  EXPECT_EQ((*back)[1].Created, "2026-03-05 10:00:00");
  EXPECT_DOUBLE_EQ((*back)[1].Duration, 61);

  // A nested list, and a plain body read in the same mode.
  Queue q{list};
  auto nested = JsonSerializationHelper::DeserialiseDerivedObjects<Queue>(
      JsonSerializationHelper::SerializeDerivedObjects(q));
  ASSERT_TRUE(nested);
  EXPECT_EQ(nested->Items.size(), 2u);
  // The body has no "$type", so the marker is optional on reading.
  auto plain = JsonSerializationHelper::DeserialiseDerivedObjects<Exercise>(R"({"Score":"9"})");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->Score, "9");
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// Ties are settled on the seventh digit: 1234567.5 goes up to 1234568 and 1234568.5 goes down to
// the same number, both ending in an even digit. For 16777215 the tie is between 1677721 and
// 1677722, which gives 16777220. Negative zero loses its sign.
TEST(FloatText, SevenSignificantDigitsHalfToEvenPlainNotationWithAPoint) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {80.0f, "80"},
      {72.5f, "72.5"},
      {0.1f, "0.1"},
      {-0.25f, "-0.25"},
      {100.0f / 3, "33.33333"},
      {0.3f, "0.3"},
      {1234567.5f, "1234568"},
      {1234568.5f, "1234568"},    // an exact tie goes to the even digit
      {16777215.0f, "16777220"},  // eight digits are rounded to seven, unscaled
      {1e-8f, "0.00000001"},
      {-0.0001234567f, "-0.0001234567"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {1e10f, "10000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << c.text;
}

// Days is a plain map and Strength an optional one, so the tests can tell a map that is empty from
// one that is absent.
struct Habits {
  static constexpr std::string_view kTypeName = "Habits";
  std::optional<std::string> Id;
  OrderedMap<std::string, std::vector<float>> Days;
  std::optional<OrderedMap<std::string, int>> Strength;
  std::optional<std::vector<std::string>> Dates;
  float Weight = 0;
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& member) {
    member("Id", self.Id);
    member("Days", self.Days);
    member("Strength", self.Strength);
    member("Dates", self.Dates);
    member("Weight", self.Weight);
  }
};

TEST(OrderedMap, KeepsFirstInsertionOrderWhenValuesChangeOrKeysGo) {
  OrderedMap<std::string, int> map;
  map["2026-01-07"] = 1;
  map.Set("2026-01-03", 2);
  map["Tutorial"] = 3;
  map["2026-01-07"] = 9;  // changed in place, not moved to the end
  map.Set("2026-01-03", 8);
  // Neither operator[] nor Set moves a key that is already there, so the order is still that of
  // the first three additions.
  EXPECT_EQ(map.Keys(), (std::vector<std::string>{"2026-01-07", "2026-01-03", "Tutorial"}));
  EXPECT_EQ(*map.Find("2026-01-07"), 9);
  EXPECT_TRUE(map.Erase("2026-01-03"));
  EXPECT_FALSE(map.Erase("2026-01-03"));
  map["2026-01-03"] = 1;  // back, now last
  EXPECT_EQ(map.Keys(), (std::vector<std::string>{"2026-01-07", "Tutorial", "2026-01-03"}));
  EXPECT_EQ(map.Find("missing"), nullptr);
}

TEST(OrderedMap, SaveFilesKeepOrderAndTellAbsentFromEmpty) {
  Habits habits;
  habits.Days["2026-01-09"] = {0.1f, 0.5f};
  habits.Days["2026-01-02"] = {1.0f};
  habits.Days["Tutorial"] = {};
  habits.Days["2026-01-09"].push_back(0.7f);  // a change keeps its place
  habits.Weight = 72.3f;
  habits.Strength.emplace();  // present but empty
  const std::string text = JsonSerializationHelper::Serialize(habits);
  // Floats are written in their short form, 0.1f as 0.1 and 1.0f as 1, without the digits a
  // conversion to double would show. The dates stay in insertion order although 2026-01-09 comes
  // before 2026-01-02.
  EXPECT_EQ(text, R"({"Id":null,"Days":{"2026-01-09":[0.1,0.5,0.7],"2026-01-02":[1],"Tutorial":[]},)"
                  R"("Strength":{},"Dates":null,"Weight":72.3})");

  auto back = JsonSerializationHelper::Deserialize<Habits>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Days.Keys(), (std::vector<std::string>{"2026-01-09", "2026-01-02", "Tutorial"}));
  EXPECT_FALSE(back->Id);
  ASSERT_TRUE(back->Strength);
  EXPECT_TRUE(back->Strength->empty());
  EXPECT_FALSE(back->Dates);
  EXPECT_EQ(JsonSerializationHelper::Serialize(*back), text);  // a round trip changes nothing
  // The type-name form reads back too, its marker not taken for a key; keys that cannot be read are dropped.
  EXPECT_EQ(JsonSerializationHelper::SerializeDerivedObjects(*back).find("\"$type\":\"Habits\""), 1u);
  auto typed = JsonSerializationHelper::DeserialiseDerivedObjects<Habits>(
      JsonSerializationHelper::SerializeDerivedObjects(*back));
  ASSERT_TRUE(typed);
  // Equality compares the entries in sequence, so this also checks the order, and a "$type" taken
  // for a key would make it fail.
  EXPECT_EQ(typed->Days, back->Days);
  // Keys are converted from text to int, and 3 stays ahead of 1 because the order of the text is
  // kept, not a sorted one.
  auto counts = JsonSerializationHelper::Deserialize<OrderedMap<int, int>>(R"({"3":1,"x":2,"1":3})");
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->Keys(), (std::vector<int>{3, 1}));
}

}  // namespace
}  // namespace corvane
