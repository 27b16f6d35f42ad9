/*
 * Writes and reads the exercise record as JSON text. A finished run becomes a body through one of
 * the two builders; a queued body is read back by ExerciseData::FromBody and written again by
 * ResendBody with a fresh token. BookAccumulatedRun changes the run's set time and challenge code,
 * which BuildExerciseBody reads, so booking has to come first.
 */
#include "minigame/exercise.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <charconv>
#include <cmath>

namespace corvane {
namespace {

using Json = nlohmann::ordered_json;

// A missing or null key gives an empty text, and a value that is not a string gives its JSON form,
// so the number 12 becomes "12".
std::string Text(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

std::optional<std::string> OptionalText(const Json& object, const char* key) {
  if (!object.contains(key) || object[key].is_null()) return std::nullopt;
  return Text(object, key);
}

}  // namespace

std::string FormatDuration(float seconds) { return fmt::format("{:.7g}", std::fabs(seconds)); }

std::string BuildExerciseBody(const GameOverInfo& info, const GameState& run, std::string_view accessToken,
                              std::string_view createdDate, ExerciseWriter writer) {
  // The game's own id picks the variant even in a game mix, where only the application id sent is
  // replaced by the mix's.
  const int game = GameId(run);
  const bool fromMenu = writer == ExerciseWriter::RestartMenu;
  const bool onlineMatchFromMenu = fromMenu && game == game_ids::kAirhockeyMultiplayer;

  // The ordered JSON type writes keys in the order they are added, so moving a line here changes
  // the body.
  Json body = Json::object();
  // The online match scores eight points a second when it is ended from the menu.
  body["score"] = onlineMatchFromMenu ? fmt::format("{:.7g}", info.Time * 8) : std::to_string(info.Score);
  body["duration"] = FormatDuration(info.Time);
  body["access_token"] = std::string(accessToken);
  body["session"] = "0";
  body["application_id"] = std::to_string(InGameMix(run) ? game_ids::kGameMix : game);
  body["game_type"] = std::string(GameTypeName(run.CurrentGameType));
  body["challenge_code"] = run.CurrentGameInfo->ChallengeCode.value_or("");
  body["created_date"] = std::string(createdDate);
  // Returning here leaves both level keys out altogether, whereas other games without a level send
  // "0" for them.
  if (fromMenu && game_ids::PostsFromOwnPauseMenu(game)) return body.dump();
  const bool sendsLevel = game == game_ids::kBaseLine || game == game_ids::kVovedUvazo || onlineMatchFromMenu;
  body["baseline_level"] = sendsLevel ? info.Level : "0";
  body["baseline_level_status"] = "0";
  return body.dump();
}

std::string BuildLevelExerciseBody(int game, int level, int score, int duration, bool won,
                                   std::string_view accessToken, std::string_view createdDate) {
  Json body = Json::object();
  body["score"] = std::to_string(score);
  body["duration"] = std::to_string(std::abs(duration));
  body["access_token"] = std::string(accessToken);
  body["session"] = "0";
  body["application_id"] = std::to_string(game);
  body["game_type"] = std::string(GameTypeName(GameType::Endurance));
  body["challenge_code"] = "Gmsbrak3884";
  body["created_date"] = std::string(createdDate);
  body["baseline_level"] = std::to_string(level);
  body["baseline_level_status"] = won ? "1" : "0";
  return body.dump();
}

// With a total of 600 and 400 achieved, a run of 150 s makes 550: the next set time is 50 and 550
// is stored. A further run of 100 s makes 650, which passes the total, so the set time returns to
// 600, the code gains the date and the stored sum becomes the target time. Fractions of a second
// are dropped. A sum of exactly 600 also restores the full set time but leaves the code alone.
void BookAccumulatedRun(GameState& run, const GameOverInfo& info, std::string_view localDateTime) {
  if (run.CurrentGameType != GameType::Accumulated) return;
  const int achieved = run.AccumulatedUserAchived;
  const int total = run.ChallengeTotalTime;
  const int sum = achieved + static_cast<int>(info.Time);
  if (sum > total) {
    run.CurrentGameInfo->CountDownTime = total;
    if (achieved != 0)
      run.CurrentGameInfo->ChallengeCode =
          run.CurrentGameInfo->ChallengeCode.value_or("") + "_" + std::string(localDateTime);
    run.AccumulatedUserAchived = run.AccumulatedTargetTime;
  } else {
    run.CurrentGameInfo->CountDownTime = sum == total ? total : total - sum;
    run.AccumulatedUserAchived = sum;
  }
}

std::optional<ExerciseData> ExerciseData::FromBody(std::string_view body) {
  // Parsing with exceptions off yields a discarded value for bad text, which then fails the object
  // test.
  Json json = Json::parse(body, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  ExerciseData data;
  data.score = Text(json, "score");
  data.duration = Text(json, "duration");
  data.session = Text(json, "session");
  data.application_id = Text(json, "application_id");
  data.game_type = Text(json, "game_type");
  data.challenge_code = Text(json, "challenge_code");
  data.created_date = Text(json, "created_date");
  // GameId reads application_id, so this test must come after that field is filled. For other
  // games the level keys stay unset and ResendBody leaves them out.
  if (game_ids::KeepsLevel(data.GameId())) {
    data.baseline_level = OptionalText(json, "baseline_level");
    data.baseline_level_status = OptionalText(json, "baseline_level_status");
    data.win_status = OptionalText(json, "win_status");
  }
  return data;
}

std::string ExerciseData::ResendBody(std::string_view accessToken) const {
  Json body = Json::object();
  if (win_status) body["win_status"] = *win_status;
  body["score"] = score;
  body["duration"] = duration;
  body["access_token"] = std::string(accessToken);
  body["session"] = "0";
  body["application_id"] = application_id;
  body["game_type"] = game_type;
  body["challenge_code"] = challenge_code;
  body["created_date"] = created_date;
  if (baseline_level) body["baseline_level"] = *baseline_level;
  if (baseline_level_status) body["baseline_level_status"] = *baseline_level_status;
  body["is_offline"] = "1";
  return body.dump();
}

int ExerciseData::GameId() const {
  // Text that does not start with a number, or one too large for an int, leaves -1, which is none
  // of the level games.
  int id = -1;
  std::from_chars(application_id.data(), application_id.data() + application_id.size(), id);
  return id;
}

// Text that is not a JSON object gives a reply without a rank, just as a missing or null rank
// does.
ExerciseReply ExerciseReply::Parse(std::string_view text) {
  ExerciseReply reply;
  Json json = Json::parse(text, nullptr, false);
  if (!json.is_object()) return reply;
  reply.rank = OptionalText(json, "rank");
  reply.currentStreak = Text(json, "current_streak");
  return reply;
}

}  // namespace corvane
