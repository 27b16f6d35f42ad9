#pragma once

#include <string>
#include <string_view>

namespace corvane {

/// Form-style percent-encoding of UTF-8 text with every blank as "%20": "a b+c" gives "a%20b%2Bc".
std::string MyEscapeURL(std::string_view text);
/// The feedback mail's address: "mailto:<support>?subject=Feedback&body=<text>", both escaped.
std::string FeedbackMailLink(std::string_view supportAddress, std::string_view body);
/// The store page of the app.
std::string StorePageLink(std::string_view packageId);

}  // namespace corvane
