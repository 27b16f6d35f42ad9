#pragma once

#include "accounts/account_screen.h"

namespace corvane {

/// The settings: the profile photo and the app version, music, sound and reminder switches, and the
/// account's actions (edit profile, change password, change photo, reset the personal log, sign out,
/// delete the account).
class SettingsScreenController : public AccountScreen {
 public:
  static constexpr const char* kVersionPrefix = "App Version : ";
  GameScreen GetScreenType() const override { return GameScreen::SettingsScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;

  void MusicSelected(bool on);
  void SFXSelected(bool on);
  void NotificationToggleSelected(bool on);
  void ResetPersonalLog();
  void LogOutSelected();
  void DeleteAccountMessage();

 private:
  void SetMarks();
  void UploadPhoto(const std::string& png);
  void LogOut();
  static void SignedOut();
  void SetFooter(bool shown);
  void SaveSettings();

  Toggle *musicToggle = nullptr, *sfxToggle = nullptr, *notificationToggle = nullptr;
  Widget *MusicToggleBackground = nullptr, *MusicToggleCheckmark = nullptr, *SoundToggleBackground = nullptr,
         *SoundToggleCheckmark = nullptr;
  Button* ChangePasswordButton = nullptr;
  Button* DeleteButton = nullptr;
  Text* version = nullptr;
  // Whose settings these are, over the photo.
  Text* userName = nullptr;
  Text* userEmail = nullptr;
  Image* profilePic = nullptr;
  bool filling_ = false;
};

}  // namespace corvane
