/*
 * Runs the sign-up step for gender, date of birth and country, with State().SignUpInfo as the
 * shared record. Awake builds the widgets and shows the record's answers, and Start then fills the
 * country list, which needs the country that Awake passed on. Choices stay in the widgets,
 * selectedDate and CountryData until ContinueSelected writes them into the record and submits.
 */
#include "accounts/profile_details.h"

#include "accounts/date_of_birth.h"
#include "accounts/session.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"

#include <fmt/format.h>

#include <cctype>

namespace corvane {

std::string CountrySelectionScreenController::FlagImage(const std::string& code) {
  // No flag for an empty code or "ZZ"; other codes are lowered, so "US" gives
  // "ui/countryselectionscreen:flag-us".
  if (code == "ZZ" || code.empty()) return {};
  std::string lower = code;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "ui/countryselectionscreen:flag-" + lower;
}

void CountrySelectionScreenController::SetData(const std::optional<CountryInfo>& country) {
  // An absent country leaves the earlier selection as it was.
  if (country) _selectedCountryData = CountryInfo{country->CountryName, country->CountryCode};
}

void CountrySelectionScreenController::Start() {
  // Options are added in the order of rows_, one a row, so a dropdown index is also an index into
  // rows_; Picked relies on this.
  rows_ = GetCountries();
  std::vector<DropdownOption> options;
  int chosen = -1;
  for (const auto& row : rows_) {
    // The match is by name, not code. With no match chosen stays -1 and no index is set.
    if (_selectedCountryData && row.CountryName == _selectedCountryData->CountryName)
      chosen = static_cast<int>(options.size());
    options.push_back({row.CountryName, FlagImage(row.CountryCode)});
  }
  dropDown_->SetOptions(std::move(options));
  if (chosen >= 0) dropDown_->SetIndexSilently(chosen);
  dropDown_->SetCaption(dropDown_->ChosenText());
}

void CountrySelectionScreenController::Picked(int index) {
  // An index outside the rows, such as -1, keeps the current country.
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  _selectedCountryData = CountryInfo{rows_[static_cast<size_t>(index)].CountryName,
                                     rows_[static_cast<size_t>(index)].CountryCode};
}

void SignupDataController::Awake() {
  SetLayout("accounts/ProfileDetails");
  // All three toggles may be off, which WriteIntoRecord takes as no answer and leaves the record's
  // gender alone.
  genderGroup_.allowSwitchOff = true;
  maleToggle = &Widgets().Add<Toggle>("maleToggle");
  femaleToggle = &Widgets().Add<Toggle>("femaleToggle");
  noneToggle = &Widgets().Add<Toggle>("noneToggle");
  maleToggle->SetText("Male");
  femaleToggle->SetText("Female");
  noneToggle->SetText("Prefer not to say");
  for (Toggle* toggle : {maleToggle, femaleToggle, noneToggle}) toggle->SetGroup(&genderGroup_);
  DobText = &AddText("DobText");
  AddGuardedButton("DobButton", "Date of birth", [this] { OpenDatePicker(); });
  auto& dropDown = Widgets().Add<Dropdown>("countryDropdown");
  CountryData = std::make_unique<CountrySelectionScreenController>(dropDown);
  dropDown.ValueChanged.Subscribe([this](int index) { CountryData->Picked(index); });
  AddGuardedButton("ContinueButton", "Continue", [this] { ContinueSelected(); });
  AddGuardedButton("BackButton", "Back", [this] { Dismiss(); });

  // The record's answers, shown as the screen is made (before the country list starts).
  const SignUpInfo& record = State().SignUpInfo;
  switch (record.GenderType) {
    case Gender::Male:
      maleToggle->SetIsOn(true);
      break;
    case Gender::Female:
      femaleToggle->SetIsOn(true);
      break;
    case Gender::None:
      noneToggle->SetIsOn(true);
      break;
    default:
      break;
  }
  // Only the text is set, not selectedDate, so an untouched date keeps the record's value on
  // Continue.
  SetDateText(record.DateOfBirth);
  CountryData->SetData(record.Country);
}

void SignupDataController::Start() { CountryData->Start(); }

void SignupDataController::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  _isActive = false;
}

void SignupDataController::SetDateText(const Date& date) {
  // Year 1 marks a date not yet given and shows the prompt. 3 July 1990 shows as "07-03-1990",
  // month first.
  DobText->SetText(date.year == 1 ? std::string(texts::kEnterDateOfBirth)
                                  : fmt::format("{:02}-{:02}-{:02}", date.month, date.day, date.year));
}

void SignupDataController::OpenDatePicker() {
  // Clearing the choice first means that closing the picker without picking leaves the record's
  // date unchanged.
  selectedDate = Date{};
  Handle<SignupDataController> self = GetHandle<SignupDataController>();
  Navigator().NavigateModal(GameScreen::DateSelectionScreen, std::any{}, [self](Object& screen) {
    auto* picker = screen.Get<DateOfBirthSelectionScreenController>();
    if (!picker || !self) return;
    picker->Init([self](const CalenderDate& date) {
      if (!self) return;
      self->_isActive = false;
      self->selectedDate = Date{date.Year, date.Month, date.Day};
      // The text is set before the test for today, since a cleared date would show the prompt
      // instead.
      self->SetDateText(self->selectedDate);
      // Today's date shows, but counts as no date.
      if (date == calendar::Today(self->GetEngine().GetService<WallClockPort>())) self->selectedDate = Date{};
    });
  });
}

void SignupDataController::WriteIntoRecord() {
  SignUpInfo& record = State().SignUpInfo;
  if (maleToggle->IsOn()) {
    record.GenderType = Gender::Male;
  } else if (femaleToggle->IsOn()) {
    record.GenderType = Gender::Female;
  } else if (noneToggle->IsOn()) {
    record.GenderType = Gender::None;
  }
  // A date without a real choice never overwrites the one in the record.
  if (selectedDate.year != 1) record.DateOfBirth = selectedDate;
  record.Country = CountryData->GetCountry();
}

void SignupDataController::ContinueSelected() {
  _isActive = true;
  // The answers go into the record before the submission starts.
  WriteIntoRecord();
  // The last step of both roads: a new account registers here, a signed-in user's is updated.
  Handle<SignupDataController> self = GetHandle<SignupDataController>();
  // The callback lowers _isActive again, through a Handle because the screen may be gone by then.
  submission_.Submit(GetEngine(), true, [self] {
    if (self) self->_isActive = false;
  });
}

}  // namespace corvane
