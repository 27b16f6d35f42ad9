/*
 * Builds the mail and store links as plain strings; only the subject and body of the mail pass
 * through the escaping.
 */
#include "accounts/mail_links.h"

#include <fmt/format.h>

namespace corvane {

std::string MyEscapeURL(std::string_view text) {
  std::string out;
  // Reading bytes as unsigned keeps each escape at two hex digits: "é" becomes "%C3%A9". An empty
  // text gives an empty result.
  for (unsigned char c : text) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '_' || c == '.' || c == '*';
    if (plain) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += "%20";
    } else {
      out += fmt::format("%{:02X}", c);
    }
  }
  return out;
}

std::string FeedbackMailLink(std::string_view supportAddress, std::string_view body) {
  return fmt::format("mailto:{}?subject={}&body={}", supportAddress, MyEscapeURL("Feedback"),
                     MyEscapeURL(body));
}

std::string StorePageLink(std::string_view packageId) {
  return fmt::format("market://details?id={}", packageId);
}

}  // namespace corvane
