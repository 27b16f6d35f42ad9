/*
 * Holds the small prompts around an account: time zone, reminders, store rating, notification list
 * and feedback mail. The time zone panel and the notification list fetch their content from the
 * service when shown, and hold the busy indicator until the reply. Reminder changes are written to
 * the game state and stored at once, without a confirming button. The rating prompt leads to the
 * store, to a later reminder or to the feedback mail, which is handed to the phone as a link.
 */
#include "accounts/prompts.h"

#include "accounts/account_settings.h"
#include "accounts/form_rules.h"
#include "accounts/mail_links.h"
#include "accounts/sign_up_form.h"
#include "engine/ports/phone.h"
#include "engine/scene/engine.h"

namespace corvane {

namespace {
void NetworkError() {
  MessageController::ShowMessage(texts::kNetworkError, MessageScreenType::OK, texts::kTitleError);
}
}  // namespace

// ---- Time zone ----

bool TimeZoneController::Wanted() {
  // Find is used so that asking too early, before the preferences or the game state exist, simply
  // gives false.
  auto* prefs = PersistenceManager::Find();
  auto* state = GameState::Find();
  if (!prefs || !state) return false;
  const auto& id = state->SignUpInfo.TimeZoneId;
  return prefs->GerTimeZoneSavedStatus() == 0 && (!id || id->empty());
}

void TimeZoneController::Awake() {
  SetLayout("accounts/TimeZonePrompt");
  blocksInput = true;
  Widgets().Add<Text>("title").SetText(texts::kSelectYourTimezone);
  dropdown = &Widgets().Add<Dropdown>("dropdown");
  Widgets().Add<Button>("DoneButton").Clicked.Subscribe([this] { DoneSelected(); });
  Widgets().Find<Button>("DoneButton")->SetText("Done");
  // The panel starts inactive; Show brings it up.
  GetObject().SetActive(false);
}

void TimeZoneController::Show() {
  GetObject().SetActive(true);
  // fetched_ is raised only by a good reply, so after a failed request the next Show tries again.
  if (fetched_) return;
  BusyHold busy = HoldBusyIndicator();
  WebServiceManager::GetSharedInstance().GetAllTimeZones(
      WebHandler::For(*this, [this, busy](const auto& reply) mutable {
        busy.Release();
        ReplyVerdict verdict = ReplyVerdict::Of(reply);
        if (!verdict.Ok()) {
          NetworkError();
          return;
        }
        fetched_ = true;
        timeZoneData = GetTimeZoneData(verdict.text);
        dropdown->SetOptions(timezones::Options(timeZoneData));
        // The caption is set to the chosen option, so the user sees the zone that Done would send
        // even without touching the list.
        dropdown->SetCaption(dropdown->ChosenText());
      }));
}

void TimeZoneController::DoneSelected() {
  GetObject().SetActive(false);
  // The zone on show is the one sent, touched or not; with no list there is nothing to send.
  if (timeZoneData.empty()) return;
  // The clamp keeps the index inside the list: with three zones, -1 gives 0 and 7 gives 2. It
  // needs a list that is not empty, since its upper bound would otherwise be -1; the return above
  // sees to that.
  const TimeZoneDataInfo& zone = timeZoneData[static_cast<size_t>(
      std::clamp(dropdown->Index(), 0, static_cast<int>(timeZoneData.size()) - 1))];
  int id = 0;
  // std::stoi throws on text that does not begin with a number and on one too large for an int;
  // the id is then 0. The round trip also normalizes the text, so "07" is sent as "7".
  try {
    id = std::stoi(zone.Id);
  } catch (const std::exception&) {
    id = 0;
  }
  BusyHold busy = HoldBusyIndicator();
  std::string idText = std::to_string(id);
  // The handler captures only the id text and the busy hold, not the panel. The record gets the
  // zone only after the service accepts it, so a failed update leaves the stored id as it was.
  WebServiceManager::GetSharedInstance().UpdateUserTimeZone(
      GameState::GetSharedInstance().AccessToken, idText,
      [idText, busy](const WebServiceResponseEventArgs& reply) mutable {
        busy.Release();
        if (!ReplyVerdict::Of(reply).Ok()) {
          NetworkError();
          return;
        }
        PersistenceManager::GetSharedInstance().ISTimeZoneSaved(1);
        GameState::GetSharedInstance().SignUpInfo.TimeZoneId = idText;
      });
}

// ---- Reminders ----

void ReminderSettingsController::Awake() {
  SetLayout("accounts/Reminders");
  // The labels run parallel to kIntervalNames, and the position is the value stored: "Twice a
  // week" is 2. Reordering either list would change the meaning of stored settings.
  static constexpr const char* kLabels[] = {"Every day", "Every other day", "Twice a week", "Every week",
                                            "Every month"};
  for (int i = 0; i < 5; ++i) {
    auto& toggle = Widgets().Add<Toggle>(kIntervalNames[i]);
    toggle.SetText(kLabels[i]);
    toggle.SetGroup(&intervals_);
    toggle.ValueChanged.Subscribe([this, i](bool on) {
      // Changing the interval also switches the old toggle off; only the one going on is stored,
      // so a change saves once.
      if (filling_ || !on) return;
      State().Settings.EnableReminderType = i;
      Save();
    });
    intervalToggles_.push_back(&toggle);
  }
  notificationToggle = &Widgets().Add<Toggle>("notificationToggle");
  notificationToggle->SetText("Remind me");
  notificationToggle->ValueChanged.Subscribe([this](bool on) {
    if (filling_) return;
    State().Settings.EnableNotification = on;
    Save();
  });
  generalNotificationToggle = &Widgets().Add<Toggle>("generalNotificationToggle");
  generalNotificationToggle->SetText("News and tips");
  generalNotificationToggle->ValueChanged.Subscribe([this](bool on) {
    if (filling_) return;
    State().Settings.EnableGeneralNotification = on;
    Save();
  });
  AddGuardedButton("CloseButton", "Close", [this] {
    _isActive = true;
    Dismiss();
  });
}

void ReminderSettingsController::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  _isActive = false;
  Fill();
}

