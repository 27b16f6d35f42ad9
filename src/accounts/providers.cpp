/*
 * Signs users in with Facebook and Apple over HTTP and fetches Graph data. Both logins ask the
 * consent callback first, if there is one, then post to "/login" under the base and turn the JSON
 * reply into a result. Facebook keeps the token for later GraphGet calls and answers straight from
 * the HTTP callback, whereas Apple queues its answers until Update runs them.
 */
#include "accounts/providers.h"

#include "engine/base/log.h"
#include "engine/ports/http.h"

#include <nlohmann/json.hpp>

namespace corvane {

using Json = nlohmann::ordered_json;

namespace {
// A missing key and a value that is not a string both give nullopt, so a malformed member cannot
// throw.
std::optional<std::string> Member(const Json& json, const char* key) {
  auto it = json.find(key);
  if (it == json.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}
}  // namespace

HttpFacebook::HttpFacebook(HttpPort& http, std::string base, StandInConsent consent)
    : http_(http), base_(std::move(base)), consent_(std::move(consent)) {}

void HttpFacebook::Init(std::function<void()> done) {
  initialized_ = true;
  if (done) done();
}

void HttpFacebook::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                            std::function<void(const FacebookLoginResult&)> done) {
  // alive_ dies with this object, so an expired weak pointer tells a late callback to stop before
  // it touches any member.
  std::weak_ptr<int> alive = alive_;
  auto send = [this, alive, permissions, done] {
    Json body;
    body["permissions"] = permissions;
    HttpRequest request{"POST", base_ + "/login", {{"Content-Type", "application/json"}}, body.dump(), 0};
    http_.Send(std::move(request), [this, alive, done](const HttpResponse& reply) {
      if (alive.expired()) return;
      FacebookLoginResult result;
      // Parsing without exceptions turns a broken body into a discarded value, which fails the
      // is_object test below.
      Json json = Json::parse(reply.body, nullptr, false);
      if (!reply.Ok() || !json.is_object()) {
        result.error =
            reply.Ok() ? "unreadable login answer" : fmt::format("login failed ({})", reply.status);
      } else {
        result.userId = Member(json, "user_id").value_or("");
        result.accessToken = Member(json, "access_token").value_or("");
        // A reply without a token leaves an earlier one in place.
        if (!result.accessToken.empty()) token_ = result.accessToken;
      }
      if (done) done(result);
    });
  };
  if (!consent_) {
    send();
    return;
  }
  consent_("Facebook", [alive, send, done](bool yes) {
    if (alive.expired()) return;
    if (yes) {
      send();
    } else if (done) {
      // A refusal is reported as cancelled with an empty error, which sets it apart from a failed
      // login.
      done(FacebookLoginResult{{}, true, {}, {}});
    }
  });
}

void HttpFacebook::GraphGet(const std::string& query, std::function<void(const GraphResult&)> done) {
  // A full address (a next page) is followed only below the provider's own base: the user's token
  // goes nowhere else.
  bool full = query.rfind("http://", 0) == 0 || query.rfind("https://", 0) == 0;
  // The added slash makes the base end at a path boundary: with a base ending in "/facebook",
  // "/facebook/me" passes and "/facebookx/me" does not.
  if (full && query.rfind(base_ + "/", 0) != 0) {
    if (done) done(GraphResult{"address outside the provider", {}, {}});
    return;
  }
  HttpRequest request{"GET", full ? query : base_ + query, {}, {}, 0};
  if (token_) request.headers["Authorization"] = "Bearer " + *token_;
  std::weak_ptr<int> alive = alive_;
  http_.Send(std::move(request), [alive, done](const HttpResponse& reply) {
    if (alive.expired() || !done) return;
    GraphResult result;
    if (!reply.Ok()) {
      result.error =
          reply.error.empty() ? fmt::format("Graph request failed ({})", reply.status) : reply.error;
    } else {
      // The content type decides where the body goes: "image/png" fills picture, while JSON or a
      // missing header fills rawResult.
      auto type = reply.headers.find("content-type");
      bool picture = type != reply.headers.end() && type->second.rfind("image/", 0) == 0;
      (picture ? result.picture : result.rawResult) = reply.body;
    }
    done(result);
  });
}

HttpApple::HttpApple(HttpPort& http, std::string base, bool supported, StandInConsent consent)
    : http_(http), base_(std::move(base)), supported_(supported), consent_(std::move(consent)) {}

void HttpApple::Login(std::function<void(const AppleCredential&)> credential,
                      std::function<void(int, const std::string&)> error) {
  // Where sign-in is not supported, nothing is sent and neither callback runs.
  if (!supported_) return;
  std::weak_ptr<int> alive = alive_;
  auto send = [this, alive, credential, error] {
    HttpRequest request{"POST",
                        base_ + "/login",
                        {{"Content-Type", "application/json"}},
                        R"({"scopes":["full_name","email"]})",
                        0};
    http_.Send(std::move(request), [this, alive, credential, error](const HttpResponse& reply) {
      if (alive.expired()) return;
      Json json = Json::parse(reply.body, nullptr, false);
      // Answers reach the caller through the per-frame update, as the platform delivers them.
      if (!reply.Ok() || !json.is_object() || !Member(json, "user_id")) {
        // The status is copied into the queued answer, because the reply is gone by the time
        // Update runs it.
        answers_.push_back([error, status = reply.status] {
          if (error) error(status, "Sign in with Apple failed");
        });
        return;
      }
      AppleCredential c;
      c.userId = *Member(json, "user_id");
      c.email = Member(json, "email");
      c.givenName = Member(json, "given_name");
      c.middleName = Member(json, "middle_name");
      c.familyName = Member(json, "family_name");
      c.identityToken = Member(json, "identity_token").value_or("");
      answers_.push_back([credential, c] {
        if (credential) credential(c);
      });
    });
  };
  if (!consent_) {
    send();
    return;
  }
  consent_("Apple", [alive, send, error, this](bool yes) {
    if (alive.expired()) return;
    if (yes) {
      send();
    } else {
      answers_.push_back([error] {
        if (error) error(1001, "The user cancelled the sign-in.");
      });
    }
  });
}

void HttpApple::Update() {
  // The queue is moved out before the answers run, so one that starts another Login can add to
  // answers_ without disturbing this loop; what it adds waits for the next Update.
  auto answers = std::move(answers_);
  answers_.clear();
  for (auto& answer : answers) answer();
}

}  // namespace corvane
