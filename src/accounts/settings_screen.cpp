/*
 * Shows the user's profile and settings and runs the account actions. Awake builds the widgets and
 * connects them; Show refills them from the game state on each opening, so Awake has to come
 * first. A toggle change goes to the state, to whatever is playing sound and to the preferences.
 * The account requests count as done only when an accepted reply reads "true". Two flags hold this
 * together: _isActive blocks a second action while one is under way, and filling_ tells the toggle
 * handlers that the change came from Show.
 */
#include "accounts/settings_screen.h"

#include "accounts/account_settings.h"
#include "accounts/photo_picker.h"
#include "accounts/profile_photo.h"
#include "core/audio.h"
#include "core/corvane_helper.h"
#include "engine/ports/phone.h"
#include "engine/scene/engine.h"

namespace corvane {

void SettingsScreenController::Awake() {
  SetLayout("accounts/Settings");
  profilePic = &Widgets().Add<Image>("profilePic");
  version = &AddText("version");
  userName = &AddText("userName");
  userEmail = &AddText("userEmail");
  musicToggle = &Widgets().Add<Toggle>("musicToggle");
  sfxToggle = &Widgets().Add<Toggle>("sfxToggle");
  notificationToggle = &Widgets().Add<Toggle>("notificationToggle");
  musicToggle->SetText("Music");
  sfxToggle->SetText("Sound effects");
  notificationToggle->SetText("Reminders");
  MusicToggleBackground = &Widgets().Add<Widget>("MusicToggleBackground");
  MusicToggleCheckmark = &Widgets().Add<Widget>("MusicToggleCheckmark");
  SoundToggleBackground = &Widgets().Add<Widget>("SoundToggleBackground");
  SoundToggleCheckmark = &Widgets().Add<Widget>("SoundToggleCheckmark");
  musicToggle->ValueChanged.Subscribe([this](bool on) { MusicSelected(on); });
  sfxToggle->ValueChanged.Subscribe([this](bool on) { SFXSelected(on); });
  notificationToggle->ValueChanged.Subscribe([this](bool on) { NotificationToggleSelected(on); });

  // Wraps an action so that the first press blocks all guarded buttons, and a double tap cannot
  // navigate or sign out twice. Show lifts the block, as does a failed sign-out.
  auto guarded = [this](std::function<void()> action) {
    return [this, action] {
      if (_isActive) return;
      _isActive = true;
      action();
    };
  };
  AddButton("BackButton", "Back", guarded([this] { Dismiss(); }));
  AddButton("EditProfileButton", "Edit profile",
            guarded([] { Navigator().Navigate(GameScreen::ChangeUserInformationScreen); }));
  ChangePasswordButton =
      &AddButton("ChangePasswordButton", "Change password",
                 guarded([] { Navigator().Navigate(GameScreen::ChangePasswordScreen, std::any(false)); }));
  // The third argument works on the opened screen and starts the picking there. Its two callbacks
  // are empty because the result is collected elsewhere: Show takes a finished photo through
  // profile_photo::TakeHandedOver.
  AddButton("ChangePhotoButton", "Change profile photo", guarded([] {
              Navigator().Navigate(GameScreen::FBImages, std::any{}, [](Object& screen) {
                if (auto* picker = screen.Get<FBImagesController>())
                  picker->FBLogin([](const std::string&) {}, [] {});
              });
            }));
  // Not guarded, and neither is "Delete account": both open a question first, and after a No
  // nothing would clear _isActive, so the guarded buttons would stay blocked.
  AddButton("ResetLogButton", "Reset personal log", [this] { ResetPersonalLog(); });
  AddButton("LogOutButton", "Sign out", guarded([this] { LogOutSelected(); }));
  DeleteButton = &AddButton("DeleteButton", "Delete account", [this] { DeleteAccountMessage(); });
}

void SettingsScreenController::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  auto* phone = GetEngine().GetService<PhonePort>();
  version->SetText(phone ? kVersionPrefix + phone->VersionText() : std::string());
  // A photo just cropped is shown and uploaded once; a rebuilt screen shows the cached one.
  if (auto photo = profile_photo::TakeHandedOver()) {
    // Saved before LocalSource is asked, so that the picture shown is the new one.
    profile_photo::Save(GetEngine(), *photo);
    profilePic->SetSource(profile_photo::LocalSource(GetEngine()));
    UploadPhoto(*photo);
  } else {
    profilePic->SetSource(profile_photo::LocalSource(GetEngine()));
  }
  _isActive = false;
  const SignUpInfo& user = State().SignUpInfo;
  // Joins the names with a space only when both exist: "A" and "B" give "A B", while a last name
  // alone gives "B" with no leading space.
  std::string name = user.FirstName.value_or("");
  if (const std::string last = user.LastName.value_or(""); !last.empty())
    name += (name.empty() ? "" : " ") + last;
  userName->SetText(name);
  userEmail->SetText(user.Email.value_or(""));
  const GameSettings& settings = State().Settings;
  filling_ = true;  // showing the stored values stores nothing
  musicToggle->SetIsOn(settings.EnableMusic);
  sfxToggle->SetIsOn(settings.EnableSound);
  notificationToggle->SetIsOn(settings.EnableNotification);
  filling_ = false;
  // Called directly as well, so the marks are right without relying on SetIsOn to raise a change
  // event.
  SetMarks();
  // Deleting the account is offered here, behind a warning.
  DeleteButton->SetVisible(true);
  // Accounts registered through a provider are sent without a password, so there is none to change
  // here.
  if (Prefs().GetFacebookAccount() == 1) ChangePasswordButton->SetInteractive(false);
}

