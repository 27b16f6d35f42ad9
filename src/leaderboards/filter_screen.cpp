#include "leaderboards/filter_screen.h"

#include "leaderboards/leaderboard_row.h"

namespace corvane {

namespace {
constexpr std::string_view kNoCountry = "ZZ";
constexpr const char* kOldestAgeGroup = "81-200";
}  // namespace

Toggle& GlobalLeaderBoardSettingsScreenController::AddToggle(const char* name, const char* label,
                                                             ToggleGroup& group) {
  Toggle& t = Widgets().Add<Toggle>(name);
  t.SetText(label);
  t.SetGroup(&group);
  return t;
}

void GlobalLeaderBoardSettingsScreenController::Awake() {
  SetLayout("leaderboards/Filter");
  allCountryToggle = &AddToggle("allCountryToggle", "All countries", countryGroup_);
  countryDropDownToggle = &AddToggle("countryDropDownToggle", "One country", countryGroup_);
  countrySelectionList = &Widgets().Add<Widget>("countrySelectionList");
  countrySelectionList->SetVisible(false);
  countryContent = &Widgets().Add<List>("countryContent");
  // Empty until a country is picked: Save stores this text as the country.
  dropDownListText = &AddText("dropDownListText");
  dropDownListImage = &Widgets().Add<Image>("dropDownListImage");
  auto countrySwitch = [this](bool) {
    countrySelectionList->SetVisible(countryDropDownToggle->IsOn() && !filling_);
  };
  allCountryToggle->ValueChanged.Subscribe(countrySwitch);
  countryDropDownToggle->ValueChanged.Subscribe(countrySwitch);

  bothToggle = &AddToggle("bothToggle", "All", genderGroup_);
  maleToggle = &AddToggle("maleToggle", "Male", genderGroup_);
  femaleToggle = &AddToggle("femaleToggle", "Female", genderGroup_);
  for (Toggle* t : {bothToggle, maleToggle, femaleToggle})
    t->ValueChanged.Subscribe([this, t](bool on) {
      if (!on) return;
      // The label is the value: "All" is every gender.
      const std::string label = t->Label().empty() ? "All" : t->Label();
      record_->Gender = label == "Male" ? "m" : label == "Female" ? "f" : "";
    });
  for (size_t i = 0; i < kAgeToggles.size(); ++i) {
    Toggle* t = &AddToggle(kAgeToggles[i], kAgeLabels[i], ageGroup_);
    ageToggles_[i] = t;
    t->ValueChanged.Subscribe([this, t](bool on) {
      if (!on) return;
      const std::string label = t->Label().empty() ? "All" : t->Label();
      record_->Age = label == "All" ? "" : label == "81+" ? kOldestAgeGroup : label;
    });
  }
  scoreToggle = &AddToggle("scoreToggle", "Score", orderGroup_);
  dateToggle = &AddToggle("dateToggle", "Date", orderGroup_);
  timeToggle = &AddToggle("timeToggle", "Time", orderGroup_);
  scoreToggle->ValueChanged.Subscribe([this](bool on) {
    if (on) record_->Order = "score";
  });
  dateToggle->ValueChanged.Subscribe([this](bool on) {
    if (on) record_->Order = "created";
  });
  timeToggle->ValueChanged.Subscribe([this](bool on) {
    if (on) record_->Order = "time";
  });
  AddButton("SaveButton", "Save", [this] { SaveSelected(); });
  AddButton("CloseButton", "Close", [this] { Dismiss(); });
}

void GlobalLeaderBoardSettingsScreenController::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  _isActive = false;
  if (const auto* shared = std::any_cast<std::shared_ptr<GlobalLeaderBoardSettingsInfo>>(&arguments);
      shared && *shared)
    record_ = *shared;
  countrySelectionList->SetVisible(false);
  countryContent->Clear();
  for (const CountryInfo& country : GetCountries()) {
    if (country.CountryCode == kNoCountry) continue;
    WidgetSet& row = countryContent->AddRow();
    row.Add<Text>("code").SetText(country.CountryCode);
    row.Add<Text>("name").SetText(country.CountryName);
    row.Add<Image>("flag").SetSource(FlagSource(country.CountryCode));
    const std::string code = country.CountryCode;
    row.Add<Button>("button").Clicked.Subscribe([this, code] { OnCountryButtonClick(code); });
  }
  Preselect();
}

void GlobalLeaderBoardSettingsScreenController::Preselect() {
  filling_ = true;
  const GlobalLeaderBoardSettingsInfo r = *record_;
  if (r.Gender.empty())
    bothToggle->SetIsOn(true);
  else if (r.Gender == "m")
    maleToggle->SetIsOn(true);
  else if (r.Gender == "f")
    femaleToggle->SetIsOn(true);
  if (r.Country.empty()) {
    allCountryToggle->SetIsOn(true);
  } else {
    countryDropDownToggle->SetIsOn(true);
    dropDownListText->SetText(r.Country);
    dropDownListImage->SetSource(FlagSource(r.Country));
  }
  if (r.Order == "score")
    scoreToggle->SetIsOn(true);
  else if (r.Order == "created")
    dateToggle->SetIsOn(true);
  else if (r.Order == "time")
    timeToggle->SetIsOn(true);
  for (size_t i = 0; i < kAgeLabels.size(); ++i) {
    const std::string value = i == 0 ? "" : i + 1 == kAgeLabels.size() ? kOldestAgeGroup : kAgeLabels[i];
    if (r.Age == value) ageToggles_[i]->SetIsOn(true);
  }
  *record_ = r;  // pre-selection changes nothing
  filling_ = false;
}

void GlobalLeaderBoardSettingsScreenController::OnCountryButtonClick(const std::string& code) {
  dropDownListText->SetText(code);
  dropDownListImage->SetSource(FlagSource(code));
  countrySelectionList->SetVisible(false);
  record_->Country = code;
}

void GlobalLeaderBoardSettingsScreenController::SaveSelected() {
  if (allCountryToggle->IsOn())
    record_->Country = "";
  else if (countryDropDownToggle->IsOn())
    record_->Country = dropDownListText->Value();
  Prefs().SaveGlobalLeaderBoardSettingsInfo(*record_);
  if (sortedGlobalLeaderBoard) sortedGlobalLeaderBoard(*record_);
  Dismiss();
}

}  // namespace corvane
