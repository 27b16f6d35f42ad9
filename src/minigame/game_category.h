#pragma once

#include "core/ids.h"
#include "core/screen.h"

#include <string>

namespace corvane {

/// The game categories: the newest game of the catalogue as a featured tile that starts it, and one
/// button a category that opens the game list with the category's text.
class GameCategoryScreenController : public ScreenControllerBase {
 public:
  /// The texts the category buttons hand to the game list, which knows "favorites", "squat" and
  /// "multiplayer"; any other text shows the whole catalogue.
  static constexpr const char* kAllGames = "all";
  static constexpr const char* kFavorites = "favorites";
  static constexpr const char* kSquat = "squat";
  static constexpr const char* kMultiplayer = "multiplayer";
  static constexpr const char* ASSET_FOLDER_PATH = "corvanecommon/gamethumb";

  GameCategoryScreenController();
  GameScreen GetScreenType() const override { return GameScreen::GameCategoryScreen; }
  void Show(const std::any& arguments) override;
  void GetLatestGame();
  void SelectLatestGame();
  void OnSelectedGameGategory(const std::string& category);
  PremiumGameType LatestGamename() const { return latestGamename_; }

  Image* LatestGame = nullptr;
  Button* LatestGameButton = nullptr;
  Text* LatestGameTitle = nullptr;

 private:
  PremiumGameType latestGamename_ = PremiumGameType::CorvaneAsteroid;
};

}  // namespace corvane
