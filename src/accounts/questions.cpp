/*
 * Asks three single-choice questions and keeps the answers in the SignUpInfo of the game state.
 * Each Awake turns the stored value into a row index and passes it to Build, and NextSelected
 * reads the row back through Chosen, writes the record and moves on. Row order is therefore part
 * of the data: moving an answer changes what gets stored. The last question sends the whole record
 * through its AccountSubmission.
 */
#include "accounts/questions.h"

namespace corvane {

void QuestionScreen::Build(const char* title, const char* why, std::initializer_list<Answer> answers,
                           const char* next, int preset) {
  SetLayout("accounts/Question");
  AddText("questionText", title);
  AddText("detailText", why);
  // With switching off allowed the group may have no toggle on, so Chosen can return -1 and each
  // NextSelected has to decide what that means.
  group_.allowSwitchOff = true;
  choices_ = &Widgets().Add<List>("choices");
  for (const Answer& answer : answers) {
    WidgetSet& row = choices_->AddRow();
    auto& toggle = row.Add<Toggle>("choice");
    toggle.SetText(answer.text);
    toggle.SetGroup(&group_);
    row.Add<Image>("icon").SetIcon(answer.icon);
    toggles_.push_back(&toggle);
  }
  // Must follow the loop: Choose checks the index against toggles_, which is empty until the rows
  // exist, so an earlier call would select nothing.
  if (preset >= 0) Choose(preset);
  AddGuardedButton("NextButton", next, [this] { NextSelected(); });
  AddGuardedButton("BackButton", "Back", [this] { Dismiss(); });
}

void QuestionScreen::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  _isActive = false;
}

int QuestionScreen::Chosen() const {
  for (size_t i = 0; i < toggles_.size(); ++i)
    if (toggles_[i]->IsOn()) return static_cast<int>(i);
  return -1;
}

void QuestionScreen::Choose(int index) {
  if (index >= 0 && index < static_cast<int>(toggles_.size()))
    toggles_[static_cast<size_t>(index)]->SetIsOn(true);
}

// ---- Gender ----

namespace {
// Same order as the rows built in Awake, because the index is used both ways: row 1 stores
// Gender::Female, and a stored Female turns row 1 on.
constexpr Gender kGenders[] = {Gender::Male, Gender::Female, Gender::None};
}  // namespace

void GenderSelectionScreenController::Awake() {
  int preset = -1;
  for (int i = 0; i < 3; ++i)
    if (State().SignUpInfo.GenderType == kGenders[i]) preset = i;
  Build("Your gender", "It picks the figure on your workout cards. Nothing else depends on it.",
        {{"Male", "gender-male"}, {"Female", "gender-female"}, {"Prefer not to say", "incognito"}}, "Next",
        preset);
}

void GenderSelectionScreenController::NextSelected() {
  _isActive = true;
  if (int chosen = Chosen(); chosen >= 0) State().SignUpInfo.GenderType = kGenders[chosen];
  Navigator().Navigate(GameScreen::DateOfBirthSelectionScreen);
}

// ---- Best description ----

void BestDescriptionSelectionScreenController::Awake() {
  const int answered = static_cast<int>(State().SignUpInfo.BestDescription);
  Build("What describes you best?", "So that your first workouts start at the right pace.",
        {{"I'm new to core training", "emoji-smile"},
         {"I train now and then", "lightning-charge"},
         {"I train most days", "trophy"}},
        "Next", answered - 1);
}

void BestDescriptionSelectionScreenController::NextSelected() {
  int chosen = Chosen();
  // Returns before the record or _isActive is touched, so the user stays on the question with the
  // old answer intact.
  if (chosen < 0) {
    ShowNotice(texts::kDataValidationErrorMessage);
    return;
  }
  _isActive = true;
  State().SignUpInfo.BestDescription = static_cast<BestDescription>(chosen + 1);
  Navigator().Navigate(GameScreen::PurchaseCorvaneSelectionScreen);
}

// ---- Where the board came from ----

void PurchaseCorvaneSelectionScreenController::Awake() {
  const int answered = static_cast<int>(State().SignUpInfo.PurchaseCorvane);
  Build("Where did you get your board?", "It helps us bring the board to more people.",
        {{"From the Corvane shop", "bag"},
         {"From Amazon", "box-seam"},
         {"Somewhere else", "shop"},
         {"I don't have one yet", "hourglass-split"},
         {"At my gym or health club", "building"},
         {"Prefer not to say", "incognito"}},
        State().AccessToken.empty() ? "Create account" : "Save", answered - 1);
}

void PurchaseCorvaneSelectionScreenController::NextSelected() {
  _isActive = true;
  int chosen = Chosen();
  State().SignUpInfo.PurchaseCorvane =
      chosen < 0 ? PurchaseCorvane::PreferNottoSay : static_cast<PurchaseCorvane>(chosen + 1);
  // The reply may come after this screen is gone, so the callback holds a handle and tests it
  // instead of capturing `this`. Clearing _isActive on failure lets the user submit again.
  Handle<PurchaseCorvaneSelectionScreenController> self =
      GetHandle<PurchaseCorvaneSelectionScreenController>();
  submission_.Submit(GetEngine(), false, [self] {
    if (self) self->_isActive = false;
  });
}

}  // namespace corvane