void ReminderSettingsController::Fill() {
  auto* state = GameState::Find();
  // Fill also runs from OnEnable, which may come before Awake has built the toggles. A
  // notificationToggle that is set means all five interval toggles exist as well, because Awake
  // adds them first.
  if (!state || !notificationToggle) return;
  filling_ = true;  // showing the stored choice stores nothing
  notificationToggle->SetIsOn(state->Settings.EnableNotification);
  generalNotificationToggle->SetIsOn(state->Settings.EnableGeneralNotification);
  int type = state->Settings.EnableReminderType;
  // A stored type outside 0 to 4 selects no toggle instead of reading past the list.
  if (type >= 0 && type < 5) intervalToggles_[static_cast<size_t>(type)]->SetIsOn(true);
  filling_ = false;
}

// ---- Rating ----

namespace {
void Analytics(Engine& engine, const char* status) {
  if (auto* phone = engine.GetService<PhonePort>())
    phone->LogAnalytics("RateInitiated", {{"ReviewStatus", status}});
}
}  // namespace

void RateScreenController::Awake() {
  SetLayout("accounts/Rate");
  AddText("title", "Enjoying Corvane?");
  AddText("message", "A rating in the store helps others find their core workout.");
  AddButton("RateNowButton", "Rate it now", [this] { RateItNow(); });
  AddButton("RateLaterButton", "Later", [this] { RateLater(); });
  AddButton("FeedbackButton", "Tell us what to improve", [this] { SendFeedback(); });
}

// RateLater runs first because it dismisses this screen; the mail screen is then opened as a
// modal.
void RateScreenController::SendFeedback() {
  // Not a rating: asked again later, as with Later; the mail screen takes the user's words.
  RateLater();
  Navigator().NavigateModal(GameScreen::EmailUs);
}

