#pragma once

#include "accounts/account_screen.h"
#include "accounts/registration.h"

#include <vector>

namespace corvane {

/// A question about the user with a few answers, one of which may be chosen: a title, a line on why it
/// is asked, the answers as toggles (in the list "choices") and the button that goes on. No step of the
/// sign-up road leads to these screens; they open by name, and a record that never passed them sends
/// its questions as unanswered.
class QuestionScreen : public AccountScreen {
 public:
  void Show(const std::any& arguments) override;
  /// The index of the answer that is on, or none.
  int Chosen() const;
  void Choose(int index);

 protected:
  struct Answer {
    const char* text;
    const char* icon;
  };
  /// Builds the screen; `preset` is the answer that the record holds (-1 for none).
  void Build(const char* title, const char* why, std::initializer_list<Answer> answers, const char* next,
             int preset);
  virtual void NextSelected() = 0;

 private:
  ToggleGroup group_;
  List* choices_ = nullptr;
  std::vector<Toggle*> toggles_;
};

/// The gender question: Next keeps the record's gender when none is chosen and goes to the date of birth.
class GenderSelectionScreenController : public QuestionScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::GenderSelectionScreen; }
  void Awake() override;

 private:
  void NextSelected() override;
};

/// Which description fits the user best; one must be chosen.
class BestDescriptionSelectionScreenController : public QuestionScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::BestDescriptionSelectionScreen; }
  void Awake() override;

 private:
  void NextSelected() override;
};

/// Where the user got their board; none chosen is "prefer not to say". Submit registers the new account
/// (or updates the signed-in one) and goes home.
class PurchaseCorvaneSelectionScreenController : public QuestionScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::PurchaseCorvaneSelectionScreen; }
  void Awake() override;

 private:
  void NextSelected() override;
  AccountSubmission submission_;
};

}  // namespace corvane
