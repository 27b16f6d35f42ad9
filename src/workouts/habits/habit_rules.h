#pragma once

#include "records/ordered_map.h"
#include "records/stored_records.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

/// The six habits of a day's list, in list order.
enum class CategoryList { Sleep = 0, Water = 1, Strength = 2, Cardio = 3, Fast = 4, Hack = 5 };

namespace habits {

/// The habit-level table's entry of the first-run tutorial's practice values; no day computation reads it.
inline constexpr std::string_view kTutorialKey = "Tutorial";
inline constexpr int kCategoryCount = 6;

/// The category's name ("Sleep" ... "Hack"); "" outside 0..5.
std::string_view CategoryName(int index);

/// 5 × level for a level of 1..4, else 0.
int GetLevelPoint(int level);
/// The habit score of a day's list: the level points of all but the last entry, plus 20 when the last
/// (the health hack) is done. A day without a list scores 0.
int Score(const std::vector<int>* list);
inline int Score(const std::vector<int>& list) { return Score(&list); }
/// The strength level earned by a day's exercise seconds.
int StrengthLevel(int seconds);
/// A stored level as the rows and dials show it: outside 0..4 it reads as 0.
int ShownLevel(int level);

/// A day's list from the service's numbers, each truncated toward zero.
std::vector<int> DayList(const std::vector<double>& values);

/// The summary reply as a record (no id, no exercise seconds, no scores by day and no kept bodies).
/// `today` is the date key the summary was asked for.
BootcampData SummaryRecord(const std::string& reply, const std::string& today);
/// One day's values: an empty pair for a reply without a date.
std::pair<std::string, std::vector<int>> DayValues(const std::string& reply);
/// A month of values, in reply order; a date named twice keeps its first values.
OrderedMap<std::string, std::vector<int>> CalendarValues(const std::string& reply);

/// The kept body of a day's habit values, without the access token.
std::string HabitValuesBody(const std::string& date, const std::vector<int>& list);
/// The kept body of a weight entry, without the access token.
std::string WeightBody(const std::string& date, float pounds);
/// A kept body as it goes on the wire, with the access token in front.
std::string WithToken(const std::string& keptBody, const std::string& token, bool weight);

/// Entries of a table other than the tutorial's, in table order.
template <class V>
std::vector<std::string> DayKeys(const BootcampData::Table<V>& table) {
  std::vector<std::string> keys;
  if (table)
    for (const auto& [key, value] : *table)
      if (key != kTutorialKey) keys.push_back(key);
  return keys;
}

}  // namespace habits
}  // namespace corvane