void SettingsScreenController::SetMarks() {
  // Background and checkmark are shown in turn, never together. The reminders toggle has no such
  // pair.
  MusicToggleBackground->SetVisible(!musicToggle->IsOn());
  MusicToggleCheckmark->SetVisible(musicToggle->IsOn());
  SoundToggleBackground->SetVisible(!sfxToggle->IsOn());
  SoundToggleCheckmark->SetVisible(sfxToggle->IsOn());
}

void SettingsScreenController::SaveSettings() { Prefs().SaveGameSettings(State().Settings); }

void SettingsScreenController::MusicSelected(bool on) {
  // Comes before the filling_ test because the marks must follow every change, including those
  // made by Show; the rest is for the user's own changes.
  SetMarks();
  if (filling_) return;
  State().Settings.EnableMusic = on;
  // Changes the running audio at once. Without an audio controller the choice is still saved
  // below.
  if (auto* audio = AudioController::Find()) on ? audio->UnMuteMusic() : audio->MuteMusic();
  if (auto* hooks = GetEngine().GetService<AccountHooks>(); hooks && hooks->setMusic) hooks->setMusic(on);
  SaveSettings();
}

void SettingsScreenController::SFXSelected(bool on) {
  SetMarks();
  if (filling_) return;
  State().Settings.EnableSound = on;
  if (auto* audio = AudioController::Find()) on ? audio->UnMuteSound() : audio->MuteSound();
  if (auto* hooks = GetEngine().GetService<AccountHooks>(); hooks && hooks->setSound) hooks->setSound(on);
  SaveSettings();
}

// Stores the choice and nothing more: no reminder is scheduled or cancelled at this point.
void SettingsScreenController::NotificationToggleSelected(bool on) {
  if (filling_) return;
  State().Settings.EnableNotification = on;
  SaveSettings();
}

// Sends the picture as Base64 text. The reply handler captures nothing of the screen, so it may
// arrive after the screen has closed. Show has already saved the photo locally, so a failed upload
// shows an error but leaves the new picture on this device.
void SettingsScreenController::UploadPhoto(const std::string& png) {
  Web().FacebookProfilePhotoUpload(
      State().AccessToken, Base64Encode(png), [](const WebServiceResponseEventArgs& r) {
        ReplyVerdict verdict = ReplyVerdict::Of(r);
        if (verdict.Ok() && verdict.text == "true") return;
        ShowFailure(verdict.Ok() ? ReplyVerdict{ReplyVerdict::Kind::Refused, texts::kPhotoSaveError}
                                 : verdict);
      });
}

