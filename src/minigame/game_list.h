#pragma once

#include "core/screen.h"

#include <string>
#include <vector>

namespace corvane {

/// The game list: the games of the catalogue as tiles (title, thumbnail, a badge on the newest, a
/// favourite toggle), or the favourites, the squat games or the online game. A tap starts that game
/// through its start scene; the random button opens the pop-up
/// that picks a plank game at random.
class GameSelectionScreenController : public ScreenControllerBase {
 public:
  static constexpr int kNewestGame = 44;

  explicit GameSelectionScreenController(GameScreen id = GameScreen::GameSelectionScreen) : id_(id) {
    Build();
  }
  GameScreen GetScreenType() const override { return id_; }
  void Show(const std::any& arguments) override;
  void FavORGamesSelected();
  void SelectRandomGame();
  void BackSelected();
  /// The games shown, in order.
  const std::vector<PremiumGameType>& Shown() const { return shown_; }
  void TapGame(PremiumGameType game, bool random = false);

  List* Games = nullptr;
  Button* RandomBtn = nullptr;
  Button* FavouritesButton = nullptr;
  Image* NogameAdded = nullptr;
  Button* BackButton = nullptr;
  Text* Heading = nullptr;  // the list's name, as the tile that opened it says

 private:
  void Build();
  void LoadGameList(const std::vector<PremiumGameType>& games, bool favouritesView);
  void Favourite(PremiumGameType game, bool on, bool favouritesView);
  GameScreen id_;
  std::string categoryType_;
  std::vector<PremiumGameType> favouriteGames_;
  std::vector<PremiumGameType> shown_;
};

}  // namespace corvane
