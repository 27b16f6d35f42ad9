/*
 * Sends a name to a configured HTTP filter as JSON and turns the reply into one bool for the
 * caller. CheckBadWord builds the body with RequestBody, posts it, and reads the reply through
 * GetBadWord. When the filter is not set up, the request fails or the verdict is unreadable, the
 * answer is false and the name passes. Nothing is kept between checks; what a check needs travels
 * in its reply callback.
 */
#include "accounts/bad_word_check.h"

#include "accounts/account_settings.h"
#include "core/message_screen.h"
#include "engine/base/log.h"
#include "engine/ports/http.h"
#include "engine/scene/engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace corvane {

using Json = nlohmann::ordered_json;

BadWordinfoJson GetBadWord(const std::string& text) {
  BadWordinfoJson info;
  if (text.empty()) return info;
  std::string cleaned = text;
  // Dashes go before the parse, so a key such as "is-bad" is found as "isbad". Values lose theirs
  // too: -3 reads as 3.
  std::erase(cleaned, '-');
  // With exceptions turned off, malformed text gives a discarded value, which is not an object, so
  // the empty record is returned.
  Json json = Json::parse(cleaned, nullptr, false);
  if (!json.is_object()) return info;
  // Booleans and numbers become text, so true and "true" read alike; a missing key or another type
  // gives an empty string.
  auto member = [&](const char* key) -> std::string {
    auto it = json.find(key);
    if (it == json.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_boolean()) return it->get<bool>() ? "true" : "false";
    if (it->is_number()) return it->dump();
    return {};
  };
  info.isbad = member("isbad");
  info.badwordstotal = member("badwordstotal");
  return info;
}

std::string BadWordDetectWrapperController::RequestBody(const AccountSettings& settings,
                                                        const std::string& content) {
  Json body;
  body["user-id"] = settings.badWordUserId;
  body["api-key"] = settings.badWordApiKey;
  body["content"] = content;
  // Invalid UTF-8 in the content is replaced; the library's strict default would throw here.
  return body.dump(-1, ' ', true, Json::error_handler_t::replace);
}

void BadWordDetectWrapperController::CheckBadWord(const std::string& name,
                                                  std::function<void(bool)> wordhandler) {
  Engine& engine = GetEngine();
  auto* http = engine.GetService<HttpPort>();
  auto* settings = engine.GetService<AccountSettings>();
  if (!http || !settings || settings->badWordEndpoint.empty()) {
    LogWarning("bad-word filter not configured; the name is accepted");
    if (wordhandler) wordhandler(false);
    return;
  }
  HttpRequest request;
  request.method = "POST";
  request.url = settings->badWordEndpoint;
  request.headers["Content-Type"] = "application/json";
  request.body = RequestBody(*settings, name);
  BusyHold busy = HoldBusyIndicator();
  // The handler travels with its own request: a second check cannot take over the first one's answer.
  std::weak_ptr<Component> self = weak_from_this();
  http->Send(std::move(request),
             [self, wordhandler = std::move(wordhandler), busy](const HttpResponse& reply) mutable {
               busy.Release();
               if (self.expired() || !wordhandler) return;
               if (!reply.Ok()) {
                 wordhandler(false);
                 return;
               }
               std::string verdict = GetBadWord(reply.body).isbad;
               std::transform(verdict.begin(), verdict.end(), verdict.begin(),
                              [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
               if (verdict != "true" && verdict != "false")
                 LogWarning("bad-word filter gave no verdict; the name is accepted");
               wordhandler(verdict == "true");
             });
}

}  // namespace corvane