void SettingsScreenController::ResetPersonalLog() {
  MessageController::Ask(
      {texts::kTitleWarning, texts::kResetPersonalLogConfirmation, MessageScreenType::YesNo},
      [](MessageScreenResult answer) {
        if (answer != MessageScreenResult::Yes) return;
        // Taken only after a Yes, so the busy indicator is not held while the question is open.
        // The callback carries the hold and releases it before anything else is shown.
        BusyHold busy = HoldBusy();
        Web().ResetPersonalLog(State().AccessToken, [busy](const WebServiceResponseEventArgs& r) mutable {
          busy.Release();
          ReplyVerdict verdict = ReplyVerdict::Of(r);
          if (verdict.Ok() && verdict.text == "true") {
            // The local levels are reset only once the service has confirmed, so a refused reset
            // leaves them as they were.
            Prefs().ResetGameLevels(1);
            return;
          }
          ShowFailure(verdict.Ok() ? ReplyVerdict{ReplyVerdict::Kind::Refused, texts::kResetPersonalLogError}
                                   : verdict);
        });
      });
}

void SettingsScreenController::SetFooter(bool shown) {
  if (auto* hooks = GetEngine().GetService<AccountHooks>(); hooks && hooks->setFooterShown)
    hooks->setFooterShown(shown);
}

void SettingsScreenController::LogOutSelected() {
  // The footer is hidden before the request goes out; LogOut brings it back if the service
  // refuses.
  SetFooter(false);
  LogOut();
}

void SettingsScreenController::LogOut() {
  BusyHold busy = HoldBusy();
  // The reply can outlive the screen. The handle protects the flag and the footer, while the error
  // below is shown in either case.
  Handle<SettingsScreenController> self = GetHandle<SettingsScreenController>();
  Web().Logout(State().AccessToken, [self, busy](const WebServiceResponseEventArgs& r) mutable {
    busy.Release();
    ReplyVerdict verdict = ReplyVerdict::Of(r);
    if (verdict.Ok() && verdict.text == "true") {
      // The local session is ended only on the service's confirmation; a failed request leaves the
      // user signed in.
      SignedOut();
      return;
    }
    if (self) {
      self->_isActive = false;
      // Still signed in: the footer comes back with the screen.
      self->SetFooter(true);
    }
    ShowFailure(verdict.Ok() ? ReplyVerdict{ReplyVerdict::Kind::Refused, texts::kLogoutError} : verdict);
  });
}

void SettingsScreenController::SignedOut() {
  State().SignOut();
  Navigator().Navigate(GameScreen::SignInScreen);
}

void SettingsScreenController::DeleteAccountMessage() {
  MessageController::Ask(
      {texts::kTitleWarning, texts::kDeletwAccountWarning, MessageScreenType::YesNo},
      [](MessageScreenResult answer) {
        if (answer != MessageScreenResult::Yes) return;
        BusyHold busy = HoldBusy();
        // Copied before the request, so the sign-out after the deletion uses the same token
        // whatever the state holds by then.
        std::string token = State().AccessToken;
        Web().AccountDelete(token, [token, busy](const WebServiceResponseEventArgs& r) mutable {
          busy.Release();
          ReplyVerdict verdict = ReplyVerdict::Of(r);
          if (verdict.Ok() && verdict.text == "true") {
            // The account is gone: its token goes with it whatever the sign-out answers.
            Web().Logout(token, [](const WebServiceResponseEventArgs&) {});
            SignedOut();
            return;
          }
          // Only a refusal keeps its own text. Other failures, including an accepted reply that is
          // not "true", are shown as a default verdict.
          ShowFailure(verdict.kind == ReplyVerdict::Kind::Refused ? verdict : ReplyVerdict{});
        });
      });
}

}  // namespace corvane
