#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

class HttpPort;

/// The answer of a Facebook login dialog.
struct FacebookLoginResult {
  std::string error;        // set when the login failed outright
  bool cancelled = false;   // the user closed the dialog
  std::string userId;       // "user_id"
  std::string accessToken;  // "access_token"; a secret: never logged or stored
};

/// The answer of a Graph request: JSON text, or a picture's encoded bytes.
struct GraphResult {
  std::string error;
  std::string rawResult;
  std::string picture;  // PNG or JPEG bytes when the request asked for a picture
  bool IsPicture() const { return !picture.empty(); }
};

/// Facebook sign-in and the Graph API, as the account screens use them.
class FacebookPort {
 public:
  virtual ~FacebookPort() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(std::function<void()> done) = 0;
  virtual void ActivateApp() {}
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const FacebookLoginResult&)> done) = 0;
  virtual void LogOut() = 0;
  virtual bool IsLoggedIn() const = 0;
  /// GET of a Graph query such as "/me?fields=first_name" or "/<album>/photos?limit=50", or of a full
  /// address that a reply gave (a next page).
  virtual void GraphGet(const std::string& query, std::function<void(const GraphResult&)> done) = 0;
};

/// The credential of a Sign in with Apple.
struct AppleCredential {
  std::string userId;
  std::optional<std::string> email;
  std::optional<std::string> givenName, middleName, familyName;
  std::string identityToken;  // a secret: never logged or stored
};

/// Sign in with Apple. Answers arrive through Update(), once a frame.
class ApplePort {
 public:
  virtual ~ApplePort() = default;
  virtual bool IsSupported() const = 0;
  virtual void Login(std::function<void(const AppleCredential&)> credential,
                     std::function<void(int code, const std::string& text)> error) = 0;
  virtual void Update() {}
};

/// Confirms a sign-in with the local stand-in provider, since no real provider is connected: a dialog
/// that names the stand-in account and answers yes or no.
using StandInConsent = std::function<void(const std::string& provider, std::function<void(bool)> answer)>;

/// Facebook over HTTP against a base address: the login goes to a provider's sign-in endpoint
/// ("<base>/login"; the local service's stand-in lives at "/standin/facebook"), Graph requests go to
/// "<base><query>" with the user's token in an Authorization header, never in the address.
class HttpFacebook : public FacebookPort {
 public:
  HttpFacebook(HttpPort& http, std::string base, StandInConsent consent);
  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> done) override;
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const FacebookLoginResult&)> done) override;
  void LogOut() override { token_.reset(); }
  bool IsLoggedIn() const override { return token_.has_value(); }
  void GraphGet(const std::string& query, std::function<void(const GraphResult&)> done) override;

 private:
  HttpPort& http_;
  std::string base_;
  StandInConsent consent_;
  bool initialized_ = false;
  std::optional<std::string> token_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

/// Sign in with Apple over HTTP against a base address ("<base>/login"; the local service's stand-in lives
/// at "/standin/apple"). Supported only where the platform says so.
class HttpApple : public ApplePort {
 public:
  HttpApple(HttpPort& http, std::string base, bool supported, StandInConsent consent);
  bool IsSupported() const override { return supported_; }
  void Login(std::function<void(const AppleCredential&)> credential,
             std::function<void(int, const std::string&)> error) override;
  void Update() override;

 private:
  HttpPort& http_;
  std::string base_;
  bool supported_;
  StandInConsent consent_;
  std::vector<std::function<void()>> answers_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace corvane
