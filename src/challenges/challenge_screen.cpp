/*
 * Gives the challenge screens their shared clipboard, run and tip helpers. A screen calls AddTip
 * while it is built and OfferTip when it is shown; without the first, the second does nothing.
 */
#include "challenges/challenge_screen.h"

#include "core/messages.h"
#include "engine/ports/phone.h"
#include "engine/scene/engine.h"
#include "minigame/router.h"

namespace corvane {

PhonePort* ChallengeScreen::Phone() const { return GetEngine().GetService<PhonePort>(); }

void ChallengeScreen::CopyCode(const std::string& code) {
  if (PhonePort* phone = Phone()) phone->SetClipboard(code);
  MessageController::ShowMessage(std::string(Corvane2ReWriteMessages::CodeCopied), MessageScreenType::OK,
                                 "Message");
}

// The kinds are stored twice, in the run and in its CurrentGameInfo, and both must be set together
// or readers of the two would disagree.
void ChallengeScreen::SetRunFields(const ChallengeInfo& challenge, int countDownTime) {
  GameState& run = State();
  run.CurrentChallegeType = challenge.ChallengeType;
  run.CurrentGameType = challenge.GameType;
  run.CurrentGameInfo->ChallengeType = challenge.ChallengeType;
  run.CurrentGameInfo->GameType = challenge.GameType;
  run.CurrentGameInfo->ChallengeCode = challenge.Code.value_or("");
  run.CurrentGameInfo->ChallengeName = challenge.GroupName.value_or("");
  run.CurrentGameInfo->CountDownTime = countDownTime;
}

void ChallengeScreen::StartRun() {
  if (MainGameController* router = MainGameController::Find(GetEngine())) router->ShowGameStartScene();
}

void ChallengeScreen::AddTip(const std::string& text) {
  TipScreenPanel = &Widgets().Add<Widget>("TipScreenPanel");
  TipScreenPanel->SetVisible(false);
  AddText("tipText", text);
  TipDoneToggle = &Widgets().Add<Toggle>("TipDoneToggle");
  TipDoneToggle->SetText("Don't show again");
  AddButton("TipDoneButton", "Got it", [this] {
    TipScreenPanel->SetVisible(false);
    if (TipDoneToggle->IsOn() && tipIndex_ >= 0) Prefs().SetTipKey(tipIndex_, 1);
  });
}

void ChallengeScreen::OfferTip(int index) {
  if (!TipScreenPanel) return;
  // Remembered before the checks, because the Got it button saves the choice under this index.
  tipIndex_ = index;
  PersistenceManager& prefs = Prefs();
  // The tip key holds the user's lasting refusal, the tip data that it was already shown. Either
  // one keeps the card hidden.
  if (prefs.GetTipKey(index) != 0 || prefs.GetTipData(index) != 0) return;
  prefs.SetTipData(index);
  TipScreenPanel->SetVisible(true);
}

ChallengeInfo ChallengeArgument(const std::any& arguments) {
  // The pointer form of any_cast gives null for empty or different arguments, where the reference
  // form would throw.
  if (const auto* challenge = std::any_cast<ChallengeInfo>(&arguments)) return *challenge;
  return {};
}

}  // namespace corvane
