#include "records/json_serialization_helper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace corvane {
namespace {

enum class Kind { None = 0, Endurance = 1, CountDown = 2 };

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
  e.Score = "";
  e.Duration = 12.5;
  e.GameID = 7;
  e.Type = Kind::CountDown;
  EXPECT_EQ(JsonSerializationHelper::Serialize(e),
            R"({"Created":null,"Score":"","Duration":12.5,"gameID":7,"Type":2,"Offline":false})");
}

TEST(JsonSerializationHelper, ReadingMatchesNamesLooselyAndConvertsValues) {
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
  EXPECT_EQ(odd->Duration, 0);
  EXPECT_EQ(odd->GameID, 0);
}

TEST(JsonSerializationHelper, TextThatDoesNotFitGivesNoRecord) {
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
  EXPECT_EQ(text,
            R"({"$type":"List<Exercise>","$values":[{"$type":"Exercise","Score":"5","Duration":0,"gameID":3,)"
            R"("Type":0,"Offline":false},{"$type":"Exercise","Created":"2026-03-05 10:00:00","Duration":61,)"
            R"("gameID":0,"Type":0,"Offline":false}]})");
  auto back = JsonSerializationHelper::DeserialiseDerivedObjects<std::vector<Exercise>>(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[0].Score, "5");
  EXPECT_FALSE((*back)[0].Created);
  EXPECT_EQ((*back)[1].Created, "2026-03-05 10:00:00");
  EXPECT_DOUBLE_EQ((*back)[1].Duration, 61);

  // A nested list, and a plain body read in the same mode.
  Queue q{list};
  auto nested = JsonSerializationHelper::DeserialiseDerivedObjects<Queue>(
      JsonSerializationHelper::SerializeDerivedObjects(q));
  ASSERT_TRUE(nested);
  EXPECT_EQ(nested->Items.size(), 2u);
  auto plain = JsonSerializationHelper::DeserialiseDerivedObjects<Exercise>(R"({"Score":"9"})");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->Score, "9");
}

}  // namespace
}  // namespace corvane
