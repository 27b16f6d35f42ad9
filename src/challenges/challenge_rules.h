#pragma once

#include "core/clock.h"
#include "records/game_info.h"
#include "records/sign_up_info.h"
#include "webservice/reply_records.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane::challenge_rules {

// ---- Texts of rows ------------------------------------------------------------------------------------

/// A member's time: "5:07" below an hour, "1:5:07" from one (minutes within the hour without a zero).
std::string MemberTime(long long seconds);
/// "Male 34", " - 34", "Female -": the gender word or " -", then a blank and the age or " -" above 100.
std::string MemberAge(Gender gender, int age);
/// A name of more than 15 characters as its first 15 and "...".
std::string ShortName(const std::string& name);
/// "Endurance", "CountDown", "Accumulated"; any other kind as its number.
std::string KindName(int kind);
/// "MM-dd-yyyy" of a date text's own date part, as it stands ("" when it is no date).
std::string PlainDateLabel(const std::string& text);

// ---- Days ---------------------------------------------------------------------------------------------

/// The calendar date that a challenge's start names. The start is sent as noon of the chosen day, so its
/// date part is read as it stands, in every zone.
std::optional<LocalTime> StartDay(const ChallengeInfo& challenge);
/// Whole days from the start's day to today (negative before it).
int DaysSinceStart(const ChallengeInfo& challenge, const LocalTime& today);
/// The day's time: the set time plus the step-up for every day since the start.
int DayTime(const ChallengeInfo& challenge, const LocalTime& today);
/// The game of the day: the challenge's games in turn; game 1 for a challenge made without one; none when
/// the list is empty.
std::optional<int> GameOfDay(const ChallengeInfo& challenge, const LocalTime& today);
/// Whether the challenge has begun today or earlier.
bool HasStarted(const ChallengeInfo& challenge, const LocalTime& today);
/// The daily rule of an accumulated challenge: a member who did not join today and played less than the
/// previous day's time yesterday is dropped.
bool MissedYesterday(const ChallengeInfo& challenge, const LocalTime& today);
/// What an accumulated run counts down from today: the time still missing, or a whole day's time once it
/// has been reached.
int AccumulatedRemainder(int dayTime, int playedToday);

// ---- Creating -----------------------------------------------------------------------------------------

struct ChallengeForm {
  std::string name;
  int leaderboardType = 1;
  ChallengeType challengeType = ChallengeType::MultiPlayer;
  GameType kind = GameType::Endurance;
  int setTime = 180, stepUp = 0;
  std::string accessToken, games, isPrivate = "1";
  LocalTime start, end;  // dates chosen, midnight
};
/// The body of /challenges: twelve text members in their order. The start is the chosen day at noon as
/// it stands; the end the chosen day's local 23:59:59 as UTC.
std::string CreateBody(const ChallengeForm& form, const CalendarClock& clock);
/// The first check a set of dates fails, or "" when they pass.
std::string DatesProblem(const std::optional<LocalTime>& start, const std::optional<LocalTime>& end,
                         const LocalTime& today);
/// The first check a challenge's name fails before the bad-word check, or "".
std::string NameProblem(const std::string& name);

// ---- Invitations --------------------------------------------------------------------------------------

std::string ChallengeLink(const std::string& webRoot, const std::string& code, bool email);
std::string TextInvitation(const std::string& sender, const ChallengeInfo& challenge,
                           const std::string& webRoot);
std::string EmailInvitation(const std::string& sender, const ChallengeInfo& challenge,
                            const std::string& webRoot);
/// Form encoding (UTF-8 bytes as %XX, a blank as "+"), then every "+" as "%20".
std::string EscapeForMail(const std::string& text);
std::string SmsAddress(const std::string& sender, const ChallengeInfo& challenge, const std::string& webRoot);
std::string MailAddress(const std::string& sender, const ChallengeInfo& challenge,
                        const std::string& webRoot);

// ---- Joining ------------------------------------------------------------------------------------------

/// The dialog text for the service's refusal of a join.
std::string JoinRefusal(const std::string& serviceError);

// ---- Public challenges --------------------------------------------------------------------------------

/// "Easy" up to 60, "Medium" to 240, "Hard" above; text that is not a number is 0.
std::string DifficultyLabel(const std::string& difficulty);
/// The kind of a public challenge by its number text.
std::string KindLabel(const std::string& kind);
/// A row's line: "Medium, 1 User, 5 Days, " (no days part for a challenge without an end).
std::string BrowserRowDetails(const PublicChallengeInfo& info);
/// The details' line: "Hard , 12 Users , 3 Days".
std::string DetailsLine(const PublicChallengeInfo& info);

}  // namespace corvane::challenge_rules
