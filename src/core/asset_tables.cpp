/*
 * Maps screen, game asset and music ids to bundle paths, and answers the lookups that loading
 * needs. The tables are constant and built on first use, so there is no set-up call and no order
 * to keep between them. FindScreenRow serves both RegisterScreenTemplate and the AssetLoader,
 * which is why a builder is registered under the same bundle and template pair that a later load
 * asks for. BundleCacheVersion goes the other way, from a path back to the tables, and its result
 * travels with the loader's fetch request.
 */
#include "core/asset_tables.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace corvane {

// An empty template marks a row that names a bundle but no screen to build: FindScreenRow still
// returns it, while CanLoadScreen, LoadScreen and RegisterScreenTemplate refuse it. A path may
// stand in more than one row: "ui/gleaderboard" belongs to GlobalLeaderBoardScreen without a
// template and to GameWiseLeaderboard with one, so only the latter can be built from it. Don't
// derive one column from another, since Progress lives in "ui/progress1". An id must appear once,
// because lookups stop at the first match and a second row would never be reached.
const std::vector<ScreenBundleRow>& ScreenBundleTable() {
  // Bundle path and object template of every buildable screen and asset group, in id order.
  static const std::vector<ScreenBundleRow> rows = {
      {GameScreen::MainMenuScreen, "ui/menunew", "MainMenuScreen"},
      {GameScreen::SignInScreen, "ui/signinscreen", "SignInScreen"},
      {GameScreen::TermsScreen, "ui/termsscreen", "TermsScreen"},
      {GameScreen::IntroScreen, "ui/introscreen", "IntroScreen"},
      {GameScreen::SetTimerScreen, "ui/settimerscreen", "SetTimerScreen"},
      {GameScreen::CreateOrJoinGroupScreen, "ui/createorjoingroupscreen", "CreateOrJoinGroupScreen"},
      {GameScreen::CreateGroupScreen, "ui/creategroupscreen", "CreateGroupScreen"},
      {GameScreen::JoinChallengeScreen, "ui/joinchallengescreen", "JoinChallengeScreen"},
      {GameScreen::GroupChallengeSetTimerScreen, "ui/groupchallengesettimerscreen",
       "GroupChallengeSetTimerScreen"},
      {GameScreen::InvitePlayersScreen, "ui/inviteplayersscreen", "InvitePlayersScreen"},
      {GameScreen::GroupChallengesListScreen, "ui/groupchallengeslistscreen", "GroupChallengesListScreen"},
      {GameScreen::GroupChallengeGroupMembersListScreen, "ui/groupchallengegroupmemberslistscreen",
       "GroupChallengeGroupMembersListScreen"},
      {GameScreen::MessageScreen, "ui/messagescreen", "MessageScreen"},
      {GameScreen::SignUpScreen, "ui/signupscreen", "SignUpScreen"},
      {GameScreen::GenderSelectionScreen, "ui/genderselectionscreen", "GenderSelectionScreen"},
      {GameScreen::SettingsScreen, "ui/settings", "SettingsScreen"},
      {GameScreen::ChangeUserInformationScreen, "ui/changeuserinformationscreen",
       "ChangeUserInformationScreen"},
      {GameScreen::BestDescriptionSelectionScreen, "ui/bestdescriptionselectionscreen",
       "BestDescriptionSelectionScreen"},
      {GameScreen::PurchaseCorvaneSelectionScreen, "ui/purchasecorvaneselectionscreen",
       "PurchaseCorvaneSelectionScreen"},
      {GameScreen::CountrySelectionScreen, "ui/countryselectionscreen", "CountrySelectionScreen"},
      {GameScreen::GlobalLeaderBoardScreen, "ui/gleaderboard", ""},
      {GameScreen::GlobalLeaderBoardSettingsScreen, "ui/globalleaderboardsettingsscreen",
       "GlobalLeaderBoardSettingsScreen"},
      {GameScreen::GroupCountDownChallengeScreen, "ui/groupcountdownchallengescreen",
       "GroupCountDownChallengeScreen"},
      {GameScreen::InviteViaEmailScreen, "ui/inviteviaemailscreen", "InviteViaEmailScreen"},
      {GameScreen::InviteViaTextScreen, "ui/inviteviatextscreen", "InviteViaTextScreen"},
      {GameScreen::NotificationScreen, "ui/notificationscreen", "NotificationScreen"},
      {GameScreen::DateOfBirthSelectionScreen, "ui/dateofbirthselectionscreen", "DateOfBirthSelectionScreen"},
      {GameScreen::SinglePhonePlayerListScreen, "ui/singlephoneplayerlistscreen",
       "SinglePhonePlayerListScreen"},
      {GameScreen::SinglePhoneAddPlayerScreen, "ui/singlephoneaddplayerscreen", "SinglePhoneAddPlayerScreen"},
      {GameScreen::SinglePhoneSendResultScreen, "ui/singlephonesendresultscreen",
       "SinglePhoneSendResultScreen"},
      {GameScreen::RestartMenu, "ui/restartmenu", "RestartMenu"},
      {GameScreen::GameOverSinglePhonePlayerListScreen, "ui/gameoversinglephoneplayerlistscreen",
       "GameOverSinglePhonePlayerListScreen"},
      {GameScreen::ForgotPasswordScreen, "ui/forgotpasswordscreen", "ForgotPasswordScreen"},
      {GameScreen::GroupChallengeDateSelectionScreen, "ui/groupchallengedateselectionscreen",
       "GroupChallengeDateSelectionScreen"},
      {GameScreen::CompletedChallengeMembersListScreen, "ui/completedchallengememberslistscreen",
       "CompletedChallengeMembersListScreen"},
      {GameScreen::SinglePhoneEndChallengePlayerListScreen, "ui/singlephoneendchallengeplayerlistscreen",
       "SinglePhoneEndChallengePlayerListScreen"},
      {GameScreen::GameOverSinglePhoneEndChallengePlayerListScreen,
       "ui/gameoversinglephoneendchallengeplayerlistscreen",
       "GameOverSinglePhoneEndChallengePlayerListScreen"},
      {GameScreen::SinglePhoneGameTypeScreen, "ui/singlephonegametypescreen", "SinglePhoneGameTypeScreen"},
      {GameScreen::SinglePhoneSetTimerScreen, "ui/singlephonesettimerscreen", "SinglePhoneSetTimerScreen"},
      {GameScreen::GameSelectionScreen, "ui/gameselectionscreen", "GameSelectionScreen"},
      {GameScreen::RunnerGameRestartMenu, "ui/runnergamerestartmenu", "RunnerGameRestartMenu"},
      {GameScreen::ColorChaseGameRestartMenu, "ui/colorchaserestartgame", "ColorChaseRestartMenu"},
      {GameScreen::ChangePasswordScreen, "ui/changepassword", "ChangePassword"},
      {GameScreen::ChallenegeGameSelectionScreen, "ui/challengeselectionscreen",
       "ChallengeGameSelectionScreen"},
      {GameScreen::ViewPremiumChallengeScreen, "ui/viewpremiumchallengescreen", "ViewPremiumChallengeScreen"},
      {GameScreen::KRVRestartMenu, "ui/krvrestartmenu", "KRVRestartMenu"},
      {GameScreen::ChallengeDetails, "ui/challengedetails", "ChallengeDetails"},
      {GameScreen::EmailUs, "ui/emailus", "EmailUs"},
      {GameScreen::RateScreen, "ui/rate", "RateScreen"},
      {GameScreen::DateSelectionScreen, "ui/dateselectionscreen", "DateSelectionScreen"},
      {GameScreen::FooterMenu, "ui/footermenu", "FooterMenu"},
      {GameScreen::Progress, "ui/progress1", "Progress"},
      {GameScreen::BootCampScreen, "ui/bootcamp1", "BootcampVideoScreen"},
      {GameScreen::GameOverSinglePhonePlayerListScreenPotrait,
       "ui/gameoversinglephoneplayerlistscreenpotrait", "GameOverSinglePhonePlayerListScreenPotrait"},
      {GameScreen::GameOverSinglePhoneEndChallengePlayerListScreenPotrait,
       "ui/gameoversinglephoneendchallengeplayerlistscreenpotrait",
       "GameOverSinglePhoneEndChallengePlayerListScreenPotrait"},
      {GameScreen::GameMixScreen, "ui/gamemixscreen", "GameMixScreen"},
      {GameScreen::Archery, "ui/archery", "Archery"},
      {GameScreen::NinjaLeaderBoard, "voveduvazo/fnleaderboard", "NinjaLeaderBoard"},
      {GameScreen::InfoScreen, "ui/infoscreen1", "InfoScreen"},
      {GameScreen::Levels, "gamedata/levels", ""},
      {GameScreen::BaseLineMenuScreen, "baseline/menuscreen", "BaseLineMenuScreen"},
      {GameScreen::BaseLineWinScreen, "baseline/baselinewinscreen", "BaseLineWinScreen"},
      {GameScreen::BaseLineFailedScreen, "baseline/baselinefailedscreen", "BaseLineFailedScreen"},
      {GameScreen::BaselineLeaderboardScreen, "baseline/baselineleaderboardscreen", "BaselineLeaderboard"},
      {GameScreen::BaselineLeaderboardScreenSettings, "baseline/leaderboardsettings",
       "BaselineLeaderboardSettings"},
      {GameScreen::FBImages, "ui/fbprofile", "FBProfileImagesScreen"},
      {GameScreen::FBCrop, "ui/fbcrop", "CropScreen"},
      {GameScreen::GameLogo, "corvanecommon/gamelogo", ""},
      {GameScreen::GameThumb, "corvanecommon/gamethumb", ""},
      {GameScreen::GameWiseLeaderboard, "ui/gleaderboard", "GameWiseLeaderboard"},
      {GameScreen::GlobalLeaderbordOld, "ui/globalleaderboard", "GlobalLeaderboard"},
      {GameScreen::GameInScreen, "ui/gameinscreen", ""},
      {GameScreen::BgMusic, "bgmusic", ""},
      {GameScreen::ReminderScreen, "ui/remindersettingsscreen", "ReminderSettingsScreen"},
      {GameScreen::EmailVerification, "ui/emailverification", "EmailVerificationScreen"},
      {GameScreen::GameAssetDownloadScreen, "ui/downloadgameassetscreen", "GameAssetDownloadScreen"},
      {GameScreen::UpdateScreen, "ui/updatescreen", "AppUpdateScreen"},
      {GameScreen::BootcampHomeScreen, "ui/bootcamphomescreen", "BootcampHomeScreen"},
      {GameScreen::GameCategoryScreen, "ui/gamecategory", "GameCategoryScreen"},
      {GameScreen::BootcampTutorialScreen, "ui/bootcamptutorialscreen", "BootcampTutorialScreen"},
      {GameScreen::BootcampMicroworkoutScreen, "ui/bootcampmicroworkoutscreen", "BootcampMicroworkoutScreen"},
      {GameScreen::BootcampHealthHackScreen, "ui/bootcamphealthhackscreen", "BootcampHealthHackScreen"},
      {GameScreen::BootcampCalendarScreen, "ui/bootcampcalendarscreen", "BootcampCalendarScreen"},
      {GameScreen::BootcampBasicsCategoryScreen, "ui/bootcampbasicscategoryscreen",
       "BootcampBasicsCategoryScreen"},
      {GameScreen::BootcampWeightTrackerScreen, "ui/bootcampweighttrackerscreen",
       "BootcampWeightTrackerScreen"},
      {GameScreen::GameSelectionScreenPremium, "ui/gameselectionpremium", "GameSelectionScreenPremium"},
      {GameScreen::SquatTrainerGames, "ui/squatgameselection", "SquatGameSelectionScreen"},
      {GameScreen::SubMenuScreen, "ui/submenu", "SubMenuScreen"},
      {GameScreen::SubMenuSquatScreen, "ui/submenusquat", "SubMenuSquatScreen"},
      {GameScreen::SquatHowtoplayVideoScreen, "ui/squathowtoplay", "SquatHowToplayVideoScreen"},
      {GameScreen::AHMLeaderboard, "ui/ahmleaderboard", "AHMLeaderboard"},
      {GameScreen::AHMInstruction, "ahm/ahminstruction", "AHMInstruction"},
      {GameScreen::SpaceEscapeSquatInstruction, "spaceescapesquat/seesuatinstruction",
       "SpaceEscapeSquatInstruction"},
      {GameScreen::RandomGameTypeSelectionScreen, "ui/selectrandomgamescreen", "SelectRandomGameScreen"},
      {GameScreen::CAInstruction, "corvaneasteroid/cainstruction", "CAInstruction"},
  };
  // Hands out the static vector itself, not a copy. It lives until the program ends, so callers
  // may keep references or pointers to its rows.
  return rows;
}

