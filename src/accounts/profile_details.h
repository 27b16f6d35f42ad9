#pragma once

#include "accounts/account_screen.h"
#include "accounts/registration.h"

#include <optional>
#include <vector>

namespace corvane {

/// The country drop-down of the profile details step, with a flag beside each name.
class CountrySelectionScreenController {
 public:
  explicit CountrySelectionScreenController(Dropdown& dropDown) : dropDown_(&dropDown) {}
  /// Preselects a copy of the country; none leaves the selection as it is.
  void SetData(const std::optional<CountryInfo>& country);
  /// Fills the options from the country table and shows the preselected one.
  void Start();
  void Picked(int index);
  const std::optional<CountryInfo>& GetCountry() const { return _selectedCountryData; }
  /// The flag picture of a code; "" for "ZZ", which has none.
  static std::string FlagImage(const std::string& code);

 private:
  Dropdown* dropDown_;
  std::optional<CountryInfo> _selectedCountryData;
  std::vector<CountryInfo> rows_;
};

/// Gender, date of birth and country, the last step of the sign-up and profile roads: Continue registers
/// a new account or updates the signed-in user's, and goes home.
class SignupDataController : public AccountScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::CountrySelectionScreen; }
  void Awake() override;
  void Start() override;
  void Show(const std::any& arguments) override;

  void OpenDatePicker();
  void ContinueSelected();

 private:
  void SetDateText(const Date& date);
  void WriteIntoRecord();

  Toggle *maleToggle = nullptr, *femaleToggle = nullptr, *noneToggle = nullptr;
  ToggleGroup genderGroup_;
  Text* DobText = nullptr;
  std::unique_ptr<CountrySelectionScreenController> CountryData;
  Date selectedDate;
  AccountSubmission submission_;
};

}  // namespace corvane
