/*
 * Gathers the wording of the account dialogs and prompts as compile-time C strings. Some constants
 * point into the shared message table, so a new wording there shows up here by itself; the others
 * are literals to be edited in place. Being inline, they can be included in many source files
 * without clashing definitions.
 */
#pragma once

#include "core/messages.h"

namespace corvane::texts {

// The account screens' fixed texts, as the user reads them; those of the app's one table of messages
// are taken from it.
inline constexpr const char* kNetworkError = Corvane2ReWriteMessages::NetworkError.data();
// data() hands over a bare pointer without a length, so a table entry used this way must end in a
// null character, as a string literal does.
inline constexpr const char* kDataValidationErrorMessage =
    Corvane2ReWriteMessages::DataValidationErrorMessage.data();
inline constexpr const char* kEmailValidationErrorMessage =
    Corvane2ReWriteMessages::EmailValidationErrorMessage.data();
inline constexpr const char* kPasswordLengthLimitMessage =
    Corvane2ReWriteMessages::PasswordLengthLimitMessage.data();
inline constexpr const char* kPasswordMisMatchValidationMessage =
    Corvane2ReWriteMessages::PasswordMisMatchValidationMessage.data();
// The odd spelling is that of the table's member, as with kEmailAlreadyExixt and
// kDeletwAccountWarning below. A rename has to change the table and its users together.
inline constexpr const char* kSetTimeValidationErrotMessege =
    Corvane2ReWriteMessages::SetTimeValidationErrotMessege.data();
inline constexpr const char* kEmailAlreadyExixt = Corvane2ReWriteMessages::EmailAlreadyExixt.data();
inline constexpr const char* kAccountUpdationFailed = Corvane2ReWriteMessages::AccountUpdationFailed.data();
inline constexpr const char* kEmailSendFailedError = Corvane2ReWriteMessages::EmailSendFailedError.data();
inline constexpr const char* kUserNotFound = Corvane2ReWriteMessages::UserNotFound.data();
inline constexpr const char* kChangePasswordSucess = Corvane2ReWriteMessages::ChangePasswordSucess.data();
// Written here, while the matching success text comes from the table.
inline constexpr const char* kChangePasswordFailed =
    "The password could not be changed. Sign in again and try once more.";
inline constexpr const char* kLogoutError = Corvane2ReWriteMessages::LogoutError.data();
inline constexpr const char* kResetPersonalLogError = Corvane2ReWriteMessages::ResetPersonalLogError.data();
inline constexpr const char* kPhotoSaveError = Corvane2ReWriteMessages::PhotoSaveError.data();
inline constexpr const char* kResetPersonalLogConfirmation =
    Corvane2ReWriteMessages::ResetPersonalLogConfirmation.data();
inline constexpr const char* kDeletwAccountWarning = Corvane2ReWriteMessages::DeletwAccountWarning.data();
inline constexpr const char* kInvalidOtp = "Invalid OTP";
// Independent of kEmailAlreadyExixt: changing one text leaves the other as it was.
inline constexpr const char* kEmailAlreadyRegistered = "This email already registered";
// The compiler joins the pieces with nothing between them, so each carries its own trailing space:
// "click " "Facebook " "at the bottom" reads "click Facebook at the bottom".
inline constexpr const char* kNoFacebookAccount =
    "You do not have an account linked to your Facebook. Please go back and choose Sign Up and click "
    "Facebook "
    "at the bottom to create an account.";
// LoginWithApple shows this when the login reply is usable but holds no session token.
inline constexpr const char* kProfileUnreadable = "Your profile could not be read. Please try again later.";
inline constexpr const char* kSelectYourTimezone = "Select Your Timezone";
inline constexpr const char* kEnterDateOfBirth = "Enter your date of birth";

// Dialog titles.
inline constexpr const char* kTitleError = "ERROR";
// ShowNotice uses this title and ShowError the one above, so the choice of helper decides how a
// dialog is headed.
inline constexpr const char* kTitleMessage = "MESSAGE";
inline constexpr const char* kTitleWarning = "Warning";
inline constexpr const char* kTitleAlert = "Alert";

}  // namespace corvane::texts
