/*
 * Turns the web service's JSON replies into the app's records, and a few records into JSON. A
 * reply goes through Read, which gives null for unreadable text; object replies are then checked
 * with is_object and lists are walked with Objects, so a bad reply ends as an empty or default
 * record rather than an exception. Members are fetched as optional text by Text and converted by
 * Integer, Number, GenderOf or GameTypeOf, which have a fallback for absent or malformed values. A
 * few replies skip this path and are read whole by JsonSerializationHelper. No state is kept
 * between calls.
 */
#include "webservice/json_parser.h"

#include "core/corvane_helper.h"
#include "records/json_serialization_helper.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace corvane {
namespace {

/// The reply as JSON, or null for empty text, JSON null and text that is not JSON.
Json Read(std::string_view text) {
  std::optional<Json> json = json_detail::ParseJson(text);
  // Null is neither an object nor an array, so the callers' is_object checks and Objects treat
  // unreadable text like a reply of the wrong shape.
  return json ? *json : Json(nullptr);
}

/// The elements of an array that are objects, in order; none for anything else. They point into `json`,
/// which must outlive them.
std::vector<const Json*> Objects(const Json& json) {
  std::vector<const Json*> out;
  if (!json.is_array()) return out;
  // Other elements are skipped without failing the list: [{"day":1}, 5, {"day":2}] gives two
  // pointers.
  for (const Json& element : json)
    if (element.is_object()) out.push_back(&element);
  return out;
}

// Stops Objects(Read(text)) from compiling: the temporary would be gone before the loop body used
// the pointers. This is why callers keep the reply in a named variable first.
std::vector<const Json*> Objects(const Json&&) = delete;

/// A member as text: strings as they are, numbers and booleans as they read; absent otherwise.
OptText Text(const Json& object, std::string_view key) {
  const Json* member = json_detail::FindMember(object, key);
  // A JSON null, array or object counts as absent. Numbers become text here, so a score sent as 5
  // and one sent as "5" reach Integer alike.
  if (!member || !(member->is_string() || member->is_number() || member->is_boolean())) return std::nullopt;
  return json_detail::ScalarText(*member);
}

// Absent and "" are the same to the converters; code that must tell them apart has to test the
// optional itself.
bool Empty(const OptText& text) { return !text || text->empty(); }

/// An integer in the invariant form; the fallback for empty text or text that is not one.
int Integer(const OptText& text, int fallback = 0) {
  if (Empty(text)) return fallback;
  std::string_view t = *text;
  // from_chars accepts a minus sign but no plus sign, so "+12" would fail without this. A lone "+"
  // leaves nothing to read and gives the fallback.
  if (t.front() == '+') t.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The whole text must be used up: "12abc", "3.5" and " 7" give the fallback, as does a number
  // too large for int, instead of a partly read value.
  return error == std::errc() && end == t.data() + t.size() ? value : fallback;
}

// The counterpart of Integer for values that may have a fraction, such as a workout's duration.
double Number(const OptText& text, double fallback = 0) {
  if (Empty(text)) return fallback;
  std::optional<double> value = json_detail::ParseNumber(*text);
  return value ? *value : fallback;
}

Gender GenderOf(const OptText& text) {
  // No answer and an unknown answer differ: absent or empty text is NotChosen, while a word that
  // is not recognised is None.
  if (Empty(text)) return Gender::NotChosen;
  std::string g = *text;
  std::transform(g.begin(), g.end(), g.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (g == "female" || g == "f") return Gender::Female;
  if (g == "male" || g == "m") return Gender::Male;
  return Gender::None;
}

/// A run kind by its name or its number; unset for anything else.
GameType GameTypeOf(const OptText& text) {
  if (Empty(text)) return GameType::None;
  if (*text == "Endurance") return GameType::Endurance;
  if (*text == "CountDown") return GameType::CountDown;
  if (*text == "Accumulated") return GameType::Accumulated;
  // The fallback -1 lies outside 1 to 3, so text that is no number ends as None: "2" gives the
  // kind numbered 2, "7" and "abc" give None.
  int n = Integer(text, -1);
  return n >= 1 && n <= 3 ? static_cast<GameType>(n) : GameType::None;
}

// The result holds a value even when both names are absent (then a single space), so callers may
// dereference it. A first name alone keeps the space after it: "Ann ".
OptText Joined(const OptText& first, const OptText& last) {
  return first.value_or("") + " " + last.value_or("");
}

std::vector<int> GameIds(const OptText& text) {
  std::vector<int> ids;
  for (const std::string& piece : CorvaneHelper::SplitGameIDs(text.value_or("")))
    ids.push_back(Integer(piece));
  return ids;
}

// Reads one challenge, either as a reply of its own (single) or as a row of a list. The single
// form fills the user's own times as well, and treats an empty start date differently.
ChallengeInfo Challenge(const Json& j, bool single) {
  ChallengeInfo c;
  OptText name = Text(j, "name"), start = Text(j, "start"), end = Text(j, "end");
  if (!Empty(name)) c.GroupName = name;
  // A list row takes the start date as it comes, absent included; a single reply without one keeps
  // the record's default.
  if (!single || !Empty(start)) c.StartDate = start;
  // Unlike the start date, the end date is set to empty text when missing, so it holds a value
  // after parsing.
  c.EndDate = Empty(end) ? OptText("") : end;
  c.Code = Text(j, "code");
  c.LeaderBoardType = Integer(Text(j, "leaderboard_type"));
  // The kind is the reply's number cast as it stands, not looked up by name as in GameTypeOf; a
  // missing or unreadable one becomes the value 0.
  c.GameType = static_cast<GameType>(Integer(Text(j, "game_type")));
  c.ChallengeType = static_cast<ChallengeType>(Integer(Text(j, "challenge_type")));
  c.SetTime = Integer(Text(j, "set_time"));
  c.SetUpTime = Integer(Text(j, "stepup_time"));
  if (single) {
    if (OptText updated = Text(j, "lastupdatedon"); !Empty(updated)) c.LastUpdatedDate = updated;
    c.TodayplayedTime = Integer(Text(j, "user_cur_day_total_time"));
    c.YesterdayPlayedTime = Integer(Text(j, "user_prev_day_total_time"));
    c.UserJoinedDate = Integer(Text(j, "is_user_joined_today"));
  }
  c.OwnerUserId = Text(j, "owner_user_id");
  c.PremiumGameIDs = GameIds(Text(j, "premium_game_ids"));
  return c;
}

// Counts such as badges and streaks stay text, so a missing one remains absent; score, time and
// age become numbers, where missing and 0 look the same.
GlobalLeaderBoardInfo BoardRow(const Json& j) {
  GlobalLeaderBoardInfo r;
  r.FirstName = Text(j, "firstname");
  r.LastName = Text(j, "lastname");
  r.CountryCode = Text(j, "country");
  r.Photo = Text(j, "photo");
  r.Badges = Text(j, "total_work_count");
  r.Streaks = Text(j, "current_consecutive_days");
  r.UserId = Text(j, "user_id");
  r.UserUniqueId = Text(j, "user_uniqueid");
  r.GenderType = GenderOf(Text(j, "gender"));
  r.Score = Integer(Text(j, "score"));
  r.Time = Integer(Text(j, "time"));
  r.Age = Integer(Text(j, "age"));
  r.Created = Text(j, "created");
  r.Days = Text(j, "days");
  r.GameType = GameTypeOf(Text(j, "game"));
  return r;
}

// Serves the two row types that name these fields alike. Members that only one of them has are
// left to the caller, as GetAHMLineBoardInfoList does with wins and losses.
template <class Row>
Row LevelRow(const Json& j) {
  Row r;
  r.FirstName = Text(j, "firstname");
  r.LastName = Text(j, "lastname");
  r.CountryCode = Text(j, "country");
  r.Photo = Text(j, "photo");
  r.UserId = Text(j, "user_id");
  r.Level = Text(j, "baseline_level");
  r.UserUniqueId = Text(j, "user_uniqueid");
  r.GenderType = GenderOf(Text(j, "gender"));
  r.Age = Integer(Text(j, "age"));
  r.Created = Text(j, "created");
  r.GameType = GameTypeOf(Text(j, "game"));
  return r;
}

/// The game id of a game-wise row, or none for rows shown elsewhere: the level games, the online match,
/// ids past the game table and ids that are no number.
std::optional<int> ShownGame(const Json& j) {
  // With -1 as fallback, an id that is missing or no number fails the lower bound below.
  int id = Integer(Text(j, "gameID"), -1);
  // The upper bound follows the table, so a game added there is accepted here without a change.
  int games = static_cast<int>(CorvaneHelper::PremiumGameTypeWithNameOrder().size());
  if (id < 1 || id > games || id == 17 || id == 25 || id == 42) return std::nullopt;
  return id;
}

RecentScoreInfo Recent(const Json& j) {
  RecentScoreInfo r;
  r.Created = Text(j, "created");
  r.Score = Text(j, "score");
  r.Duration = Text(j, "duration");
  r.baseline_level = Text(j, "baseline_level");
  r.baseline_level_status = Text(j, "baseline_level_status");
  return r;
}

// Reads the two statistics replies, which share the block up to BestTimeGame. With personalLog set
// it returns early with the log's fields; otherwise it goes on to the core stats. Some keys go to
// different fields in the two forms: current_consecutive_days fills CurrentConsecutiveDays or
// CurrentStreak.
PersonalInfo Stats(const Json& j, bool personalLog) {
  PersonalInfo p;
  p.CountryCode = Text(j, "country").value_or("");
  p.Photo = Text(j, "photo").value_or("");
  p.Rank = Integer(Text(j, "rank"));
  p.Age = Integer(Text(j, "age"));
  p.GenderType = static_cast<int>(GenderOf(Text(j, "gender")));
  p.BestScore = Text(j, "max_score").value_or("");
  p.BestTime = Integer(Text(j, "max_duration"));
  OptText bestTimeGame = Text(j, "best_time_game_id");
  // No best game is -1 rather than Integer's usual 0.
  p.BestTimeGame = Empty(bestTimeGame) ? -1 : Integer(bestTimeGame);
  if (personalLog) {
    p.UserName = *Joined(Text(j, "firstname"), Text(j, "lastname"));
    p.BestConsecutiveDays = Text(j, "best_consecutive_days").value_or("");
    p.CurrentConsecutiveDays = Text(j, "current_consecutive_days").value_or("");
    p.TotalPointsEarned = Integer(Text(j, "total_score"));
    p.TotalWorkOutTime = Integer(Text(j, "total_duration"));
    // Copied from BestTime, which must therefore be read first.
    p.MaximumDuration = p.BestTime;
    OptText bestScoreGame = Text(j, "best_score_game_id");
    // The same mark for no game as in BestTimeGame, but as text, because this field is a string.
    p.BestScoreGame = Empty(bestScoreGame) ? "-1" : *bestScoreGame;
    return p;
  }
  p.UserName = Text(j, "firstname").value_or("");
  p.BestStreak = Text(j, "best_consecutive_days").value_or("");
  p.CurrentStreak = Text(j, "current_consecutive_days").value_or("");
  p.TotalTime = Integer(Text(j, "total_duration"));
  p.TotalScoree = Text(j, "total_score").value_or("");
  p.TotalDays = Text(j, "total_days").value_or("");
  p.Day = Integer(Text(j, "total_time_of_day"));
  p.Week = Integer(Text(j, "total_time_of_week"));
  p.Month = Integer(Text(j, "total_time_of_month"));
  p.TotalWorkOutCount = Text(j, "total_work_count").value_or("");
  // A summary that is missing, or is not an array, leaves the list empty. The pointers lead into
  // j, which the caller keeps alive for the whole call.
  if (const Json* week = json_detail::FindMember(j, "last_week_summary"))
    for (const Json* day : Objects(*week))
      p.WeekSummaryList.push_back(
          {Text(*day, "week_day").value_or(""), Text(*day, "total_time").value_or("")});
  return p;
}

// Reads a record by its own JSON mapping instead of member by member; if that fails, the caller
// gets a default record and no sign of the failure.
template <class T>
T Shape(std::string_view text) {
  return JsonSerializationHelper::Deserialize<T>(text).value_or(T{});
}

}  // namespace

std::string JsonParser::GetSignUpJson(const SignUpInfo* signUpInfo) {
  // A missing record gives empty text, not an empty JSON object.
  return signUpInfo ? JsonSerializationHelper::Dump(SignUpBody(*signUpInfo)) : std::string();
}

SignUpInfo JsonParser::GetUserInfo(std::string_view userJsonString) {
  return UserInfoFromReply(userJsonString);
}

std::optional<std::string> JsonParser::GetAccessTokenInfoJson(std::string_view accessTokenJson) {
  Json j = Read(accessTokenJson);
  // An access_token that is present but empty comes back as empty text; only an absent or
  // non-scalar one, or a reply that is no object, gives nullopt.
  return j.is_object() ? Text(j, "access_token") : std::nullopt;
}

GlobalLeaderboardUserStatsInfo JsonParser::GetGlobalUserStatsInfo(std::string_view text) {
  Json j = Read(text);
  GlobalLeaderboardUserStatsInfo out;
  if (!j.is_object()) return out;
  // A missing or empty value becomes "-". This applies to object replies alone: any other reply
  // returns above with the record's defaults.
  auto orDash = [&](const char* key) {
    OptText value = Text(j, key);
    return Empty(value) ? OptText("-") : value;
  };
  out.rank = orDash("rank");
  out.score = orDash("score");
  out.time = orDash("time");
  // These two get no dash: a missing or empty value leaves the default in place.
  if (OptText v = Text(j, "current_consecutive_days"); !Empty(v)) out.current_consecutive_days = v;
  if (OptText v = Text(j, "total_work_count"); !Empty(v)) out.total_work_count = v;
  return out;
}

PersonalInfo JsonParser::GetCoreStats(std::string_view text) {
  Json j = Read(text);
  return j.is_object() ? Stats(j, false) : PersonalInfo{};
}

PersonalInfo JsonParser::GetPersonalInfo(std::string_view text) {
  Json j = Read(text);
  return j.is_object() ? Stats(j, true) : PersonalInfo{};
}

std::vector<UserWorkOutInfo> JsonParser::GetUserWorkOutList(std::string_view text) {
  std::vector<UserWorkOutInfo> out;
  const Json reply = Read(text);
  for (const Json* e : Objects(reply)) {
    UserWorkOutInfo w;
    w.ExerciseID = Text(*e, "id").value_or("");
    w.Score = Integer(Text(*e, "score"));
    w.Date = Text(*e, "created").value_or("");
    w.Time = Number(Text(*e, "duration"));
    w.ApplicationID = Text(*e, "application_id").value_or("");
    out.push_back(std::move(w));
  }
  return out;
}

ExerciseInfoJson JsonParser::GetExerciseInfoInfoJson(std::string_view text) {
  return Shape<ExerciseInfoJson>(text);
}

BestScoreInfoJson JsonParser::GetBestScoreInfoJson(std::string_view text) {
  return Shape<BestScoreInfoJson>(text);
}

std::vector<RecentScoreInfo> JsonParser::GetGameOverRecentScore(std::string_view text) {
  // The list is converted in one step; when that fails, the result is an empty list.
  return JsonSerializationHelper::Deserialize<std::vector<RecentScoreInfo>>(text).value_or(
      std::vector<RecentScoreInfo>{});
}

std::vector<RecentScoreInfo> JsonParser::GetBaseLineRecentScore(std::string_view text) {
  std::vector<RecentScoreInfo> out;
  const Json reply = Read(text);
  for (const Json* e : Objects(reply)) {
    RecentScoreInfo r = Recent(*e);
    // Recent fills the score when the reply has one; it is cleared here, so baseline rows carry
    // their level without a score.
    r.Score.reset();
    out.push_back(std::move(r));
  }
  return out;
}

GameOverScoreData JsonParser::GetGameOverInfoScoreList(std::string_view text) {
  GameOverScoreData out;
  Json j = Read(text);
  if (!j.is_object()) return out;
  // The recent scores may be missing while the totals below are present, so the two are read
  // independently.
  if (const Json* recent = json_detail::FindMember(j, "recent_exercises"))
    for (const Json* e : Objects(*recent)) {
      RecentScoreInfo r;
      r.Created = Text(*e, "created");
      r.Duration = Text(*e, "duration");
      r.Score = Text(*e, "score");
      out.RecentScores.push_back(std::move(r));
    }
  // These stay optional, which lets a caller tell a missing rank from a rank of "0".
  out.HighScore = Text(j, "top_score");
  out.Rank = Text(j, "rank");
  out.CurrentStreak = Text(j, "current_streak");
  return out;
}

ChallengeInfo JsonParser::GetChallengeInfo(std::string_view text) {
  Json j = Read(text);
  // True selects the single form, with the user's own times and the last update.
  return j.is_object() ? Challenge(j, true) : ChallengeInfo{};
}

std::vector<ChallengeInfo> JsonParser::GetChallengesList(std::string_view text) {
  std::vector<ChallengeInfo> out;
  const Json reply = Read(text);
  // False leaves the user's own times and the last update at their defaults in each list entry.
  for (const Json* e : Objects(reply)) out.push_back(Challenge(*e, false));
  return out;
}

std::string JsonParser::GetChallengeCode(std::string_view text) {
  Json j = Read(text);
  return j.is_object() ? Text(j, "code").value_or("") : std::string();
}

std::vector<GroupChallengeMemberInfo> JsonParser::GetGroupChallengeMembersList(std::string_view text) {
  std::vector<GroupChallengeMemberInfo> out;
  const Json reply = Read(text);
  for (const Json* e : Objects(reply)) {
    GroupChallengeMemberInfo m;
    m.FirstName = Text(*e, "firstname");
    m.LastName = Text(*e, "lastname");
    m.CountryCode = Text(*e, "country");
    m.Photo = Text(*e, "photo");
    m.UserUniqueId = Text(*e, "user_uniqueid");
    m.GenderType = GenderOf(Text(*e, "gender"));
    m.Score = Integer(Text(*e, "score"));
    m.Time = Integer(Text(*e, "time"));
    m.Age = Integer(Text(*e, "age"));
    out.push_back(std::move(m));
  }
  return out;
}

// Every member is kept as the text that came, dates, counts and game ids included; converting them
// is left to whoever uses the list.
std::vector<PublicChallengeInfo> JsonParser::GetPublicChallengeList(std::string_view text) {
  std::vector<PublicChallengeInfo> out;
  const Json reply = Read(text);
  for (const Json* e : Objects(reply)) {
    PublicChallengeInfo c;
    c.ChallengeName = Text(*e, "name");
    c.DaysRemaining = Text(*e, "remaining_days");
    c.GameType = Text(*e, "game_type");
    c.Difficulty = Text(*e, "difficulty");
    c.Users = Text(*e, "users_count");
    c.GameIds = Text(*e, "premium_game_ids");
    c.ChallengeID = Text(*e, "code");
    c.StartDate = Text(*e, "start_date");
    c.EndDate = Text(*e, "end_date");
    c.IsJoined = Text(*e, "is_joined");
    out.push_back(std::move(c));
  }
  return out;
}

AccumulatedChallengeInfo JsonParser::GetAccumulated(std::string_view text) {
  Json j = Read(text);
  AccumulatedChallengeInfo out;
  if (!j.is_object()) return out;
  out.ChallengeTime = Integer(Text(j, "challenge_target_time"));
  out.UserAchivedTime = Integer(Text(j, "user_total_time"));
  // The flag is read as an integer, so "1" gives 1 and a missing member gives 0.
  out.IsCompleted = Integer(Text(j, "is_target_completed"));
  return out;
}

std::vector<GlobalLeaderBoardInfo> JsonParser::GetGlobalLeaderBoardInfoList(std::string_view text) {
  std::vector<GlobalLeaderBoardInfo> out;
  const Json reply = Read(text);
  for (const Json* e : Objects(reply)) out.push_back(BoardRow(*e));
  return out;
}

GlobalLeaderBoardInfo JsonParser::GetBaselineUserStats(std::string_view text) {
  Json j = Read(text);
  GlobalLeaderBoardInfo out;
  // Level is the one field filled; the rest of the row keeps its defaults.
  if (j.is_object()) out.Level = Text(j, "level");
  return out;
}

AHMLeaderboradInfo JsonParser::GetAHMUserStats(std::string_view text) {
  Json j = Read(text);
  AHMLeaderboradInfo out;
  if (!j.is_object()) return out;
  out.WinCount = Text(j, "win_count");
  out.LossCount = Text(j, "lose_count");
  return out;
}

std::vector<AHMLeaderboradInfo> JsonParser::GetAHMLineBoardInfoList(std::string_view text) {
  std::vector<AHMLeaderboradInfo> out;
  const Json reply = Read(text);
  for (const Json* e : Objects(reply)) {
    AHMLeaderboradInfo r = LevelRow<AHMLeaderboradInfo>(*e);
    r.LossCount = Text(*e, "lose_count");
    r.WinCount = Text(*e, "win_count");
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<BaselineLeaderboradInfo> JsonParser::GetBaseLineBoardInfoList(std::string_view text) {
  std::vector<BaselineLeaderboradInfo> out;
  const Json reply = Read(text);
  for (const Json* e : Objects(reply)) out.push_back(LevelRow<BaselineLeaderboradInfo>(*e));
  return out;
}

std::vector<LeaderboardItemData> JsonParser::GetGameWiseLeaderboardData(std::string_view text) {
  std::vector<LeaderboardItemData> out;
  const Json reply = Read(text);
  for (const Json* e : Objects(reply)) {
    std::optional<int> game = ShownGame(*e);
    // Rows of games shown elsewhere are dropped, so the result can be shorter than the reply and
    // its positions do not match the reply's.
    if (!game) continue;
    LeaderboardItemData d;
    d.gameID = *game;
    d.UserName = Joined(Text(*e, "firstname"), Text(*e, "lastname"));
    d.Score = Integer(Text(*e, "score"));
    d.Time = Text(*e, "time");
    // UserId comes from user_unique_id here and UID from user_id, whereas in the other board rows
    // UserId is the user_id. Comparing ids across row types needs care.
    d.UserId = Text(*e, "user_unique_id");
    d.UpdateTime = Text(*e, "updated_time");
    d.UID = Text(*e, "user_id");
    out.push_back(std::move(d));
  }
  return out;
}

LeaderboardItemData JsonParser::GetUserData(std::string_view text) {
  Json j = Read(text);
  LeaderboardItemData d;
  if (!j.is_object()) return d;
  // The id is not passed through ShownGame: the user's own row is returned for any game, with 0
  // when the id is missing. Unlike the list rows, it carries a rank and leaves UID unset.
  d.gameID = Integer(Text(j, "gameID"));
  d.UserName = Joined(Text(j, "firstname"), Text(j, "lastname"));
  d.Rank = Text(j, "rank");
  d.Score = Integer(Text(j, "score"));
  d.Time = Text(j, "time");
  d.UserId = Text(j, "user_unique_id");
  d.UpdateTime = Text(j, "updated_time");
  return d;
}

std::vector<GameWiseLBItem> JsonParser::GetGameOrderPlayed(std::string_view text,
                                                           LeaderboardType leaderboardType) {
  std::vector<GameWiseLBItem> out;
  // Other boards have no game order, so they get an empty list before the text is even parsed.
  if (leaderboardType != LeaderboardType::Squat && leaderboardType != LeaderboardType::Corvane) return out;
  const Json reply = Read(text);
  for (const Json* e : Objects(reply)) {
    std::optional<int> game = ShownGame(*e);
    if (!game) continue;
    bool squat = CorvaneHelper::Contains(CorvaneHelper::SquatGames, static_cast<PremiumGameType>(*game));
    // Keeps a game when its kind matches the board. A squat game gives true != true on the Squat
    // board and stays, but true != false on the Corvane board and is skipped, so a shown game
    // belongs to exactly one of the two.
    if (squat != (leaderboardType == LeaderboardType::Squat)) continue;
    out.push_back({*game, Text(*e, "updated_time")});
  }
  return out;
}

std::vector<int> JsonParser::GetPlankDaysList(std::string_view text) {
  std::vector<int> out;
  const Json reply = Read(text);
  // A row without a readable day still adds an entry, 0, so the length equals the number of object
  // rows.
  for (const Json* e : Objects(reply)) out.push_back(Integer(Text(*e, "day")));
  return out;
}

BadWordinfoJson JsonParser::GetBadWord(std::string_view text) { return Shape<BadWordinfoJson>(text); }

std::vector<VimeoInfo> JsonParser::GetVimeoFolderVideos(std::string_view text) {
  std::vector<VimeoInfo> out;
  Json j = Read(text);
  if (!j.is_object()) return out;
  if (const Json* data = json_detail::FindMember(j, "data"))
    for (const Json* e : Objects(*data)) out.push_back({Text(*e, "name"), Text(*e, "uri")});
  return out;
}

std::string JsonParser::GetError(std::string_view text) {
  Json j = Read(text);
  // Empty text can mean no error or a reply that is not an object, so it does not by itself prove
  // success.
  return j.is_object() ? Text(j, "error").value_or("") : std::string();
}

std::optional<AssetBundleVersion> JsonParser::GetAssetBundleVersion(std::string_view text) {
  Json j = Read(text);
  // An object that names no version is no version reply: the stored versions hold.
  if (!j.is_object() || !(j.contains("ui_assetbundle_version") || j.contains("game_assetbundle_version") ||
                          j.contains("app_version")))
    return std::nullopt;
  AssetBundleVersion v;
  // One named version is enough to get here, and the others fall back: {"app_version":"2"} gives 0
  // for both bundle versions.
  v.ui_assetbundle_version = Integer(Text(j, "ui_assetbundle_version"));
  v.game_assetbundle_version = Integer(Text(j, "game_assetbundle_version"));
  v.app_version = Text(j, "app_version");
  return v;
}

std::string JsonParser::setupTestJson(const TestClass* testclass) {
  if (!testclass) return {};
  Json j;
  // The number is written as a JSON string: 7 becomes "7".
  j["number"] = std::to_string(testclass->number);
  j["name"] = testclass->name;
  return JsonSerializationHelper::Dump(j);
}

}  // namespace corvane