// These rows carry no object name, so whoever loads from such a bundle has to supply it, as
// LoadAsset demands. Being listed here also has an effect of its own: it raises the path's cache
// version from 0 to 1 in BundleCacheVersion. Paths are compared letter by letter, so the capitals
// in "WBSquat/wakeboardSquatEnvironment" must be kept wherever that bundle is named.
const std::vector<GameAssetRow>& GameAssetsTable() {
  static const std::vector<GameAssetRow> rows = {
      {GameAssets::BaselineLevelGift, "baseline/levelgift"},
      {GameAssets::BaselineGameAsset, "baseline/gameasset"},
      {GameAssets::GameBg, "corvanecommon/bg"},
      {GameAssets::BaselinePattern, "baseline/pattern"},
      {GameAssets::kartGen, "gamedata/kartlevelgenerater"},
      {GameAssets::SSEnvironment, "ssenvironment/windmillenv"},
      {GameAssets::SSdesertEnvironment, "ssenvironment/desert"},
      {GameAssets::SSGrassEnvironment, "ssenvironment/grassenv"},
      {GameAssets::TreasureHunt, "treasurehunt/items"},
      {GameAssets::FishingManEnvironment, "fishingmanenvironment/fishingenvironment"},
      {GameAssets::DotEnvironment, "dotgameenvironment/dotenvironment"},
      {GameAssets::BobsledEnvironment, "bobsled/bobsledenvironment"},
      {GameAssets::BaselineBg, "baseline/gamebackground"},
      {GameAssets::BikeRace, "bikerace/environment"},
      {GameAssets::SnakeEnvironment, "snakegame/snakeenvironment"},
      {GameAssets::JoustEnvironment, "joust/joustenvironment"},
      {GameAssets::FroggerEnvironment, "frogger/froggerenvironment"},
      {GameAssets::ToughRunnerEnvironment, "toughrunner/toughrunnerenvironment"},
      {GameAssets::DevereEnvironment, "devere/taggerenvironment"},
      {GameAssets::StackTowersEnvironment, "stacktowers/spawncontroller"},
      {GameAssets::ColorchaseProEnvironment, "colorchasepro/colorchaseproenvironment"},
      {GameAssets::ColorchaseProSquatEnvironment, "colorchaseprosquat/colorchaseprosquatenvironment"},
      {GameAssets::SEPEnvironment, "spaceescapepro/spaceescapeproenvironment"},
      {GameAssets::SEPSquatEnvironment, "spaceescapesquat/spaceescapesquatenvironment"},
      {GameAssets::ColorchaseEnvironment, "colorchase/colorchaseenvironment"},
      {GameAssets::WBSquatEnvironment, "WBSquat/wakeboardSquatEnvironment"},
      {GameAssets::CAEnvironment, "corvaneasteroid/corvaneasteroidenvironment"},
      {GameAssets::MountainBike, "mountainbike/mountainbikeenvironment"},
      {GameAssets::DDEnvironment, "dancedance/dancedanceenvironment"},
  };
  return rows;
}

