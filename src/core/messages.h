/*
 * Holds user-facing texts as compile-time views over string literals, so using one needs no object
 * and no allocation, and a view stays valid for the whole run. The texts have no placeholders:
 * limits such as 120 days or 60 minutes are written out, so a limit that changes in the checks
 * must be changed here as well.
 */
#pragma once

#include <string_view>

namespace corvane {

/// The app's fixed user-facing texts, shown exactly as written.
struct Corvane2ReWriteMessages {
  // The compiler joins neighbouring literals with nothing between them, so the space that ends a
  // piece is what keeps "increase" and "workout" apart. The other texts split inside a sentence
  // depend on it too.
  static constexpr std::string_view GamemixCountdownTimeMessage =
      "Oops! You are selecting too many games for this workout time. Please select less games or increase "
      "workout time.";
  static constexpr std::string_view LeaveGroupChallengeMessage =
      "Are you sure you want to leave this challenge?";
  static constexpr std::string_view NotCompletedMessage = "Sorry, this feature has not been implemented";
  // The general text for missing input; the three that follow each name one field: start date,
  // time zone or end date.
  static constexpr std::string_view DataValidationErrorMessage =
      "Please fill the required fields before you submit.";
  static constexpr std::string_view StartDateDataValidationErrorMessage =
      "Please select start date before you submit.";
  static constexpr std::string_view SetTimeValidationErrotMessege =
      "Please select Timezone before you submit.";
  static constexpr std::string_view EndDateDataValidationErrorMessage =
      "Please select end date before you submit.";
  static constexpr std::string_view EmailValidationErrorMessage = "Enter a valid email address.";
  static constexpr std::string_view PasswordMisMatchValidationMessage =
      "Password and confirm password entries must be the same.";
  // "At least 8" takes in the limit itself: 8 characters fit these words, 7 do not.
  static constexpr std::string_view PasswordLengthLimitMessage =
      "The password must have at least 8 characters.";
  // The game hints are in capitals in the literals themselves, so they need no conversion for
  // display.
  static constexpr std::string_view GAME_COMBO_TARGET = "TOUCH & DESTROY PLANET - HOLD ON BLUE";
  static constexpr std::string_view GAME_TWIST = "TWIST RIGHT - LEFT & DESTROY PLANET";
  // GAME_DESTORY_BIG has the same words in a constant of its own, so a change to one leaves the
  // other as it is.
  static constexpr std::string_view GAME_HIDE_SEEK = "LOCK & HOLD FOR 2 SECONDS";
  static constexpr std::string_view GAME_FALLING = "TILT LEFT/RIGHT - CATCH FALLING BALLS";
  static constexpr std::string_view GAME_WHACK_MOLE = "TOUCH APPEARING PLANET";
  static constexpr std::string_view GAME_DESTORY_BIG = "LOCK & HOLD FOR 2 SECONDS";
  // Promises a later upload, so it fits only where the score has been stored for one.
  static constexpr std::string_view SaveInLocalDB =
      "Unable to connect to the Internet. Your game scores will be saved and uploaded the next time you have "
      "internet connectivity.";
  // The suffix of these four is their order and not a time: 1, 2, 3 and 4 stand for 30, 20, 10 and
  // 5 seconds left.
  static constexpr std::string_view WarningMessage_1 = "YOU HAVE ONLY 30 SECONDS LEFT.";
  static constexpr std::string_view WarningMessage_2 = "YOU HAVE ONLY 20 SECONDS LEFT.";
  static constexpr std::string_view WarningMessage_3 = "YOU HAVE ONLY 10 SECONDS LEFT.";
  static constexpr std::string_view WarningMessage_4 = "YOU HAVE ONLY 5 SECONDS LEFT.";
  static constexpr std::string_view TermsAndConditionMessage =
      "Please agree to the Terms and Conditions to continue.";
  // "Later than" leaves out today: on the 10th of a month, the 11th is the first date that fits.
  static constexpr std::string_view DateValidationMesage = "Select a date later than the current date.";
  // An end equal to the start does not fit either: with a start on the 10th, the earliest end is
  // the 11th.
  static constexpr std::string_view SameDateValidationMesage = "End Date must be later than Start Date.";
  // "More than 3" leaves out the limit, unlike the password text: "abc" is too short and "abcd" is
  // the shortest name that fits.
  static constexpr std::string_view GroupChallengeGroupNameValidationMesage =
      "The group name must contain more than 3 characters.";
  // Speaks of the server, while InternetErrorMessage points the user to their own connection and
  // SaveInLocalDB tells what becomes of the scores.
  static constexpr std::string_view NetworkError =
      "Unable to connect to the server as a network error has occurred. Please try again later.";
  static constexpr std::string_view CodeCopied = "Group Code Copied";
  // Together with the next text this gives a range with both ends allowed, from 1 to 3600 seconds.
  static constexpr std::string_view MinumamSetTime = "The minimum time limit allowed is 1 second.";
  static constexpr std::string_view MaximamSetTime = "The maximum time limit allowed is 60 minutes.";
  static constexpr std::string_view InvalidEmailAndPassword = "Invalid email or password.";
  static constexpr std::string_view UserNotFound = "The specified email does not exist.";
  static constexpr std::string_view ExcerciseCreationFailed =
      "An error occurred during the exercise creation. Please try again later.";
  static constexpr std::string_view AccountUpdationFailed =
      "An error occurred while updating the account. Please try again later.";
  static constexpr std::string_view ChallengeCreationFailed =
      "An error occurred while creating the challenge. Please try again later.";
  static constexpr std::string_view ChallengeJoinError =
      "An error occurred while joining the challenge. Please try again later.";
  static constexpr std::string_view NotAValidGroupChallengeCode = "Invalid Group Challenge Code.";
  static constexpr std::string_view AlreadyAMemberOfTheChallenege =
      "You are already a member of this challenge.";
  static constexpr std::string_view EmailAlreadyExixt = "This email already exists. Specify a new one.";
  static constexpr std::string_view EmailSendFailedError =
      "An error occurred while sending the email. Please try again later.";
  static constexpr std::string_view LogoutError =
      "An error occurred while logging out. Please try again later.";
  static constexpr std::string_view LeavingChallengeError =
      "An error occurred during the process. Please try again later.";
  static constexpr std::string_view ChallengeUpdationFailed =
      "An error occurred while updating the challenge. Please try again later.";
  static constexpr std::string_view ChallengeNotStarted = "Challenge is not active";
  static constexpr std::string_view ChallengeCompleted = "The specified challenge is completed";
  // Worded as a question about a deletion that cannot be undone, so it needs a dialog with a
  // choice, shown before anything is deleted.
  static constexpr std::string_view ResetPersonalLogConfirmation =
      "This action will delete your personal log permanently. Are you sure you want to proceed?";
  static constexpr std::string_view ResetPersonalLogError =
      "An error occurred while reseting personal log. Please try again later.";
  static constexpr std::string_view ChangePasswordSucess = "The password has been changed successfully.";
  static constexpr std::string_view FiveDayStreakCompletedMessage =
      "You just reached a 5 days streak! Keep it up!";
  // The leading space is part of the string, so joining it to a preceding text needs no other
  // space.
  static constexpr std::string_view BadWordWarning = " Try another name, this is not allowed.";
  // The apostrophe in "user’s" is a curly one that takes three bytes in UTF-8, so size() is two
  // more than the number of characters.
  static constexpr std::string_view BadgeInfo = "Badges showcase a user’s total Corvane workout sessions.";
  static constexpr std::string_view StreakInfo =
      "Streaks represent the number of days in a row that a user has played Corvane.";
  // A length of 120 days still fits this text; 121 is the first that does not.
  static constexpr std::string_view ChallengeDaysWarningMessage = "A challenge can be a maximum of 120 days.";
  static constexpr std::string_view PhotoSaveError =
      "An error occured while saving photo,Please try again later.";
  static constexpr std::string_view DeletwAccountWarning =
      "Deleting your account will remove all your workout history too. Do you want to delete your account?";
  static constexpr std::string_view InternetErrorMessage = "Please check your network connection";
};

}  // namespace corvane
