/*
 * Text rules for the account forms, free of screens and services. The two password validators
 * return the first refusal as text, or no value when everything passes, so the order of their
 * checks decides which message appears. Trim decides what counts as blank and CharCount what
 * counts as long enough. ValidateSignUp also writes to the form it is given. SplitMobile and
 * ComposeMobile convert a stored number in opposite directions.
 */
#include "accounts/form_rules.h"

#include "accounts/account_texts.h"

#include <algorithm>
#include <cctype>

namespace corvane::forms {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
/// Characters as the user typed them: UTF-8 sequences count once.
size_t CharCount(std::string_view text) {
  // Continuation bytes (10xxxxxx) are skipped, so "é", two bytes long, counts as one character.
  return static_cast<size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

std::string Trim(std::string_view text) {
  // The kept part is [begin, end). On all-blank text begin meets end, the second loop does nothing
  // and the result is empty.
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
    // Bytes from 0x80 up pass unchanged, which keeps multi-byte UTF-8 sequences intact.
    return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c);
  });
  return out;
}

bool IsValidEmail(std::string_view address) {
  if (address.empty() || address.size() > 254) return false;
  size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0 || address.find('@', at + 1) != std::string_view::npos)
    return false;
  // The cast matters: where char is signed, UTF-8 bytes would be negative and refused as control
  // characters.
  for (char c : address)
    if (IsBlank(c) || static_cast<unsigned char>(c) < 0x20 || c == '<' || c == '>' || c == ',' || c == ';')
      return false;
  std::string_view domain = address.substr(at + 1);
  size_t dot = domain.rfind('.');
  // At least one character must follow the last dot: "b.c" passes (1 + 2 = 3), "b." does not (3 >
  // 2).
  if (dot == std::string_view::npos || dot == 0 || dot + 2 > domain.size()) return false;
  return domain.find("..") == std::string_view::npos && domain.front() != '.' && domain.back() != '.';
}

std::optional<std::vector<std::string>> PastedCode(std::string_view clipboard, int fields) {
  std::string text = Trim(clipboard);
  std::string_view digits = text;
  // Only one sign is dropped, so " -1234 " gives 1, 2, 3, 4 while "+-12" is refused.
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) return std::nullopt;
  std::vector<std::string> out;
  for (size_t i = 0; i < digits.size() && static_cast<int>(i) < fields; ++i) out.emplace_back(1, digits[i]);
  return out;
}

bool CodeLongEnough(std::string_view code) {
  return std::count_if(code.begin(), code.end(), [](char c) { return c != ' '; }) >= 4;
}

MobileParts SplitMobile(std::string_view stored) {
  MobileParts parts;
  size_t dash = stored.find('-');
  if (dash == std::string_view::npos) {
    // Without a dash the whole text is the code; "1-" also leaves hasNumber false.
    parts.code = std::string(stored);
    return parts;
  }
  parts.code = std::string(stored.substr(0, dash));
  parts.number = std::string(stored.substr(dash + 1));
  parts.hasNumber = !parts.number.empty();
  return parts;
}

std::optional<std::string> ValidateSignUp(SignUpForm& form) {
  if (Trim(form.mobileCode).empty()) form.mobileCode = "1";
  // The email is absent here because IsValidEmail refuses an empty one with its own message.
  for (const std::string* field : {&form.firstName, &form.lastName, &form.password, &form.confirmPassword})
    if (Trim(*field).empty()) return texts::kDataValidationErrorMessage;
  if (!IsValidEmail(form.email)) return texts::kEmailValidationErrorMessage;
  if (CharCount(form.password) < 8) return texts::kPasswordLengthLimitMessage;
  if (form.password != form.confirmPassword) return texts::kPasswordMisMatchValidationMessage;
  if (form.timeZoneCaption == texts::kSelectYourTimezone || form.timeZoneCaption.empty())
    return texts::kSetTimeValidationErrotMessege;
  return std::nullopt;
}

std::string ComposeMobile(const std::string& code, const std::string& number) {
  if (number.empty()) return "";
  // Only the first dash separates, so "" with "555-1234" gives "1-555-1234", which SplitMobile
  // takes apart again.
  return (Trim(code).empty() ? std::string("1") : code) + "-" + number;
}

std::optional<std::string> ValidateNewPassword(const std::string& password, const std::string& confirm) {
  if (Trim(password).empty() || Trim(confirm).empty()) return texts::kDataValidationErrorMessage;
  // The same limit as in ValidateSignUp: eight characters pass.
  if (CharCount(password) <= 7) return texts::kPasswordLengthLimitMessage;
  if (password != confirm) return texts::kPasswordMisMatchValidationMessage;
  return std::nullopt;
}

}  // namespace corvane::forms
