/*
 * Holds the habit arithmetic and the translation between the service's JSON and the app's records.
 * Nothing here keeps state or touches the network: the functions work on their arguments alone,
 * and the store calls them when a reply arrives or a body has to be kept. Replies are read
 * leniently, with a missing or mistyped member becoming zero or empty text instead of an error.
 * The six values of a day keep one fixed order throughout, in the key table, the names, the lists
 * and the score.
 */
#include "workouts/habits/habit_rules.h"

#include "records/json_serialization_helper.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace corvane::habits {

namespace {

// The position of a key is the position of its value in a day's list, and must match CategoryList:
// position 2 is both micro_workout_value and Strength. Reordering one side alone would file values
// under the wrong habit.
constexpr const char* kValueKeys[kCategoryCount] = {"sleep_more_value",    "drink_water_value",
                                                    "micro_workout_value", "cardio_workout_value",
                                                    "meal_timing_value",   "health_hack_value"};

// A member that is absent, one that is null and a parent that is no object all give a null
// pointer, so callers need a single check.
const Json* Member(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

// Accepts a number or a string holding one; everything else, an unparseable string included, reads
// as 0.
double Number(const Json* value) {
  if (!value) return 0;
  if (value->is_number()) return value->get<double>();
  if (value->is_string()) {
    std::optional<double> n = json_detail::ParseNumber(value->get_ref<const std::string&>());
    return n.value_or(0);
  }
  return 0;
}

std::string Text(const Json* value) {
  if (!value) return {};
  if (value->is_string()) return value->get<std::string>();
  if (value->is_number()) return json_detail::ScalarText(*value);
  return {};
}

/// A day's values object: its date and list; none when it is not an object.
std::optional<std::pair<std::string, std::vector<int>>> Day(const Json* object) {
  if (!object || !object->is_object()) return std::nullopt;
  std::vector<double> numbers;
  // A missing key gives 0, so the list has six entries even for an incomplete object.
  for (const char* key : kValueKeys) numbers.push_back(Number(Member(*object, key)));
  return std::pair{Text(Member(*object, "bootcamp_date")), DayList(numbers)};
}

// A date of zeros, in either spelling, counts as no date.
bool NoDate(const std::string& text) {
  return text.empty() || text == "0000-00-00" || text == "0000 - 00 - 00";
}

}  // namespace

std::string_view CategoryName(int index) {
  static constexpr std::string_view kNames[kCategoryCount] = {"Sleep",  "Water", "Strength",
                                                              "Cardio", "Fast",  "Hack"};
  return index >= 0 && index < kCategoryCount ? kNames[index] : std::string_view();
}

int GetLevelPoint(int level) { return level <= 0 || level > 4 ? 0 : 5 * level; }

// The last entry earns a flat 20 for any value but 0, and the others 5 points a level. The list 4,
// 3, 2, 1, 0, 1 scores 20 + 15 + 10 + 5 + 0 + 20 = 70; the highest score of a six-entry day is
// 120.
int Score(const std::vector<int>* list) {
  if (!list || list->empty()) return 0;
  int score = 0;
  for (std::size_t i = 0; i + 1 < list->size(); ++i) score += GetLevelPoint((*list)[i]);
  if (list->back() != 0) score += 20;
  return score;
}

// The top bound is inclusive and the lower ones are exclusive: 480 seconds give level 4 and 479
// level 3, while 240 give level 2 and 241 level 3. Up to 80 seconds earn nothing.
int StrengthLevel(int seconds) {
  if (seconds >= 480) return 4;
  if (seconds > 240) return 3;
  if (seconds > 140) return 2;
  if (seconds > 80) return 1;
  return 0;
}

int ShownLevel(int level) { return level < 0 || level > 4 ? 0 : level; }

std::vector<int> DayList(const std::vector<double>& values) {
  std::vector<int> list;
  // Converting NaN or infinity to int is undefined, so those become 0 first. Otherwise 3.9 becomes
  // 3 and -1.5 becomes -1.
  for (double v : values) list.push_back(std::isfinite(v) ? static_cast<int>(std::trunc(v)) : 0);
  return list;
}

BootcampData SummaryRecord(const std::string& reply, const std::string& today) {
  BootcampData record;
  if (reply.empty()) return record;
  // Parsing without exceptions gives a discarded value for broken text. That is no object, so the
  // empty one stands in below and each field takes its fallback.
  const Json json = Json::parse(reply, nullptr, false);
  const Json empty = Json::object();
  const Json& all = json.is_object() ? json : empty;

  OrderedMap<std::string, float> weights;
  if (const Json* list = Member(all, "bootcamp_weights"); list && list->is_array())
    for (const Json& entry : *list)
      if (entry.is_object())
        weights.Set(Text(Member(entry, "record_date")), static_cast<float>(Number(Member(entry, "weight"))));
  // Asked before the move on the next line takes the weights away.
  record.BootcampWeightScreenShown = weights.empty();
  record.WeightValue = std::move(weights);

  auto& days = record.CategoryCalendarValue.emplace();
  if (auto prev = Day(Member(all, "prev_day_bootcamp_values"))) {
    record.PrevHabitScoreDate = prev->first;
    record.PrevHabitScore = static_cast<int>(Number(Member(all, "prev_day_score")));
    days.Set(prev->first, prev->second);
  } else {
    record.PrevHabitScoreDate = today;
    record.PrevHabitScore = 0;
  }
  if (auto best = Day(Member(all, "best_score_bootcamp_values"))) {
    record.BestHabitScoreDate = best->first;
    record.BestHabitScore = static_cast<int>(Number(Member(all, "best_score")));
    // The previous day is entered first and wins: when the best or current day has the same date,
    // its list is not stored again, though its date and score are still recorded.
    if (!days.Contains(best->first)) days.Set(best->first, best->second);
  } else {
    record.BestHabitScoreDate = today;
    record.BestHabitScore = 0;
  }
  if (auto current = Day(Member(all, "bootcamp_values"))) {
    record.CurrentScoreDate = current->first;
    record.CurrentScore = static_cast<int>(Number(Member(all, "current_day_score")));
    if (!days.Contains(current->first)) days.Set(current->first, current->second);
  } else {
    record.CurrentScoreDate = today;
    record.CurrentScore = 0;
  }
  // Without a previous day today stands with six zeros, unless the service sent today's values.
  if (!days.Contains(today) && record.PrevHabitScoreDate == today)
    days.Set(today, std::vector<int>(kCategoryCount, 0));

  BootcampWorkoutData& weekly = record.WorkoutData.emplace();
  // With no real date the count is left alone as well, and NewWeekWaiting then treats an empty
  // start as a new week.
  if (std::string hack = Text(Member(all, "hack_date")); !NoDate(hack)) {
    weekly.HealthHackdate = hack;
    weekly.HealthHackCount = static_cast<int>(Number(Member(all, "hack_count")));
  }
  if (std::string strength = Text(Member(all, "stength_date")); !NoDate(strength)) {
    weekly.MicroWorkoutDate = strength;
    weekly.MicroWorkoutCount = static_cast<int>(Number(Member(all, "strength_count")));
  }
  return record;
}

std::pair<std::string, std::vector<int>> DayValues(const std::string& reply) {
  if (reply.empty()) return {};
  const Json json = Json::parse(reply, nullptr, false);
  // Broken text needs no check of its own, because Day refuses whatever is not an object.
  auto day = Day(&json);
  if (!day || day->first.empty()) return {};
  return *day;
}

OrderedMap<std::string, std::vector<int>> CalendarValues(const std::string& reply) {
  OrderedMap<std::string, std::vector<int>> out;
  if (reply.empty()) return out;
  const Json json = Json::parse(reply, nullptr, false);
  if (const Json* list = Member(json, "bootcamp_values"); list && list->is_array())
    for (const Json& entry : *list)
      if (auto day = Day(&entry); day && !day->first.empty() && !out.Contains(day->first))
        out.Set(day->first, day->second);
  return out;
}

std::string HabitValuesBody(const std::string& date, const std::vector<int>& list) {
  std::string body = "{\"bootcamp_date\": " + Json(date).dump();
  // A list shorter than six is filled up with zeros, so a body names each of the six keys; entries
  // beyond the sixth are left out.
  for (int i = 0; i < kCategoryCount; ++i)
    body += fmt::format(",\"{}\": {}", kValueKeys[i], i < static_cast<int>(list.size()) ? list[i] : 0);
  return body + "}";
}

std::string WeightBody(const std::string& date, float pounds) {
  return "{\"record_date\":" + Json(date).dump() + ",\"weight\":" + FloatText(pounds) + "}";
}

// Cuts the opening brace off the kept body and puts a new one with the token in front:
// {"record_date":...} becomes {"access_token":"t","record_date":...}. The flag changes only the
// space after the first colon.
std::string WithToken(const std::string& keptBody, const std::string& token, bool weight) {
  const std::string rest = keptBody.size() > 1 ? keptBody.substr(1) : "}";
  return std::string("{\"access_token\":") + (weight ? "" : " ") + Json(token).dump() + "," + rest;
}

}  // namespace corvane::habits
