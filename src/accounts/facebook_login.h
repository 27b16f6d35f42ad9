#pragma once

#include "accounts/providers.h"
#include "engine/scene/object.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

enum class LoginMode { SignIn = 0, SingnUp = 1 };

/// Facebook sign-in for the screens that offer it: signs in to the app with a Facebook account, signs
/// up a new account from the Facebook profile, or takes the Facebook picture as the profile photo.
/// Every login starts afresh (logged out first), and only the latest request's callbacks stay.
class FBLoginController : public Component {
 public:
  static const std::vector<std::string>& ReadPermissions();
  static constexpr const char* kMeQuery = "/me?fields=first_name,last_name,email";
  static constexpr const char* kPictureQuery = "/me/picture?height=128&height=128";

  void Awake() override;

  void FBLogin(LoginMode loginMode, std::function<void(const std::string&)> onFbHandler,
               std::function<void()> loginModeError);
  void FBLogin(std::function<void(const std::string&)> profilePhotoUpdatedHandler,
               std::function<void()> profilePhotoUpdatedError);

 private:
  FacebookPort* Port() const;
  void AuthCallBack(const FacebookLoginResult& result);
  void AuthCallBackForImage(const FacebookLoginResult& result);
  void LoginWithFacebook(const std::string& userId, const std::string& email,
                         const std::string& providerToken);
  void CheckFacebookID(const std::string& userId, const std::string& email, const std::string& accessToken);
  void SignUpFromProfile(const std::string& accessToken);
  void RegisterUser();
  void UpdateProfilePic();

  bool _isActive = false;
  LoginMode _loginMode = LoginMode::SignIn;
  std::function<void(const std::string&)> _onFbHandler;
  std::function<void()> _loginModeError;
  std::function<void(const std::string&)> _profilePhotoUpdatedHandler;
  std::function<void()> _profilePhotoUpdatedError;
  std::string fbemail;
};

}  // namespace corvane
