#pragma once

#include "challenges/challenge_screen.h"

#include <functional>

namespace corvane {

/// The invitation: the code to copy, and a text message or an e-mail ready in the phone's own apps, each
/// carrying the code and the challenge's link.
class InvitePlayersScreenController : public ChallengeScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::InvitePlayersScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;

  void CopySelected();
  void InviteViaTextSelected();
  void InviteViaEmailSelected();
  void CloseSelected();

 private:
  std::string WebRoot() const;
  ChallengeInfo challenge_;
  Text* challengeCodeText = nullptr;
};

/// Joining a private challenge by its code, typed, filled in from a link or read from a QR code; a
/// successful join opens the challenge's home.
class JoinChallengeScreenController : public ChallengeScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::JoinChallengeScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  /// Called with 1 after each successful join, before the challenge is fetched.
  void GetButtonClicked(std::function<void(int)> handler) { buttonhandler = std::move(handler); }
  void SetCode(const std::string& code);

  void JoinSelected();
  void ScanQRCodeSelected();
  void CloseSelected();
  /// From the scan overlay: a code was read (it fills the field), or the scan was cancelled.
  void UnloadQRCodeScene(const std::string& text);
  void CancelScan();

  std::function<void(int)> buttonhandler;

 private:
  void FetchChallenge(const std::string& code);
  void EndScan();
  void SetFooter(bool shown);
  InputField* GroupCodeInputField = nullptr;
  Widget* DailogueBox = nullptr;
};

}  // namespace corvane
