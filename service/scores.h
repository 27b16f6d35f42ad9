#pragma once

// What the exercise and statistics routes share with the leaderboards: the user's day, streaks, levels
// and the boards themselves.

#include "service.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::service::scores {

std::string Whole(double value);

std::int64_t UtcToday(Service& s);
/// Today on the user's own calendar, by the offset their phone's live posts showed. Runs are dated by
/// the phone, so a user east of UTC would otherwise not find tonight's run on their own boards.
std::int64_t UserToday(Service& s, std::int64_t userId);
/// The day a request's own date names, or today in UTC (the user's own today, for a signed-in user)
/// when it names none.
std::int64_t ReferenceDay(Service& s, const Json& body, std::string_view key,
                          std::optional<std::int64_t> userId = std::nullopt);

struct Streaks {
  int current = 0, best = 0;
};

/// Days in a row with at least one exercise. The current run counts while its last day is the
/// reference day or the day before it.
Streaks StreaksOf(Service& s, std::int64_t userId, std::int64_t referenceDay);

/// The highest baseline level the user reached in a game; 0 for none.
std::int64_t HighestLevel(Service& s, std::int64_t userId, std::int64_t game);

struct Period {
  std::optional<std::int64_t> from, to;  // days, both ends included; none for all time
};

struct Filter {
  Period period;
  std::optional<std::int64_t> game;
  std::string country, gender;
  int ageMin = -1, ageMax = -1;
  std::string order = "score";  // score, time or created
  bool best = false;            // best score of a run rather than the sum of the period
};

struct Row {
  std::int64_t userId = 0;
  std::int64_t score = 0;
  double time = 0;
  std::int64_t count = 0;
  std::int64_t days = 0;
  std::string created;
  std::int64_t rank = 0;
};

/// Every user's row under the filter, best first, each with its rank.
std::vector<Row> BoardFor(Service& s, const Filter& f);
/// The user's row on a board, or null.
const Row* Find(const std::vector<Row>& rows, std::int64_t userId);

}  // namespace corvane::service::scores
