/*
 * Runs two screens: one hands out a challenge's code, the other takes a code and joins. On the
 * join side a code may come from the screen's arguments, SetCode, typing or the scan overlay, and
 * in each case it only fills the field. JoinSelected then sends it, and a successful reply leads
 * to FetchChallenge, which loads the challenge and navigates to it. `_isActive` is the busy flag
 * these steps share: it is set on leaving, scanning or sending, and cleared by Show, by the end of
 * a scan and by a failed reply.
 */
#include "challenges/invite_join.h"

#include "accounts/account_settings.h"
#include "challenges/challenge_rules.h"
#include "challenges/qr_scan.h"
#include "core/messages.h"
#include "engine/ports/camera.h"
#include "engine/ports/phone.h"
#include "engine/scene/engine.h"
#include "webservice/json_parser.h"

#include <fmt/format.h>

namespace corvane {

using Messages = Corvane2ReWriteMessages;

// ---- Invitation -------------------------------------------------------------------------------------------

void InvitePlayersScreenController::Awake() {
  SetLayout("challenges/Invite");
  challengeCodeText = &AddText("challengeCodeText");
  AddButton("CopyButton", "Copy code", [this] { CopySelected(); });
  AddButton("TextButton", "Text message", [this] { InviteViaTextSelected(); });
  AddButton("EmailButton", "E-mail", [this] { InviteViaEmailSelected(); });
  AddGuardedButton("CloseButton", "Done", [this] { CloseSelected(); });
}

void InvitePlayersScreenController::Show(const std::any& arguments) {
  ChallengeScreen::Show(arguments);
  // Copy, text message and e-mail all read this stored copy, so it must be set before any of them
  // is pressed. A challenge without a code shows and copies an empty string.
  challenge_ = ChallengeArgument(arguments);
  challengeCodeText->SetText(challenge_.Code.value_or(""));
  _isActive = false;
}

std::string InvitePlayersScreenController::WebRoot() const {
  // A root set in the state wins; the built-in one serves only while that is empty.
  return State().GlobalURL.empty() ? GameState::kGlobalURL : State().GlobalURL;
}

void InvitePlayersScreenController::CopySelected() { CopyCode(challenge_.Code.value_or("")); }

void InvitePlayersScreenController::InviteViaTextSelected() {
  if (PhonePort* phone = Phone())
    phone->OpenAddress(
        challenge_rules::SmsAddress(State().SignUpInfo.FirstName.value_or(""), challenge_, WebRoot()));
}

void InvitePlayersScreenController::InviteViaEmailSelected() {
  if (PhonePort* phone = Phone())
    phone->OpenAddress(
        challenge_rules::MailAddress(State().SignUpInfo.FirstName.value_or(""), challenge_, WebRoot()));
}

void InvitePlayersScreenController::CloseSelected() {
  _isActive = true;
  Navigator().Navigate(GameScreen::GroupChallengeGroupMembersListScreen, std::any(challenge_));
}

// ---- Joining ----------------------------------------------------------------------------------------------

void JoinChallengeScreenController::Awake() {
  SetLayout("challenges/JoinChallenge");
  DailogueBox = &Widgets().Add<Widget>("DailogueBox");
  GroupCodeInputField = &AddField("GroupCodeInputField", "Group code", KeyboardType::Text);
  AddGuardedButton("JoinButton", "Join", [this] { JoinSelected(); });
  AddGuardedButton("ScanButton", "Scan QR code", [this] { ScanQRCodeSelected(); });
  AddGuardedButton("CloseButton", "Back", [this] { CloseSelected(); });
  ChainFields({GroupCodeInputField}, [this] { JoinSelected(); });
}

void JoinChallengeScreenController::Show(const std::any& arguments) {
  ChallengeScreen::Show(arguments);
  // The cast matches a std::string and nothing else: any other argument, or none, leaves the
  // field's text as it was.
  if (const auto* code = std::any_cast<std::string>(&arguments)) GroupCodeInputField->SetText(*code);
  _isActive = false;
  // The overlay reads the permission once, when it starts, so it is asked for here, before a scan
  // can begin.
  if (auto* camera = GetEngine().GetService<QrScannerPort>(); camera && !camera->HasCameraPermission())
    camera->RequestCameraPermission();
}

void JoinChallengeScreenController::SetFooter(bool shown) {
  // Both tests are needed: the service may be missing, and calling an empty std::function throws.
  if (auto* hooks = GetEngine().GetService<AccountHooks>(); hooks && hooks->setFooterShown)
    hooks->setFooterShown(shown);
}

void JoinChallengeScreenController::ScanQRCodeSelected() {
  // Keeps JoinSelected from running while the overlay is up. EndScan reverses this flag, the
  // hidden box and the hidden footer together, so any further change made here needs its reverse
  // there.
  _isActive = true;
  DailogueBox->SetVisible(false);
  SetFooter(false);
  QRScanController::Load(GetObject());
}

void JoinChallengeScreenController::EndScan() {
  _isActive = false;
  // Destroying the overlay's object takes the scanner with it, as both components sit on the same
  // object.
  for (auto* scan : GetEngine().FindComponents<QRScanController>(true)) scan->GetObject().Destroy();
  DailogueBox->SetVisible(true);
  SetFooter(true);
}

void JoinChallengeScreenController::UnloadQRCodeScene(const std::string& text) {
  EndScan();
  // The whole text read, as it stands: the user looks at it and presses Join.
  GroupCodeInputField->SetText(text);
}

void JoinChallengeScreenController::CancelScan() { EndScan(); }

void JoinChallengeScreenController::SetCode(const std::string& code) { GroupCodeInputField->SetText(code); }

void JoinChallengeScreenController::CloseSelected() {
  _isActive = true;
  Dismiss();
}

void JoinChallengeScreenController::JoinSelected() {
  if (_isActive) return;
  const std::string code = GroupCodeInputField->Value();
  // Catches an empty field and one holding only spaces or tabs. Nothing is trimmed: " AB1 " passes
  // and is sent with its spaces.
  if (code.find_first_not_of(" \t") == std::string::npos)
    return ShowNotice(std::string(Messages::DataValidationErrorMessage));
  // Set before the request goes out, so a second press returns at the top until a reply fails or
  // the screen is shown again.
  _isActive = true;
  BusyHold busy = HoldBusy();
  Web().JoinChallenge(State().AccessToken, code, "1",
                      Reply([this, busy, code](const WebServiceResponseEventArgs& r) mutable {
                        // The reply holds its own copy of the hold, because JoinSelected may have
                        // returned by now. Releasing it first covers every early return below.
                        busy.Release();
                        const ReplyVerdict verdict = ReplyVerdict::Of(r);
                        if (verdict.kind == ReplyVerdict::Kind::Network) {
                          _isActive = false;
                          return ShowError(std::string(Messages::NetworkError));
                        }
                        if (verdict.kind == ReplyVerdict::Kind::Refused) {
                          _isActive = false;
                          return ShowError(challenge_rules::JoinRefusal(verdict.text));
                        }
                        // A reply that got through still counts as a failure unless its text is
                        // exactly "true". Like the two cases above, it clears `_isActive` so that
                        // the user can try again.
                        if (verdict.text != "true") {
                          _isActive = false;
                          return ShowError(std::string(Messages::ChallengeJoinError));
                        }
                        if (buttonhandler) buttonhandler(1);
                        // `_isActive` stays true through the fetch, so one success cannot send a
                        // second join; FetchChallenge clears it only when the fetch fails.
                        FetchChallenge(code);
                      }));
}

void JoinChallengeScreenController::FetchChallenge(const std::string& code) {
  BusyHold busy = HoldBusy();
  Web().GetChallengeWithCode(code, "", "", Reply([this, busy](const WebServiceResponseEventArgs& r) mutable {
                               busy.Release();
                               const ReplyVerdict verdict = ReplyVerdict::Of(r);
                               if (!verdict.Ok()) {
                                 _isActive = false;
                                 return ShowFailure(verdict);
                               }
                               Navigator().Navigate(GameScreen::GroupChallengeGroupMembersListScreen,
                                                    std::any(JsonParser::GetChallengeInfo(verdict.text)));
                             }));
}

}  // namespace corvane
