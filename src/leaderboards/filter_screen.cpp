/*
 * Turns an age into the filter's group name, reads or makes the stored filter, and runs the screen
 * that edits it. Awake builds the toggles once, and their handlers write into the shared record as
 * soon as a choice is made. Show then takes the opener's record, fills the country list and has
 * Preselect set the toggles to match. Save settles the country, stores the record, tells the
 * opener and closes the screen. With no record the handlers still run but write nothing.
 */
#include "leaderboards/filter_screen.h"

#include "core/asset_loader.h"
#include "core/corvane_helper.h"
#include "core/game_state.h"
#include "core/persistence_manager.h"
#include "leaderboards/leaderboard_row.h"

namespace corvane {

namespace {
constexpr std::string_view kNoCountry = "ZZ";
constexpr const char* kOldestAgeGroup = "81-200";
constexpr int kYoungestGrouped = 5;
constexpr const char* kBackgroundBundle = "corvanecommon/bg";
constexpr const char* kLogoBundle = "corvanecommon/gamelogo";
struct AgeGroup {
  int oldest;
  const char* name;
};
// Must stay in rising order of age, because AgeGroupFor takes the first group whose upper bound
// reaches the age.
constexpr std::array<AgeGroup, 8> kAgeGroups = {{{10, "5-10"},
                                                 {20, "11-20"},
                                                 {30, "21-30"},
                                                 {40, "31-40"},
                                                 {50, "41-50"},
                                                 {60, "51-60"},
                                                 {70, "61-70"},
                                                 {80, "71-80"}}};
}  // namespace

// Bounds are inclusive: 20 passes the first entry and stops at "11-20", while 21 goes on to
// "21-30". An age of 81 runs off the table and gets the oldest group. Negative ages end at the
// first test, like those under five.
std::string AgeGroupFor(int age) {
  if (age < kYoungestGrouped) return {};
  for (const AgeGroup& group : kAgeGroups)
    if (age <= group.oldest) return group.name;
  return kOldestAgeGroup;
}

GlobalLeaderBoardSettingsInfo StoredLeaderboardFilter(Engine& engine) {
  PersistenceManager& prefs = PersistenceManager::GetSharedInstance();
  if (auto stored = prefs.GetGlobalLeaderBoardSettingInfo()) return *stored;
  const Date& born = GameState::GetSharedInstance().SignUpInfo.DateOfBirth;
  GlobalLeaderBoardSettingsInfo made;
  // Without a date of birth there is no age to work out, so the age group is left as the new
  // record has it.
  if (born.IsGiven())
    made.Age = AgeGroupFor(CorvaneHelper::CalculateAge(engine, born.year, born.month, born.day));
  // One of the three order values Preselect knows ("score", "created", "time"); another value
  // would leave no order toggle selected.
  made.Order = "score";
  made.GameType = "endurance";
  prefs.SaveGlobalLeaderBoardSettingsInfo(made);
  return made;
}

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
    // Both country toggles run this, so going back to all countries closes the list. The filling_
    // test keeps the list shut when Preselect turns the toggle on for a stored country.
    countrySelectionList->SetVisible(countryDropDownToggle->IsOn() && !filling_);
  };
  allCountryToggle->ValueChanged.Subscribe(countrySwitch);
  countryDropDownToggle->ValueChanged.Subscribe(countrySwitch);

  bothToggle = &AddToggle("bothToggle", "All", genderGroup_);
  maleToggle = &AddToggle("maleToggle", "Male", genderGroup_);
  femaleToggle = &AddToggle("femaleToggle", "Female", genderGroup_);
  for (Toggle* t : {bothToggle, maleToggle, femaleToggle})
    t->ValueChanged.Subscribe([this, t](bool on) {
      // A toggle also reports being switched off; only the one switched on may write, or the one
      // being left could overwrite the new choice.
      if (!on || !record_) return;
      // The label is the value: "All" is every gender.
      const std::string label = t->Label().empty() ? "All" : t->Label();
      record_->Gender = label == "Male" ? "m" : label == "Female" ? "f" : "";
    });
  for (size_t i = 0; i < kAgeToggles.size(); ++i) {
    Toggle* t = &AddToggle(kAgeToggles[i], kAgeLabels[i], ageGroup_);
    ageToggles_[i] = t;
    t->ValueChanged.Subscribe([this, t](bool on) {
      if (!on || !record_) return;
      const std::string label = t->Label().empty() ? "All" : t->Label();
      // The last label differs from its stored value: "81+" is kept as "81-200", the name
      // AgeGroupFor gives, so both sources of a filter agree. "21-30" is stored as it reads.
      record_->Age = label == "All" ? "" : label == "81+" ? kOldestAgeGroup : label;
    });
  }
  scoreToggle = &AddToggle("scoreToggle", "Score", orderGroup_);
  dateToggle = &AddToggle("dateToggle", "Date", orderGroup_);
  timeToggle = &AddToggle("timeToggle", "Time", orderGroup_);
  scoreToggle->ValueChanged.Subscribe([this](bool on) {
    if (on && record_) record_->Order = "score";
  });
  dateToggle->ValueChanged.Subscribe([this](bool on) {
    if (on && record_) record_->Order = "created";
  });
  timeToggle->ValueChanged.Subscribe([this](bool on) {
    if (on && record_) record_->Order = "time";
  });
  BgImage = &Widgets().Add<Image>("BgImage");
  LogoImage = &Widgets().Add<Image>("LogoImage");
  NinjaImage = &Widgets().Add<Image>("NinjaImage");
  AddButton("SaveButton", "Save", [this] { SaveSelected(); });
  AddButton("CloseButton", "Close", [this] { Dismiss(); });
}