// Music paths are not searched by BundleCacheVersion, so "golf/golfbgm" is fetched with version 0.
// The folder can't be worked out from the id or from a game's other bundles: JoustGame's music is
// under "joustgame", its environment under "joust". Where music and environment do share a folder,
// as with "bobsled/bobsledbgm" and "bobsled/bobsledenvironment", they are still two separate
// bundles, because the whole path is the key.
const std::vector<MusicBundleRow>& SoundBundleTable() {
  static const std::vector<MusicBundleRow> rows = {
      {CorvaneMusic::ZidevoDazeroruz, "zidevodazeroruz/zidevodazeroruzbgm"},
      {CorvaneMusic::Skyvault, "skyvault/skyvaultbgm"},
      {CorvaneMusic::CoreChase, "corechase/corechasebgm"},
      {CorvaneMusic::SpaceMiner, "spaceminer/spaceminerbgm"},
      {CorvaneMusic::DotGame, "dotgameenvironment/dotgamebgm"},
      {CorvaneMusic::Bobsled, "bobsled/bobsledbgm"},
      {CorvaneMusic::FishingMan, "fishingmanenvironment/fishingmanbgm"},
      {CorvaneMusic::SkeetShooting, "ssenvironment/ssbgm"},
      {CorvaneMusic::WakeBoard, "wakeboard/wakeboardbgm"},
      {CorvaneMusic::PlankWalker, "plankwalker/plankwalkerbgm"},
      {CorvaneMusic::VovedUvazoLevel1, "voveduvazo/level1"},
      {CorvaneMusic::VovedUvazoLevel2, "voveduvazo/level2"},
      {CorvaneMusic::VovedUvazoLevel3, "voveduvazo/level3"},
      {CorvaneMusic::VovedUvazoLevel4, "voveduvazo/level4"},
      {CorvaneMusic::VovedUvazoLevel5, "voveduvazo/level5"},
      {CorvaneMusic::VovedUvazoLevel6, "voveduvazo/level6"},
      {CorvaneMusic::VovedUvazoLevel7, "voveduvazo/level7"},
      {CorvaneMusic::VovedUvazoLevel8, "voveduvazo/level8"},
      {CorvaneMusic::VovedUvazoLevel9, "voveduvazo/level9"},
      {CorvaneMusic::VovedUvazoLevel10, "voveduvazo/level10"},
      {CorvaneMusic::BrickBreak, "brickbreak/brickbreakbgm"},
      {CorvaneMusic::CorvaneKart, "corvanekart/vurovezuvirire"},
      {CorvaneMusic::AirHockey, "airhockey/airhockeybgm"},
      {CorvaneMusic::TreasureHunt, "treasurehunt/treasurehuntbgm"},
      {CorvaneMusic::SpeedRacer, "speedracer/speedracerbgm"},
      {CorvaneMusic::ZudodOdov, "zudododov/zudododovbgm"},
      {CorvaneMusic::SprintStack, "sprintstack/sprintstackbgm"},
      {CorvaneMusic::SpaceInvader, "spaceinvader/spaceinvaderbgm"},
      {CorvaneMusic::RacquetBall, "racquetball/racquetballbgm"},
      {CorvaneMusic::VedUvo, "veduvo/veduvobgm"},
      {CorvaneMusic::BubbleBalance, "bubblebalance/bubblebalancebgm"},
      {CorvaneMusic::Archery, "archery/archerybgm"},
      {CorvaneMusic::Golf, "golf/golfbgm"},
      {CorvaneMusic::MountainBikeMadness, "mountainbike/mountainbikebgm"},
      {CorvaneMusic::FunRunner, "funrunner/funrunnerbgm"},
      {CorvaneMusic::MightyMaze, "mightymaze/mightymazebgm"},
      {CorvaneMusic::SnakeGame, "snakegame/snakebgm"},
      {CorvaneMusic::JoustGame, "joustgame/joustbgm"},
      {CorvaneMusic::Frogger, "frogger/froggerbgm"},
      {CorvaneMusic::BrunchBuilder, "brunchbuilder/brunchbuilderbgm"},
      {CorvaneMusic::ColorChasePro, "colorchasepro/colorchasebgm"},
      {CorvaneMusic::Devere, "devere/taggerbgm"},
      {CorvaneMusic::StackTowers, "stacktowers/stacktowersbgm"},
      {CorvaneMusic::ToughRunner, "toughrunner/toughrunnerbgm"},
      {CorvaneMusic::ColorChaseProSquat, "colorchaseprosquat/colorchaseprosquatbgm"},
      {CorvaneMusic::SpaceEscapePro, "spaceescapepro/spaceescapeprobgm"},
      {CorvaneMusic::AirHockeyMultiplayer, "airhockey/airhockeymultiplayerbgm"},
      {CorvaneMusic::SpaceEscapeSquat, "spaceescapesquat/spaceescapesquatbgm"},
      {CorvaneMusic::CABGM, "corvaneasteroid/corvaneasteroidbgm"},
  };
  return rows;
}

}  // namespace corvane

