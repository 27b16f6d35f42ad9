#pragma once

#include "core/screen.h"

#include <functional>
#include <optional>
#include <string>

namespace corvane {

class MenuSceneController;

/// Sign-in with e-mail and password, or a hand-over to Facebook or Apple sign-in. On success it keeps the
/// token, fetches the two game levels and the profile, and routes to the profile completion, a pending
/// challenge or the home screen.
class SignInScreenController : public ScreenControllerBase {
 public:
  static constexpr std::string_view kLayout = "shell/SignInScreen";
  SignInScreenController();
  GameScreen GetScreenType() const override { return GameScreen::SignInScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;

  void LogIn();
  void ForgotPassword();
  void SignUp();
  void Facebook();
  void Apple();
  /// Step two of a sign-in, once the app's access token is known.
  void SignInDetails(const std::string& token);

  bool Busy() const { return _isActive; }

  InputField* emailInputField;
  InputField* passwordInputField;
  Toggle* rememberPasswordToggle;
  Toggle* passwordVisibleTogle;
  Button* AppleButton;

  /// The provider hand-overs; each answers with the app's access token, or nothing on failure.
  using ProviderSignIn = std::function<void(std::function<void(std::optional<std::string>)>)>;
  static inline ProviderSignIn facebookSignIn;
  static inline ProviderSignIn appleSignIn;

 private:
  void Fail(const std::string& message);
  void OnProfile(const struct WebServiceResponseEventArgs& reply);
  bool _isActive = false;
  MenuSceneController* menuSceneController = nullptr;
};

}  // namespace corvane