void GlobalLeaderBoardSettingsScreenController::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  _isActive = false;
  ShowGameArt();
  // The pointer form of any_cast gives null for an empty or differently typed argument instead of
  // throwing, which is how the screen opens without a record. The opener must pass exactly this
  // shared pointer type.
  const auto* shared = std::any_cast<std::shared_ptr<GlobalLeaderBoardSettingsInfo>>(&arguments);
  record_ = shared ? *shared : nullptr;
  countrySelectionList->SetVisible(false);
  countryContent->Clear();
  for (const CountryInfo& country : GetCountries()) {
    if (country.CountryCode == kNoCountry) continue;
    WidgetSet& row = countryContent->AddRow();
    row.Add<Text>("code").SetText(country.CountryCode);
    row.Add<Text>("name").SetText(country.CountryName);
    row.Add<Image>("flag").SetSource(FlagSource(country.CountryCode));
    // The handler outlives this loop, so it keeps its own copy of the code rather than a reference
    // to the country.
    const std::string code = country.CountryCode;
    row.Add<Button>("button").Clicked.Subscribe([this, code] { OnCountryButtonClick(code); });
  }
  if (record_) Preselect();
}

void GlobalLeaderBoardSettingsScreenController::ShowGameArt() {
  const PremiumGameType game = GameState::GetSharedInstance().CurrenPremiumGameType;
  const std::string name(PremiumGameTypeName(game));
  Image* logo = game == PremiumGameType::BaseLine ? LogoImage : NinjaImage;
  (logo == LogoImage ? NinjaImage : LogoImage)->SetVisible(false);
  // The mix is where the current game stands before any game is chosen (a board over all games, or the
  // screen opened on its own): it is no game of the catalogue and has no background, so there is no
  // game's art to show.
  if (game == PremiumGameType::GameMix) {
    logo->SetVisible(false);
    return;
  }
  // The callbacks below hold plain pointers into this screen, so each load is also given the
  // screen's lifetime.
  const Lifetime alive{std::weak_ptr<const void>(weak_from_this())};
  // A picture the bundle lacks leaves its place as it was.
  AssetLoader& assets = AssetLoader::GetSharedInstance();
  assets.LoadAsset(
      kBackgroundBundle, name, AssetKind::Texture,
      [this](const AssetRef& ref) { BgImage->SetSource(ref.Source()); }, alive);
  assets.LoadAsset(
      kLogoBundle, name, AssetKind::Texture, [logo](const AssetRef& ref) { logo->SetSource(ref.Source()); },
      alive);
}

void GlobalLeaderBoardSettingsScreenController::Preselect() {
  filling_ = true;
  // Switching a toggle on can run its handler, which writes to the record. Comparing against a
  // copy keeps the later tests on the opener's values, and the copy is written back at the end.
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
    // The first label stands for the empty value and the last for "81-200"; those between are
    // their own value, so index 3 gives "21-30". A stored age matching none of them selects no
    // toggle.
    const std::string value = i == 0 ? "" : i + 1 == kAgeLabels.size() ? kOldestAgeGroup : kAgeLabels[i];
    if (r.Age == value) ageToggles_[i]->SetIsOn(true);
  }
  *record_ = r;  // pre-selection changes nothing
  filling_ = false;
}

void GlobalLeaderBoardSettingsScreenController::OnCountryButtonClick(const std::string& code) {
  // The code is shown rather than the country's name because SaveSelected reads this text back as
  // the country.
  dropDownListText->SetText(code);
  dropDownListImage->SetSource(FlagSource(code));
  countrySelectionList->SetVisible(false);
  if (record_) record_->Country = code;
}

void GlobalLeaderBoardSettingsScreenController::SaveSelected() {
  if (!record_) return;
  // The country toggles do not write to the record themselves, so the choice is settled here.
  // Picking a country and then switching to all countries therefore saves an empty country.
  if (allCountryToggle->IsOn())
    record_->Country = "";
  else if (countryDropDownToggle->IsOn())
    record_->Country = dropDownListText->Value();
  // Stored before the callback runs, so an opener that reads the stored filter there already gets
  // the new one.
  Prefs().SaveGlobalLeaderBoardSettingsInfo(*record_);
  // Init may not have been called, and calling an empty std::function throws.
  if (sortedGlobalLeaderBoard) sortedGlobalLeaderBoard(*record_);
  Dismiss();
}

}  // namespace corvane
