#pragma once

#include "accounts/providers.h"
#include "engine/scene/object.h"

#include <string>

namespace corvane {

class Engine;

/// Sign in with Apple, on the sign-in and sign-up screens: signs in to the account that this Apple id
/// owns, or registers one and sends the user to complete the profile.
class AppleSignInController : public Component {
 public:
  static constexpr const char* AppleUserIdKey = "AppleUserId";
  static bool PlatformIsIos(Engine& engine);

  void Start() override;
  void Update() override;
  void SignInWithAppleButtonPressed();

 private:
  ApplePort* Port() const;
  void Creadential(const AppleCredential& credential);
  void CheckAppleID(const std::string& userId, const std::string& email, const std::string& identityToken);
  void LoginWithApple(const std::string& userId, const std::string& email, const std::string& identityToken);
  void RegisterUser(const std::string& identityToken);

  bool _isActive = false;
};

}  // namespace corvane
