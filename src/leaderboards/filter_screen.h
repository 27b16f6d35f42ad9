#pragma once

#include "accounts/account_screen.h"
#include "records/stored_records.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace corvane {

class Engine;

/// The filter's age group for an age in years: "5-10", "11-20" ... "71-80", "81-200" above 80, and ""
/// (every age) under five.
std::string AgeGroupFor(int age);

/// The leaderboard filter as stored. The first read makes the signed-in user's own: their age group,
/// every country and gender, ordered by score; it is stored at once, so every later read gives it back
/// until the filter screen saves another. A user whose date of birth is not known gets every age.
GlobalLeaderBoardSettingsInfo StoredLeaderboardFilter(Engine& engine);

/// Narrows a leaderboard by country, gender, age group and order. It edits the opener's own record (the
/// screen argument, a shared record), stores it on Save and hands it to the opener's callback. Opened
/// without a record it only moves its toggles: nothing is pre-selected and Save stores nothing.
class GlobalLeaderBoardSettingsScreenController : public AccountScreen {
 public:
  using Saved = std::function<void(const GlobalLeaderBoardSettingsInfo&)>;
  static constexpr std::array<const char*, 10> kAgeToggles = {"allAgeToggle",
                                                              "fiveToTenToggle",
                                                              "elevenToTwentyToggle",
                                                              "twentyOneToThirtyToggle",
                                                              "thirtyOneToFourtyToggle",
                                                              "fourtyOneToFiftyToggle",
                                                              "fiftyOneToSixtyToggle",
                                                              "sixtyToSeventyToggle",
                                                              "seventyToEightyToggle",
                                                              "eightyOnePlusToggle"};
  static constexpr std::array<const char*, 10> kAgeLabels = {"All",   "5-10",  "11-20", "21-30", "31-40",
                                                             "41-50", "51-60", "61-70", "71-80", "81+"};

  /// The one filter serves the global board and the game boards, each under its own screen id.
  explicit GlobalLeaderBoardSettingsScreenController(
      GameScreen screen = GameScreen::GlobalLeaderBoardSettingsScreen)
      : screen_(screen) {}

  GameScreen GetScreenType() const override { return screen_; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  void Init(Saved callback) { sortedGlobalLeaderBoard = std::move(callback); }

  void SaveSelected();
  void OnCountryButtonClick(const std::string& code);
  /// The record being edited; none when the screen was opened without one.
  const GlobalLeaderBoardSettingsInfo* Record() const { return record_.get(); }

 private:
  void Preselect();
  Toggle& AddToggle(const char* name, const char* label, ToggleGroup& group);

  std::shared_ptr<GlobalLeaderBoardSettingsInfo> record_;
  Saved sortedGlobalLeaderBoard;
  ToggleGroup countryGroup_, genderGroup_, ageGroup_, orderGroup_;
  Toggle *allCountryToggle = nullptr, *countryDropDownToggle = nullptr, *bothToggle = nullptr,
         *maleToggle = nullptr, *femaleToggle = nullptr, *scoreToggle = nullptr, *dateToggle = nullptr,
         *timeToggle = nullptr;
  std::array<Toggle*, 10> ageToggles_{};
  // The current game's background and logo; the level game shows its logo in a place of its own.
  Image *BgImage = nullptr, *LogoImage = nullptr, *NinjaImage = nullptr;
  void ShowGameArt();
  Widget* countrySelectionList = nullptr;
  List* countryContent = nullptr;
  Text* dropDownListText = nullptr;
  Image* dropDownListImage = nullptr;
  bool filling_ = false;
  GameScreen screen_;
};

}  // namespace corvane
