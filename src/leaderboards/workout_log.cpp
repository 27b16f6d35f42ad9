/*
 * Turns the workouts of a service reply into list rows that can be sorted, swiped and deleted. Set
 * stores the reply and Build makes the rows from a sorted copy, so going back to reply order needs
 * no new request. The list and rowIds_ run in parallel: an index in one must mean the same workout
 * in the other, so they are cleared, filled and shortened together. Deleting goes by exercise id,
 * because positions change with a sort.
 */
#include "leaderboards/workout_log.h"

#include "accounts/account_screen.h"
#include "accounts/account_texts.h"
#include "core/clock.h"
#include "core/corvane_helper.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "engine/scene/object.h"
#include "leaderboards/leaderboard_texts.h"
#include "webservice/web_service_manager.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace corvane {

using leaderboard_texts::WholeNumber;

void WorkoutLog::Set(std::vector<UserWorkOutInfo> workouts, Order order) {
  workouts_ = std::move(workouts);
  Build(order);
}

void WorkoutLog::Build(Order order) {
  std::vector<UserWorkOutInfo> sorted = workouts_;
  // Comparing with > puts the largest key first. Dates are compared as they are stored; written
  // year first, as in 2026-01-05, text order is also time order.
  auto by = [&sorted](auto key) {
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&key](const UserWorkOutInfo& a, const UserWorkOutInfo& b) { return key(a) > key(b); });
  };
  switch (order) {
    case Order::Reply:
      break;
    case Order::Date:
      by([](const UserWorkOutInfo& w) { return w.Date; });
      break;
    case Order::Score:
      by([](const UserWorkOutInfo& w) { return w.Score; });
      break;
    case Order::Time:
      by([](const UserWorkOutInfo& w) { return w.Time; });
      break;
    // Game ids compare as text, so 9 comes before 44.
    case Order::Game:
      by([](const UserWorkOutInfo& w) { return w.ApplicationID; });
      break;
  }
  list_.Clear();
  rowIds_.clear();
  for (const UserWorkOutInfo& w : sorted) AddRow(w);
}

void WorkoutLog::AddRow(const UserWorkOutInfo& w) {
  WidgetSet& row = list_.AddRow();
  rowIds_.push_back(w.ExerciseID);
  row.Add<Widget>("Row");
  row.Add<Text>("dateText").SetText(DateText(w.Date));
  row.Add<Text>("scoreText").SetText(std::to_string(w.Score));
  row.Add<Text>("timeText").SetText(leaderboard_texts::ClockDuration(static_cast<long long>(w.Time)));
  row.Add<Text>("GameName").SetText(GameName(w.ApplicationID));
  auto& remove = row.Add<Button>("DeleteButton");
  remove.SetText("Delete");
  remove.SetVisible(false);
  // The click handler needs its own copy of the id, since `w` belongs to the sorted copy that ends
  // with Build.
  const std::string id = w.ExerciseID;
  remove.Clicked.Subscribe([this, id] { Delete(id); });
  auto& drag = row.Add<DragArea>("DragHandler");
  // Shared by the two drag handlers: the first stores the starting point, the second measures from
  // it.
  auto start = std::make_shared<Vec2>();
  drag.DragBegan.Subscribe([start](Vec2 p) { *start = p; });
  drag.DragEnded.Subscribe([this, start, &row](Vec2 p) { Swiped(row, GetDragDirection(p - *start)); });
}

int WorkoutLog::GetDragDirection(Vec2 v) {
  // A drag from (300, 20) to (120, 24) gives (-180, 4), a left swipe, so 1. Equal distances,
  // including no movement, give 0.
  if (std::abs(v.x) > std::abs(v.y)) return v.x > 0 ? -1 : 1;
  return 0;
}

void WorkoutLog::Swiped(WidgetSet& row, int direction) {
  // A vertical drag leaves the button as it is; only a swipe to the right hides it again.
  if (direction == 0) return;
  // The name gives the delete button room while it shows.
  row.Find<Button>("DeleteButton")->SetVisible(direction == 1);
  row.Find<Text>("GameName")->SetAnimationState(direction == 1 ? "Compact" : "");
}

std::string WorkoutLog::DateText(const std::string& date) {
  LocalTime t;
  if (!ParseDateTime(date, t)) return {};
  return fmt::format("{:02}/{:02}/{:02}", t.month, t.day, t.year % 100);
}

std::string WorkoutLog::GameName(const std::string& applicationId) {
  // Text that is no whole number becomes -1, which skips both branches below and ends as
  // "BASELINE".
  const long long id = WholeNumber(applicationId, -1);
  std::string name;
  if (id == 0)
    name = "GAMEMIX";
  else if (id > 0)
    name = std::string(CorvaneHelper::PremiumGameTypeWithName(static_cast<PremiumGameType>(id)));
  return name.empty() ? "BASELINE" : name;
}

int WorkoutLog::RowOf(const std::string& exerciseId) const {
  auto it = std::find(rowIds_.begin(), rowIds_.end(), exerciseId);
  return it == rowIds_.end() ? -1 : static_cast<int>(it - rowIds_.begin());
}

void WorkoutLog::Delete(const std::string& exerciseId) {
  const int index = RowOf(exerciseId);
  if (index < 0) return;
  list_.Row(index).Find<Widget>("Row")->SetVisible(false);
  WebServiceManager::GetSharedInstance().DeleteExercise(
      GameState::GetSharedInstance().AccessToken, exerciseId,
      WebHandler::For(owner_, [this, exerciseId](const WebServiceResponseEventArgs& r) {
        const ReplyVerdict verdict = ReplyVerdict::Of(r);
        // Looked up again, as the rows may have been rebuilt or removed while the request was
        // under way.
        const int row = RowOf(exerciseId);
        if (verdict.Ok()) {
          // Gone for good: a later sort must not bring it back.
          std::erase_if(workouts_, [&](const UserWorkOutInfo& w) { return w.ExerciseID == exerciseId; });
          if (row >= 0) {
            list_.RemoveRow(row);
            rowIds_.erase(rowIds_.begin() + row);
          }
          return;
        }
        if (row >= 0) list_.Row(row).Find<Widget>("Row")->SetVisible(true);
        MessageController::ShowMessage(
            verdict.kind == ReplyVerdict::Kind::Network ? std::string(texts::kNetworkError) : verdict.text,
            MessageScreenType::OK, texts::kTitleError);
      }));
}

}  // namespace corvane