void RateScreenController::RateItNow() {
  // The engine is taken before Dismiss, and the steps after it work through this reference.
  Engine& engine = GetEngine();
  Dismiss();
  Analytics(engine, "Reviewed");
  auto* settings = engine.GetService<AccountSettings>();
  if (auto* phone = engine.GetService<PhonePort>())
    phone->OpenAddress(StorePageLink(settings ? settings->packageId : AccountSettings{}.packageId));
  Prefs().SaveUserRated(1);
}

void RateScreenController::RateLater() {
  int threshold = Prefs().GetNumberOfTimestoOpen();
  Analytics(GetEngine(), "ReviewLater");
  // A threshold of up to 9 grows by 5, so 3 becomes 8; from 10 on it is set to 10, so 12 becomes
  // 10. The count of games played then starts again from 0.
  Prefs().SetNumberOfTimestoOpen(threshold > 9 ? 10 : threshold + 5);
  Prefs().SetNumberOfTimesGamePlayed(0);
  Dismiss();
}

// ---- Notification list ----

void NotificationScreenController::Awake() {
  SetLayout("accounts/Notifications");
  list_ = &Widgets().Add<List>("list");
  MessegeObject = &AddText("MessegeObject", "No messages yet. News about your challenges shows up here.");
  MessegeObject->SetVisible(false);
  AddGuardedButton("CloseButton", "Close", [this] {
    _isActive = true;
    Dismiss();
  });
}

void NotificationScreenController::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  _isActive = false;
  // The list is requested on every Show, so it is never older than the last successful visit.
  BusyHold busy = HoldBusy();
  Web().GetNotifications(State().AccessToken,
                         Reply([this, busy](const WebServiceResponseEventArgs& reply) mutable {
                           busy.Release();
                           ReplyVerdict verdict = ReplyVerdict::Of(reply);
                           if (!verdict.Ok()) {
                             _isActive = false;
                             ShowFailure(verdict);
                             return;
                           }
                           _notificationMessages = GetNotificationList(verdict.text);
                           // Old rows go first, or a second visit would list the messages twice. A
                           // failed reply returns before this and leaves the earlier rows.
                           list_->Clear();
                           for (const auto& message : _notificationMessages) {
                             WidgetSet& row = list_->AddRow();
                             row.Add<Text>("title").SetText(message);
                             row.Add<Toggle>("itemToggle");
                           }
                           // The empty note is decided only here, after a good reply, so a failed
                           // request is not presented as having no messages.
                           MessegeObject->SetVisible(_notificationMessages.empty());
                         }));
}

// ---- Feedback mail ----

void EmailScreen::Awake() {
  SetLayout("accounts/Feedback");
  mainInputField = &AddField("mainInputField", "Tell us what you think", KeyboardType::Text);
  SendButton = &AddButton("SendButton", "Send", [this] { SendEmail(); });
  DeactiveSendButton = &AddButton("DeactiveSendButton", "Send", [] {});
  DeactiveSendButton->SetInteractive(false);
  AddButton("CloseButton", "Close", [this] { Dismiss(); });
  mainInputField->Changed.Subscribe([this](const std::string&) { ValueChangeCheck(); });
  // Changed has not fired yet, so this first call decides which of the two Send buttons shows.
  ValueChangeCheck();
}

void EmailScreen::ValueChangeCheck() {
  // Surrounding blanks do not count: " a " has a trimmed size of 1 and keeps the inactive button,
  // " ok " has 2 and shows the working one.
  bool enough = forms::Trim(mainInputField->Value()).size() >= 2;
  SendButton->SetVisible(enough);
  DeactiveSendButton->SetVisible(!enough);
}

void EmailScreen::SendEmail() {
  // Without registered settings the address falls back to the default of AccountSettings.
  auto* settings = GetEngine().GetService<AccountSettings>();
  if (auto* phone = GetEngine().GetService<PhonePort>())
    phone->OpenAddress(FeedbackMailLink(
        settings ? settings->supportAddress : AccountSettings{}.supportAddress, mainInputField->Value()));
  Dismiss();
}

}  // namespace corvane
