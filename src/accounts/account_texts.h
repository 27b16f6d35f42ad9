#pragma once

namespace corvane::texts {

// The account screens' fixed texts, as the user reads them.
inline constexpr const char* kNetworkError =
    "Unable to connect to the server as a network error has occurred. Please try again later.";
inline constexpr const char* kDataValidationErrorMessage =
    "Please fill the required fields before you submit.";
inline constexpr const char* kEmailValidationErrorMessage = "Enter a valid email address.";
inline constexpr const char* kPasswordLengthLimitMessage = "The password must have at least 8 characters.";
inline constexpr const char* kPasswordMisMatchValidationMessage =
    "Password and confirm password entries must be the same.";
inline constexpr const char* kSetTimeValidationErrotMessege = "Please select Timezone before you submit.";
inline constexpr const char* kEmailAlreadyExixt = "This email already exists. Specify a new one.";
inline constexpr const char* kAccountUpdationFailed =
    "An error occurred while updating the account. Please try again later.";
inline constexpr const char* kEmailSendFailedError =
    "An error occurred while sending the email. Please try again later.";
inline constexpr const char* kUserNotFound = "The specified email does not exist.";
inline constexpr const char* kChangePasswordSucess = "The password has been changed successfully.";
inline constexpr const char* kChangePasswordFailed =
    "The password could not be changed. Sign in again and try once more.";
inline constexpr const char* kLogoutError = "An error occurred while logging out. Please try again later.";
inline constexpr const char* kResetPersonalLogError =
    "An error occurred while reseting personal log. Please try again later.";
inline constexpr const char* kPhotoSaveError = "An error occured while saving photo,Please try again later.";
inline constexpr const char* kResetPersonalLogConfirmation =
    "This action will delete your personal log permanently. Are you sure you want to proceed?";
inline constexpr const char* kDeletwAccountWarning =
    "Deleting your account will remove all your workout history too. Do you want to delete your account?";
inline constexpr const char* kInvalidOtp = "Invalid OTP";
inline constexpr const char* kEmailAlreadyRegistered = "This email already registered";
inline constexpr const char* kNoFacebookAccount =
    "You do not have an account linked to your Facebook. Please go back and choose Sign Up and click "
    "Facebook "
    "at the bottom to create an account.";
inline constexpr const char* kProfileUnreadable = "Your profile could not be read. Please try again later.";
inline constexpr const char* kSelectYourTimezone = "Select Your Timezone";
inline constexpr const char* kEnterDateOfBirth = "Enter your date of birth";

// Dialog titles.
inline constexpr const char* kTitleError = "ERROR";
inline constexpr const char* kTitleMessage = "MESSAGE";
inline constexpr const char* kTitleWarning = "Warning";
inline constexpr const char* kTitleAlert = "Alert";

}  // namespace corvane::texts
