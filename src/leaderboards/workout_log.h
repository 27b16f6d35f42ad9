#pragma once

#include "engine/math/maths.h"
#include "engine/ui/widgets.h"
#include "records/stored_records.h"

#include <string>
#include <vector>

namespace corvane {

class Component;

/// The user's workouts as a list, one row each: "dateText", "scoreText", "timeText" and "GameName", a
/// "DeleteButton" that a swipe to the left reveals, and the swipe surface "DragHandler". A delete hides
/// the row at once; the service's answer removes it for good or brings it back with the error.
class WorkoutLog {
 public:
  enum class Order { Reply, Date, Score, Time, Game };

  WorkoutLog(Component& owner, List& list) : owner_(owner), list_(list) {}

  /// Keeps the workouts in reply order and builds the rows.
  void Set(std::vector<UserWorkOutInfo> workouts, Order order = Order::Reply);
  /// Builds the rows again from the workouts held, largest first by `order`; equal keys keep their order.
  void Build(Order order);
  const std::vector<UserWorkOutInfo>& Workouts() const { return workouts_; }
  List& Rows() { return list_; }

  /// −1 for a swipe to the right, 1 to the left, 0 for a mostly vertical one.
  static int GetDragDirection(Vec2 v);
  /// "MM/dd/yy" of a date as the service writes it; "" for text that is no date.
  static std::string DateText(const std::string& date);
  /// The game's title: "GAMEMIX" for a mix, "BASELINE" for an id without one.
  static std::string GameName(const std::string& applicationId);

 private:
  void AddRow(const UserWorkOutInfo& workout);
  void Swiped(WidgetSet& row, int direction);
  void Delete(const std::string& exerciseId);
  int RowOf(const std::string& exerciseId) const;

  Component& owner_;
  List& list_;
  std::vector<UserWorkOutInfo> workouts_;
  std::vector<std::string> rowIds_;  // the exercise id of each row, in row order
};

}  // namespace corvane
