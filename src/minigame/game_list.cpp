/*
 * Shows a list of games as tiles and turns a tap into the run's selected game. Show chooses the
 * list from the category text, LoadGameList draws it, and a tile leads to TapGame, which fills in
 * the run before asking for the start scene. favouriteGames_ is the working copy of the saved
 * favourites: it is reloaded when a view opens, and a toggle changes it and writes it back whole.
 */
#include "minigame/game_list.h"

#include "core/corvane_helper.h"
#include "core/game_state.h"
#include "core/navigation.h"
#include "core/save_system.h"
#include "engine/scene/engine.h"
#include "minigame/router.h"
#include "minigame/services.h"

#include <algorithm>

namespace corvane {

void GameSelectionScreenController::Build() {
  SetLayout("minigame/GameList");
  Games = &Widgets().Add<List>("Games");
  RandomBtn = &Widgets().Add<Button>("RandomBtn");
  RandomBtn->SetText("Random game");
  FavouritesButton = &Widgets().Add<Button>("FavouritesButton");
  FavouritesButton->SetText("Favorites");
  NogameAdded = &Widgets().Add<Image>("NogameAdded");
  BackButton = &Widgets().Add<Button>("BackButton");
  BackButton->SetText("Back");
  Heading = &Widgets().Add<Text>("Heading");
  Heading->SetText("Games");
  RandomBtn->Clicked.Subscribe([this] { SelectRandomGame(); });
  FavouritesButton->Clicked.Subscribe([this] { FavORGamesSelected(); });
  BackButton->Clicked.Subscribe([this] { BackSelected(); });
}

void GameSelectionScreenController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  favouriteGames_ = SaveSystem::LoadDataFavGame();
  FavouritesButton->SetText("Favorites");
  // The pointer is null for an empty argument and for one of another type, such as a string
  // literal, and the whole catalogue is then shown. A sender with a category must therefore pass a
  // std::string.
  const std::string* text = std::any_cast<std::string>(&arguments);
  categoryType_ = text ? *text : "";
  Heading->SetText(categoryType_ == "multiplayer" ? "Multiplayer"
                   : categoryType_ == "squat"     ? "Squat games"
                                                  : "Games");
  std::vector<PremiumGameType> games;
  if (categoryType_ == "multiplayer") {
    games = CorvaneHelper::Multiplayer;
  } else {
    for (const auto& [game, label] : CorvaneHelper::MenuOrder()) games.push_back(game);
  }
  RandomBtn->SetVisible(true);
  FavouritesButton->SetVisible(true);
  if (categoryType_ == "favorites") {
    RandomBtn->SetVisible(false);
    games = favouriteGames_;
  } else if (categoryType_ == "squat") {
    RandomBtn->SetVisible(false);
    FavouritesButton->SetVisible(false);
    games = CorvaneHelper::SquatGames;
  }
  // A list opened as a category is not treated as the favourites view, not even for "favorites": a
  // game switched off there keeps its tile until the list is built again.
  LoadGameList(games, false);
  if (auto* services = GetEngine().GetService<RunServices>()) {
    services->Run().ResetStates();
    services->ShowFooter();
  }
}

void GameSelectionScreenController::LoadGameList(const std::vector<PremiumGameType>& games,
                                                 bool favouritesView) {
  Games->Clear();
  shown_ = games;
  if (games.empty()) NogameAdded->SetVisible(false);
  for (PremiumGameType game : games) {
    WidgetSet& row = Games->AddRow();
    Button& tile = row.Add<Button>("Tile");
    tile.SetText(std::string(CorvaneHelper::PremiumGameTypeWithName(game)));
    row.Add<Image>("Picture").SetSource("corvanecommon/gamethumb:" + std::string(PremiumGameTypeName(game)));
    // The badge compares with the fixed id 44, not with the highest id of the catalogue.
    row.Add<Text>("New").SetVisible(static_cast<int>(game) == kNewestGame);
    Toggle& favourite = row.Add<Toggle>("Favtoggle");
    favourite.SetText("Favourite");
    // Set before the handler, so that building a tile never writes the favourites.
    favourite.SetIsOn(std::find(favouriteGames_.begin(), favouriteGames_.end(), game) !=
                      favouriteGames_.end());
    favourite.SetVisible(!CorvaneHelper::Contains(CorvaneHelper::SquatGames, game));
    favourite.ValueChanged.Subscribe([this, game, favouritesView](bool on) {
      // The change waits for the end of the frame because Favourite may clear the list, and with
      // it the toggle whose handler is still running. The handle yields null if the screen has
      // gone by then.
      GetEngine().AtEndOfFrame([self = GetHandle<GameSelectionScreenController>(), game, on, favouritesView] {
        if (auto* list = self.Get()) list->Favourite(game, on, favouritesView);
      });
    });
    tile.Clicked.Subscribe([this, game] { TapGame(game); });
  }
}

// Switching on appends, so the saved order is the order of choosing. With 7, 12 and 31 saved,
// switching off 12 saves 7 and 31; the tiles are rebuilt only in the favourites view, which drops
// the tile of 12. Switching off a game that is not in the list writes nothing.
void GameSelectionScreenController::Favourite(PremiumGameType game, bool on, bool favouritesView) {
  auto it = std::find(favouriteGames_.begin(), favouriteGames_.end(), game);
  if (on) {
    favouriteGames_.push_back(game);
  } else {
    if (it == favouriteGames_.end()) return;
    favouriteGames_.erase(it);
  }
  SaveSystem::SaveData(favouriteGames_);
  if (favouritesView && !on) LoadGameList(favouriteGames_, true);
}

void GameSelectionScreenController::FavORGamesSelected() {
  // The caption is the button's state. The texts compared here must match those set below and in
  // Show, or a click does nothing.
  if (FavouritesButton->Label() == "Favorites") {
    favouriteGames_ = SaveSystem::LoadDataFavGame();
    RandomBtn->SetVisible(false);
    LoadGameList(favouriteGames_, true);
    FavouritesButton->SetText("Back to Games");
  } else if (FavouritesButton->Label() == "Back to Games") {
    // The empty argument also clears categoryType_, so Back then leads to the plain submenu.
    Show(std::any{});
  }
}

void GameSelectionScreenController::TapGame(PremiumGameType game, bool random) {
  auto* services = GetEngine().GetService<RunServices>();
  if (!services) return;
  GameState* state = &services->Run();
  auto info = std::make_shared<PremiumGameSelectionInfo>();
  info->PremiumGameType = game;
  if (auto scene = CorvaneHelper::PremiumGameTypeWithScene(game)) info->PremiumGameScene = *scene;
  info->IsRandomGame = random;
  state->CurrenPremiumGameSelectionInfo = info;
  state->CurrenPremiumGameType = game;
  if (MainGameController* router = MainGameController::Find(GetEngine())) router->ShowGameStartScene();
}

void GameSelectionScreenController::SelectRandomGame() {
  // The pop-up picks the game and the run kind.
  if (auto* navigator = ScreenNavigationController::Find())
    navigator->NavigateModal(GameScreen::RandomGameTypeSelectionScreen);
}

void GameSelectionScreenController::BackSelected() {
  if (auto* navigator = ScreenNavigationController::Find())
    navigator->Navigate(categoryType_ == "squat" ? GameScreen::SubMenuSquatScreen
                                                 : GameScreen::SubMenuScreen);
}

}  // namespace corvane
