/*
 * Works out the days, times, games and texts of challenges in functions that keep no data between
 * calls; today, the clock and the web root come from the caller. The day functions build on
 * StartDay: DaysSinceStart counts from it, DayTime and GameOfDay use that count, and
 * MissedYesterday uses both count and time. A start that cannot be parsed counts as day 0 of a
 * challenge already begun. The checks return the first message that applies, or an empty string.
 * The invitations nest: the link goes into the text, and the escaped text into the address.
 */
#include "challenges/challenge_rules.h"

#include "core/messages.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <regex>

namespace corvane::challenge_rules {

using Messages = Corvane2ReWriteMessages;

// Only the last part is always padded below an hour, and only the seconds above it: 3907 seconds
// give 1, then 307 / 60 = 5, then 7, so "1:5:07".
std::string MemberTime(long long seconds) {
  if (seconds < 3600) return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
  return fmt::format("{}:{}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

std::string MemberAge(Gender gender, int age) {
  std::string out;
  switch (gender) {
    case Gender::Male:
      out = "Male";
      break;
    case Gender::Female:
      out = "Female";
      break;
    default:
      out = " -";
  }
  // No birthday reaches the app as an age of 0; it reads as unknown, as on the leaderboards.
  return out + (age <= 0 || age > 100 ? std::string(" -") : " " + std::to_string(age));
}

// 15 characters pass unchanged; 16 become 15 plus the dots, so a result can be 18 long.
std::string ShortName(const std::string& name) {
  return name.size() > 15 ? name.substr(0, 15) + "..." : name;
}

// The set-up screen passes its GameType as a number, so these cases have to stay in step with that
// enum.
std::string KindName(int kind) {
  switch (kind) {
    case 1:
      return "Endurance";
    case 2:
      return "CountDown";
    case 3:
      return "Accumulated";
    default:
      return std::to_string(kind);
  }
}

std::string PlainDateLabel(const std::string& text) {
  LocalTime t;
  if (!ParseDateTime(text, t)) return {};
  return fmt::format("{:02}-{:02}-{:04}", t.month, t.day, t.year);
}

// The time is cleared so that only the date counts in later comparisons. Nothing is converted
// between zones, which would move the day for some users.
std::optional<LocalTime> StartDay(const ChallengeInfo& challenge) {
  LocalTime t;
  if (!ParseDateTime(challenge.StartDate.value_or(""), t)) return std::nullopt;
  t.hour = t.minute = t.second = 0;
  return t;
}

// An unreadable start gives 0, the same as the first day, so callers that must tell the two apart
// have to ask StartDay.
int DaysSinceStart(const ChallengeInfo& challenge, const LocalTime& today) {
  auto start = StartDay(challenge);
  return start ? CalendarDaysBetween(*start, today) : 0;
}

// With a set time of 180 and a step-up of 30, the start day asks for 180 and three days later for
// 180 + 30 * 3 = 270. Before the start the count is negative, and the max keeps the time from
// falling below 180.
int DayTime(const ChallengeInfo& challenge, const LocalTime& today) {
  if (challenge.SetUpTime == 0) return challenge.SetTime;
  return challenge.SetTime + challenge.SetUpTime * std::max(0, DaysSinceStart(challenge, today));
}

std::optional<int> GameOfDay(const ChallengeInfo& challenge, const LocalTime& today) {
  const std::vector<int>& games = challenge.PremiumGameIDs;
  if (games.empty()) return std::nullopt;
  // A single ID of 0 stands for no choice and is played as game 1. In a longer list the IDs are
  // returned as they are.
  if (games.size() == 1) return games[0] == 0 ? 1 : games[0];
  const int days = DaysSinceStart(challenge, today);
  // With three games, day 0 gives index 0, day 2 index 2 and day 3 index 0 again. Days before the
  // start use the first game, since a negative count must not reach the cast to size_t.
  const size_t index = days < 1 ? 0 : static_cast<size_t>(days) % games.size();
  return games[index];
}

bool HasStarted(const ChallengeInfo& challenge, const LocalTime& today) {
  auto start = StartDay(challenge);
  return !start || CalendarDaysBetween(*start, today) >= 0;
}

bool MissedYesterday(const ChallengeInfo& challenge, const LocalTime& today) {
  // Today's time less one step-up is yesterday's time. With 180 and a step-up of 30, day 2 asks
  // for 240, so yesterday needed 210: 200 played is a miss, 210 is not. The test for at least one
  // day since the start matters because on the start day there is no earlier day to subtract back
  // to.
  const int dayTime = DayTime(challenge, today);
  return DaysSinceStart(challenge, today) >= 1 && challenge.UserJoinedDate == 0 &&
         challenge.YesterdayPlayedTime < dayTime - challenge.SetUpTime;
}

// With a day's time of 300, 120 played leaves 180. Once 300 or more is played the result is 300
// again and never 0, so a further run still has time to count down.
int AccumulatedRemainder(int dayTime, int playedToday) {
  return playedToday < dayTime ? dayTime - playedToday : dayTime;
}

// Start and end are treated differently on purpose of the format: noon unconverted keeps the date
// that StartDay reads back, while the end is a real moment. For a phone five hours behind UTC, an
// end on 10 March is sent as 04:59:59 on 11 March.
std::string CreateBody(const ChallengeForm& form, const CalendarClock& clock) {
  LocalTime start = form.start;
  start.hour = 12;
  start.minute = start.second = 0;
  LocalTime endLocal = form.end;
  endLocal.hour = 23;
  endLocal.minute = 59;
  endLocal.second = 59;
  nlohmann::ordered_json body;
  body["name"] = form.name;
  body["start"] = FormatDateTime(start);
  body["end"] = FormatDateTime(clock.LocalToUtc(endLocal));
  body["leaderboard_type"] = std::to_string(form.leaderboardType);
  body["challenge_type"] = std::to_string(static_cast<int>(form.challengeType));
  body["game_type"] = std::to_string(static_cast<int>(form.kind));
  body["set_time"] = std::to_string(form.setTime);
  body["stepup_time"] = std::to_string(form.stepUp);
  body["AccessToken"] = form.accessToken;
  body["premium_game_ids"] = form.games;
  body["is_private"] = form.isPrivate;
  body["is_premium"] = "0";
  // The replace handler turns invalid UTF-8 in a name into a replacement character; the default
  // handler would throw. The ordered type keeps the members in the order written above.
  return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The order decides which message the user sees when several apply. Exactly 120 days pass and 121
// do not. Today is allowed as the start, and the end must be at least one day after the start, so
// an end before the start gets the same-date message unless it also lies in the past.
std::string DatesProblem(const std::optional<LocalTime>& start, const std::optional<LocalTime>& end,
                         const LocalTime& today) {
  if (!start) return std::string(Messages::StartDateDataValidationErrorMessage);
  if (!end) return std::string(Messages::EndDateDataValidationErrorMessage);
  const int length = CalendarDaysBetween(*start, *end);
  if (length > 120) return std::string(Messages::ChallengeDaysWarningMessage);
  if (CalendarDaysBetween(today, *start) < 0 || CalendarDaysBetween(today, *end) < 0)
    return std::string(Messages::DateValidationMesage);
  if (length <= 0) return std::string(Messages::SameDateValidationMesage);
  return {};
}

// The length is judged without outer blanks, so "  abc  " is too short and four characters are the
// least. The pattern sees the name untrimmed: outer spaces pass it, but a tab or line break is
// refused.
std::string NameProblem(const std::string& name) {
  const auto first = name.find_first_not_of(" \t\r\n");
  const std::string trimmed = first == std::string::npos
                                  ? std::string()
                                  : name.substr(first, name.find_last_not_of(" \t\r\n") - first + 1);
  if (trimmed.empty()) return std::string(Messages::DataValidationErrorMessage);
  if (trimmed.size() <= 3) return std::string(Messages::GroupChallengeGroupNameValidationMesage);
  static const std::regex allowed("^[a-zA-Z0-9 ]*$");
  if (!std::regex_match(name, allowed)) return std::string(Messages::BadWordWarning);
  return {};
}

// Nothing is put between the root and the page name, so the root has to bring its own slash.
std::string ChallengeLink(const std::string& webRoot, const std::string& code, bool email) {
  return webRoot + "join_challenge?" + code + (email ? "&v2" : "");
}

// Returns plain text with real line breaks. It has to go through EscapeForMail before it can be
// part of an address, as SmsAddress does.
std::string TextInvitation(const std::string& sender, const ChallengeInfo& challenge,
                           const std::string& webRoot) {
  const std::string code = challenge.Code.value_or("");
  return sender + " has invited you to join the " + challenge.GroupName.value_or("") +
         " challenge. Use the group code " + code +
         " to join the challenge. \n\nClick the link below to join the challenge. \n\n" +
         ChallengeLink(webRoot, code, false);
}

std::string EmailInvitation(const std::string& sender, const ChallengeInfo& challenge,
                            const std::string& webRoot) {
  const std::string code = challenge.Code.value_or("");
  return "Hi,\n\n" + sender + " has invited you to join the " + challenge.GroupName.value_or("") +
         " challenge. Use the following group code " + code +
         " to join the challenge.\n\n Click the link below to join the challenge. \n\n" +
         ChallengeLink(webRoot, code, true) + "\n\n Best Regards,\nCorvane Team";
}

std::string EscapeForMail(const std::string& text) {
  std::string out;
  // The bytes are read as unsigned because isalnum is undefined for negative values, which bytes
  // above 127 can be. "A&B é" becomes "A%26B%20%C3%A9", and a line break becomes "%0A".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*')
      out += static_cast<char>(c);
    else if (c == ' ')
      out += "%20";
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

std::string SmsAddress(const std::string& sender, const ChallengeInfo& challenge,
                       const std::string& webRoot) {
  // Escaped like the mail's body, so that "&", "#" or "%" in a name neither cut the message short nor
  // add parameters to the address.
  return "sms:?body=" + EscapeForMail(TextInvitation(sender, challenge, webRoot));
}

// The link inside the body is escaped too, so its "&v2" travels as "%26v2" and does not start a
// new mail parameter.
std::string MailAddress(const std::string& sender, const ChallengeInfo& challenge,
                        const std::string& webRoot) {
  return "mailto:?subject=Corvane&body=" + EscapeForMail(EmailInvitation(sender, challenge, webRoot));
}

// The texts are compared whole, with case and spelling as they stand. Tidying the spelling here
// would send a reply that uses it to the general join error at the end.
std::string JoinRefusal(const std::string& serviceError) {
  if (serviceError == "Not a valid Group Challenge code")
    return std::string(Messages::NotAValidGroupChallengeCode);
  if (serviceError == "Already a member of the challeneg")
    return std::string(Messages::AlreadyAMemberOfTheChallenege);
  if (serviceError == "Challenge expired") return std::string(Messages::ChallengeCompleted);
  if (serviceError == "You have been removed from this challenege")
    return "You are not eligible for this Challenge";
  return std::string(Messages::ChallengeJoinError);
}

namespace {

// The whole text has to be a number: "12" gives 12, "12 days" gives 0. Empty text and numbers too
// large for an int make stoi throw and also end as 0.
int NumberOr0(const std::string& text) {
  try {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    return used == text.size() ? value : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace

// A missing difficulty arrives here as empty text, counts as 0 and so reads "Easy".
std::string DifficultyLabel(const std::string& difficulty) {
  const int value = NumberOr0(difficulty);
  return value <= 60 ? "Easy" : value <= 240 ? "Medium" : "Hard";
}

std::string KindLabel(const std::string& kind) { return KindName(NumberOr0(kind)); }

// "-1" is compared as text and drops the days part. The singular is used below two, so 0 users
// read "0 User".
std::string BrowserRowDetails(const PublicChallengeInfo& info) {
  const std::string users = info.Users.value_or("");
  const std::string days = info.DaysRemaining.value_or("");
  std::string out = DifficultyLabel(info.Difficulty.value_or("")) + ", " + users +
                    (NumberOr0(users) < 2 ? " User, " : " Users, ");
  if (days != "-1") out += days + (NumberOr0(days) > 1 ? " Days, " : " Day, ");
  return out;
}

// The same facts as the browser row with other spacing. Both "-1" and an empty text leave out the
// days.
std::string DetailsLine(const PublicChallengeInfo& info) {
  const std::string users = info.Users.value_or("");
  const std::string days = info.DaysRemaining.value_or("");
  std::string out = DifficultyLabel(info.Difficulty.value_or("")) + " , " + users +
                    (NumberOr0(users) < 2 ? " User" : " Users") + " , ";
  if (days != "-1" && !days.empty()) out += days + (NumberOr0(days) > 1 ? " Days" : " Day");
  return out;
}

}  // namespace corvane::challenge_rules