namespace corvane {

// Further screens that FindScreenRow searches after the main table, so for an id in both, the main
// row would win. They load and register like other screens, but BundleCacheVersion does not look
// here: "ui/personallogscreen" gets version 0 where "ui/menunew" gets 1. Moving a row between the
// two tables therefore changes the version its bundle is requested with.
const std::vector<ScreenBundleRow>& ExtraScreenBundleTable() {
  static const std::vector<ScreenBundleRow> rows = {
      {GameScreen::PersonalLogScreen, "ui/personallogscreen", "PersonalLogScreen"},
      {GameScreen::GameOverLandscapeLeaderBoardScreen, "ui/gameoverlandscapeleaderboardscreen",
       "GameOverLandscapeLeaderBoardScreen"},
      {GameScreen::GameOverLandscapePersonalLogScreen, "ui/gameoverlandscapepersonallogscreen",
       "GameOverLandscapePersonalLogScreen"},
      {GameScreen::GameOverPortraitPersonalLogScreen, "ui/gameoverportraitpersonallogscreen",
       "GameOverPortraitPersonalLogScreen"},
      {GameScreen::GameOverPortraitLeaderBoardScreen, "ui/gameoverportraitleaderboardscreen",
       "GameOverPortraitLeaderBoardScreen"},
      {GameScreen::MyPerfomance, "ui/myperfomance", "MyPerfomance"},
  };
  return rows;
}

// Returns a copy of the row, or nothing for an id in neither table. A found row may still have an
// empty template, so callers that build something must check that as well; finding a row does not
// mean the screen can be built.
std::optional<ScreenBundleRow> FindScreenRow(GameScreen screen) {
  // The list holds pointers because a list of the vectors themselves would copy both tables on
  // each lookup. The pointers stay valid, as they lead to the functions' static vectors.
  for (const auto* table : {&ScreenBundleTable(), &ExtraScreenBundleTable()})
    for (const ScreenBundleRow& row : *table)
      if (row.screen == screen) return row;
  return std::nullopt;
}

// Ties a builder to the screen's bundle and template names rather than to its id. LoadScreen asks
// the engine for that same pair before it fetches anything, so registration has to come first;
// otherwise the load returns false and only logs. For MessageScreen the pair is "ui/messagescreen"
// and "MessageScreen". On a false return the builder is dropped without having been called or
// stored.
bool RegisterScreenTemplate(Engine& engine, GameScreen screen, std::function<void(Object&)> builder) {
  auto row = FindScreenRow(screen);
  // The row is tested first, since reading the template of an empty optional is undefined. An id
  // such as Levels has a row but no template and is refused too: LoadScreen turns away empty
  // templates, so it could never reach a builder stored under one.
  if (!row || row->screenTemplate.empty()) {
    LogError("screen {} has no bundle row", GameScreenName(screen));
    return false;
  }
  // The names are passed as strings of their own, so nothing handed over refers to the local row.
  // The builder is moved and must not be used after this call.
  engine.RegisterTemplate(std::string(row->bundle), std::string(row->screenTemplate), std::move(builder));
  return true;
}

// Gives the path only; fetching the bundle and picking the clip in it is up to the caller. The
// view points into the static table and so stays valid for the rest of the run. An id without a
// row gives nullopt, not an empty path, and has to be checked before use.
std::optional<std::string_view> MusicBundle(CorvaneMusic music) {
  for (const MusicBundleRow& row : SoundBundleTable())
    if (row.music == music) return row.bundle;
  return std::nullopt;
}

// Chooses the cache version that AssetLoader::Fetch sends along with the bundle name. Paths in the
// main screen table or the game asset table get 1, anything else 0. For "bikerace/environment" the
// first loop finds nothing and the second returns 1; "archery/archerybgm" passes through both and
// ends at 0. The match is exact, so a path in different case or with an extension also ends at 0.
std::uint32_t BundleCacheVersion(std::string_view bundle) {
  // Rows without a template count here too, as only the path is compared: "gamedata/levels" gets
  // 1.
  for (const ScreenBundleRow& row : ScreenBundleTable())
    if (row.bundle == bundle) return 1;
  // Both loops give the same number, so their order does not affect the result. It would matter
  // with different numbers only for a path in both tables, and there is none.
  for (const GameAssetRow& row : GameAssetsTable())
    if (row.bundle == bundle) return 1;
  // Zero is an ordinary answer, not an error: it covers music, the extra screens and unknown names
  // alike. The loader passes it on without a check, so a mistyped path is not noticed here.
  return 0;
}

}  // namespace corvane
