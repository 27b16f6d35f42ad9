/*
 * Builds the category screen from one table of buttons and sends the player on from it. Show picks
 * the featured game afresh and loads the pictures. The featured tile then writes that game into
 * the run and opens the start scene, while a category button leaves the run alone and only passes
 * its text to the game list through the navigator.
 */
#include "minigame/game_category.h"

#include "core/corvane_helper.h"
#include "core/game_state.h"
#include "core/navigation.h"
#include "engine/scene/engine.h"
#include "minigame/router.h"
#include "minigame/services.h"
#include "minigame/start_scene.h"

#include <fmt/format.h>
#include <memory>

namespace corvane {

namespace {

// The button name is also the stem of two more widgets: SquatButton brings SquatButtonDetail and
// SquatButtonArt, and Show finds the picture again by the same rule. The text, not the caption, is
// what the game list compares.
struct Category {
  const char* button;
  const char* caption;
  const char* text;
  const char* detail;
  const char* artBundle;  // the tile's picture: the games menu's own where it has one
  const char* art;
};

// The buttons and the category texts they carry.
constexpr Category kCategories[] = {
    {"AllGamesButton", "All games", GameCategoryScreenController::kAllGames, "Every plank game",
     "ui/submenuimages", "allgames"},
    {"FavoritesButton", "Favorites", GameCategoryScreenController::kFavorites, "The games you keep",
     "ui/gamecategory", "favorites"},
    {"SquatButton", "Squat games", GameCategoryScreenController::kSquat, "Stand up and squat",
     "ui/submenuimages", "squatgames"},
    {"MultiplayerButton", "Multiplayer", GameCategoryScreenController::kMultiplayer, "Play a friend online",
     "ui/submenuimages", "multiplayer"},
};

}  // namespace

GameCategoryScreenController::GameCategoryScreenController() {
  SetLayout("minigame/GameCategory");
  WidgetSet& w = Widgets();
  LatestGame = &w.Add<Image>("LatestGame");
  LatestGameButton = &w.Add<Button>("LatestGameButton");
  LatestGameTitle = &w.Add<Text>("LatestGameTitle");
  LatestGameButton->Clicked.Subscribe([this] { SelectLatestGame(); });
  for (const Category& category : kCategories) {
    Button& button = w.Add<Button>(category.button);
    button.SetText(category.caption);
    w.Add<Text>(fmt::format("{}Detail", category.button)).SetText(category.detail);
    w.Add<Image>(fmt::format("{}Art", category.button));
    button.Clicked.Subscribe([this, text = std::string(category.text)] { OnSelectedGameGategory(text); });
  }
}

void GameCategoryScreenController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  GetLatestGame();
  for (const Category& category : kCategories)
    LoadPicture(*this, category.artBundle, category.art,
                Widgets().Find<Image>(fmt::format("{}Art", category.button)));
  if (auto* services = GetEngine().GetService<RunServices>()) services->ShowFooter();
}

// GameMix is the floor: only a row with a higher id replaces it, so an empty catalogue features
// the mix. The order of the rows does not matter; ids 12, 44 and 31 above a lower floor end at 44.
void GameCategoryScreenController::GetLatestGame() {
  // The featured game is the highest id of the catalogue, so a newer game takes its place by itself.
  latestGamename_ = PremiumGameType::GameMix;
  for (const GameRow& row : CorvaneHelper::Games())
    if (static_cast<int>(row.game) > static_cast<int>(latestGamename_)) latestGamename_ = row.game;
  LatestGameTitle->SetText(std::string(CorvaneHelper::PremiumGameTypeWithName(latestGamename_)));
  LatestGameButton->SetText(LatestGameTitle->Value());
  LoadPicture(*this, ASSET_FOLDER_PATH, std::string(PremiumGameTypeName(latestGamename_)), LatestGame);
}

// Starts whatever the last GetLatestGame picked. The run is filled in before the router is asked
// for the start scene. Without RunServices nothing is written; without a router the choice stays
// in the run and no scene opens.
void GameCategoryScreenController::SelectLatestGame() {
  auto* services = GetEngine().GetService<RunServices>();
  if (!services) return;
  GameState& state = services->Run();
  auto info = std::make_shared<PremiumGameSelectionInfo>();
  info->PremiumGameType = latestGamename_;
  if (auto scene = CorvaneHelper::PremiumGameTypeWithScene(latestGamename_)) info->PremiumGameScene = *scene;
  state.CurrenPremiumGameSelectionInfo = info;
  state.CurrenPremiumGameType = latestGamename_;
  if (MainGameController* router = MainGameController::Find(GetEngine())) router->ShowGameStartScene();
}

void GameCategoryScreenController::OnSelectedGameGategory(const std::string& category) {
  if (auto* navigator = ScreenNavigationController::Find())
    navigator->Navigate(GameScreen::GameSelectionScreen, category);
}

}  // namespace corvane
