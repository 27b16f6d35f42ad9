#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::forms {

/// Without surrounding white space.
std::string Trim(std::string_view text);
std::string Lower(std::string_view text);
/// A plain mailbox address: one "@", a local part and a dotted domain, no blanks or control characters.
bool IsValidEmail(std::string_view address);

/// What a paste into the one-character code fields writes: the digits of a clipboard that reads as a
/// whole number (blanks around it and a sign allowed, neither written), one a field, at most `fields`.
/// None when the clipboard holds anything else.
std::optional<std::vector<std::string>> PastedCode(std::string_view clipboard, int fields);
/// The code fields joined; a code with fewer than four characters once blanks are removed is too short.
bool CodeLongEnough(std::string_view code);

/// A stored mobile number "code-number" split at its first dash: {"1", "555-1234"} for "1-555-1234".
struct MobileParts {
  std::string code;
  std::string number;
  bool hasNumber = false;
};
MobileParts SplitMobile(std::string_view stored);

/// The sign-up form's fields, as typed.
struct SignUpForm {
  std::string firstName, lastName, email, password, confirmPassword, mobileCode, mobileNumber;
  std::string timeZoneCaption;
};
/// The first refusal of the form in the order the user reads it, or none. An empty calling code
/// becomes "1" first, whatever follows.
std::optional<std::string> ValidateSignUp(SignUpForm& form);
/// "code-number", "" with no number; "1" stands in for an empty code.
std::string ComposeMobile(const std::string& code, const std::string& number);

/// The new password, entered twice.
std::optional<std::string> ValidateNewPassword(const std::string& password, const std::string& confirm);

}  // namespace corvane::forms
