/*
 * Runs the menu scene: picks the first screen, keeps the tab bar in step and fills the home screen
 * and sub-menus. OnSceneReady chooses the screen from the sign-in state, a pending challenge code
 * and the scene's argument. The footer reads the navigation stack as it updates and derives from
 * it the lit tab and the loaded flags, which decide whether a tap navigates. Menu screens build
 * tiles and buttons in their constructors and load the pictures in Awake. Handlers that start a
 * kind of play write its type into the shared GameState before they navigate.
 */
#include "shell/menus.h"

#include "core/app_settings.h"
#include "core/asset_loader.h"
#include "core/audio.h"
#include "core/connectivity.h"
#include "core/corvane_helper.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/messages.h"
#include "core/persistence_manager.h"
#include "core/save_system.h"
#include "engine/base/log.h"
#include "engine/ports/display.h"
#include "engine/ports/phone.h"
#include "engine/scene/engine.h"
#include "shell/application_controller.h"
#include "videos/video_player.h"
#include "webservice/web_service_manager.h"

#include <algorithm>
#include <cctype>

namespace corvane {

namespace {

GameState& State() { return GameState::GetSharedInstance(); }
ScreenNavigationController& Nav() { return ScreenNavigationController::GetSharedInstance(); }

void SetOrientation(Engine& engine, ScreenOrientation orientation) {
  if (auto* display = engine.GetService<DisplayPort>()) display->SetOrientation(orientation);
}

std::string Lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for the negative values that a
  // plain char can have outside ASCII.
  std::ranges::transform(s, s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

void OfferGameBundleDownload() {
  GameState& state = State();
  // Offered to a signed-in user with a connection when the versions differ, in either direction:
  // stored 4 against 5 opens the download, 5 against 5 does nothing. A start that fell back on the
  // stored versions therefore offers nothing.
  if (state.AccessToken.empty() || !state.IsInternetConnected) return;
  if (PersistenceManager::GetSharedInstance().GetGameAssetDownloadedVersion() == state.GameAssetVersionDB)
    return;
  Nav().NavigateModal(GameScreen::GameAssetDownloadScreen);
}

// ---- Menu scene ----

void MenuSceneController::Awake() { SetOrientation(GetEngine(), ScreenOrientation::Portrait); }

FooterMenuController* MenuSceneController::Footer() const {
  // The handle can be empty, or its object can lack the footer component, so callers have to check
  // the result for null.
  Object* footer = footerMenu.Get();
  return footer ? footer->Get<FooterMenuController>() : nullptr;
}

// Lists draw the games' tiles and the users' flags straight from two bundles, which a start after the
// first one (online or not) has not opened yet: both are opened from the cache as the menus come up, so
// that their pictures are there before any list asks for them. Each is asked for by one picture it holds.
void MenuSceneController::OpenSharedPictures() {
  AssetLoader* loader = AssetLoader::Find();
  if (!loader) return;
  const std::pair<std::string_view, std::string_view> shared[] = {
      {kGamePictures, PremiumGameTypeName(PremiumGameType::ZidevoDazeroruz)}, {kFlagPictures, "flag-gb"}};
  // The callback ignores the picture, since the request is made for the bundle it opens. The
  // request carries this controller's lifetime, and a weak pointer keeps it from holding the
  // controller alive.
  for (auto [bundle, picture] : shared)
    loader->LoadAsset(
        std::string(bundle), std::string(picture), AssetKind::Texture, [](const AssetRef&) {},
        Lifetime(std::weak_ptr<const void>(weak_from_this())));
}

void MenuSceneController::OnSceneReady() {
  GameState& state = State();
  // IsLoggedIn is a number, not a flag: 1 is signed in and 0 signed out. Another value gets the
  // token check above the screens and then, further down, the intro screen like a signed-out user.
  const bool signedIn = state.IsLoggedIn == 1;
  if (state.IsLoggedIn != 0)
    CheckUserAccessTokenValid();
  else
    Nav().Navigate(GameScreen::IntroScreen);
  SetOrientation(GetEngine(), ScreenOrientation::Portrait);
  if (auto* phone = GetEngine().GetService<PhonePort>()) phone->SetNeverSleep(true);
  if (AudioController* audio = AudioController::Find()) {
    audio->StopMusic();
    state.Settings.EnableMusic ? audio->UnMuteMusic() : audio->MuteMusic();
    state.Settings.EnableSound ? audio->UnMuteSound() : audio->MuteSound();
  }
  ApplicationController* app = ApplicationController::Find();
  std::string code = app ? app->GetChallengeCodeFromURL() : std::string();
  const std::string* argument = ArgumentAs<std::string>(Arguments);
  std::string arg = argument ? *argument : std::string();

  // Signed out, the intro screen is the one screen: a pending code waits for the sign-in.
  if (!signedIn) {
    // For 0 the intro screen was already opened at the top; the test keeps it from being opened a
    // second time.
    if (state.IsLoggedIn != 0) Nav().Navigate(GameScreen::IntroScreen);
    DeactivateFooterMenu();
    return;
  }
  OpenSharedPictures();
  // A challenge code wins over the scene's argument. It was copied into a local, so clearing the
  // controller's own copy after navigating leaves the screen's argument intact and keeps a later
  // visit to this scene from opening the same challenge again.
  if (!code.empty() || arg == "GroupChallenge") {
    Nav().Navigate(GameScreen::GroupChallengesListScreen, code.empty() ? std::any{} : std::any(code));
    if (app) app->GroupChallengeCode.clear();
    ActivateFooterMenu();
    return;
  }
  struct Row {
    const char* argument;
    GameScreen screen;
    const char* navigationArgument;
  };
  // The argument must match a row exactly, capitals included. "squat" and "multiplayer" lead to
  // the same selection screen and differ in what they hand it; rows with nullptr pass an empty
  // argument.
  static const Row kRows[] = {
      {"challengeScreen", GameScreen::GroupChallengesListScreen, nullptr},
      {"GameMix", GameScreen::GameMixScreen, nullptr},
      {"singlePhone", GameScreen::SinglePhonePlayerListScreen, nullptr},
      {"submenu", GameScreen::SubMenuScreen, nullptr},
      {"squat", GameScreen::GameSelectionScreenPremium, "squat"},
      {"multiplayer", GameScreen::GameSelectionScreenPremium, "multiplayer"},
      {"home", GameScreen::MainMenuScreen, nullptr},
  };
  for (const Row& row : kRows) {
    if (arg != row.argument) continue;
    Nav().Navigate(row.screen,
                   row.navigationArgument ? std::any(std::string(row.navigationArgument)) : std::any{});
    ActivateFooterMenu();
    return;
  }
  // Unlike the rows above, titles are compared without regard to case. A match opens the selection
  // screen without passing the title on; an argument that matches nothing ends at the main menu.
  for (const GameRow& game : CorvaneHelper::Games()) {
    if (!arg.empty() && Lower(arg) == Lower(std::string(game.title))) {
      Nav().Navigate(GameScreen::GameSelectionScreenPremium);
      ActivateFooterMenu();
      return;
    }
  }
  Nav().Navigate(GameScreen::MainMenuScreen);
  ActivateFooterMenu();
}

void MenuSceneController::CheckUserAccessTokenValid() {
  // Navigation does not wait for this answer. An unusable reply brings up a message and changes
  // nothing in the state, so the user stays on the screen that was opened.
  if (!State().IsInternetConnected || !WebServiceManager::Exists()) return;
  WebServiceManager::GetSharedInstance().GetUserWithAccessToken(
      State().AccessToken, [](const WebServiceResponseEventArgs& r) {
        if (!r.Usable())
          MessageController::ShowMessage(std::string(Corvane2ReWriteMessages::NetworkError),
                                         MessageScreenType::OK, "ERROR");
      });
}

void MenuSceneController::ActivateFooterMenu() {
  if (Object* footer = footerMenu.Get()) footer->SetActive(true);
  if (FooterMenuController* f = Footer()) f->ResetFooter();
}

void MenuSceneController::DeactivateFooterMenu() {
  if (Object* footer = footerMenu.Get()) footer->SetActive(false);
  if (FooterMenuController* f = Footer()) f->ResetFooter();
}

void MenuSceneController::ResetHomeMenu() {
  if (Object* footer = footerMenu.Get()) footer->SetActive(true);
  if (FooterMenuController* f = Footer()) f->MakeHomeButtonActive();
}

void MenuSceneController::ScreenSelelcted(const std::string& buttonname) {
  FooterMenuController* f = Footer();
  // Only four names have an effect. "Challenge" opens the list through its tab, and "Game",
  // "HowTo" and "Notification" clear the loaded flags; others, such as "BootCamp" or "Baseline",
  // pass through without a change.
  if (!f || buttonname.empty()) return;
  if (buttonname == "Challenge")
    f->ChallangeSelectedFromMenu();
  else if (buttonname == "Game" || buttonname == "HowTo" || buttonname == "Notification")
    f->MakeHomeButtonActive();
}

// ---- Footer ----

namespace {

/// Where each screen of the menus stands. A tab's first row is the screen that the tab opens; the rows
/// after it are the screens reached from there. Screens of no row (start-up, sign-in, games) show no tab.
struct TabRow {
  GameScreen screen;
  int tab;
};
// These numbers index the arrays in TabOf and FollowScreenOnShow, so they must stay within 0 to 4
// and keep the order Home, Progress, Challenges, Leaderbord, Settings used there.
constexpr int kHomeTab = 0, kProgressTab = 1, kChallengesTab = 2, kLeaderboardTab = 3, kSettingsTab = 4;
// Order counts within a tab: moving another row ahead of a tab's first one would change which
// screen marks the tab as loaded. A new menu screen goes below that row.
constexpr TabRow kTabRows[] = {
    {GameScreen::MainMenuScreen, kHomeTab},
    {GameScreen::SubMenuScreen, kHomeTab},
    {GameScreen::SubMenuSquatScreen, kHomeTab},
    {GameScreen::GameSelectionScreenPremium, kHomeTab},
    {GameScreen::GameCategoryScreen, kHomeTab},
    {GameScreen::RandomGameTypeSelectionScreen, kHomeTab},
    {GameScreen::SquatTrainerGames, kHomeTab},
    {GameScreen::GameMixScreen, kHomeTab},
    {GameScreen::SetTimerScreen, kHomeTab},
    {GameScreen::MultiPlayerScreen, kHomeTab},
    {GameScreen::SinglePhoneSetTimerScreen, kHomeTab},
    {GameScreen::BootCampScreen, kHomeTab},
    {GameScreen::SquatHowtoplayVideoScreen, kHomeTab},
    {GameScreen::ReminderScreen, kHomeTab},
    {GameScreen::NotificationScreen, kHomeTab},
    {GameScreen::BootcampHomeScreen, kHomeTab},
    {GameScreen::BootcampTutorialScreen, kHomeTab},
    {GameScreen::BootcampMicroworkoutScreen, kHomeTab},
    {GameScreen::BootcampHealthHackScreen, kHomeTab},
    {GameScreen::BootcampCalendarScreen, kHomeTab},
    {GameScreen::BootcampBasicsCategoryScreen, kHomeTab},
    {GameScreen::BootcampWeightTrackerScreen, kHomeTab},
    {GameScreen::Progress, kProgressTab},
    {GameScreen::MyPerfomance, kProgressTab},
    {GameScreen::PersonalLogScreen, kProgressTab},
    {GameScreen::GroupChallengesListScreen, kChallengesTab},
    {GameScreen::CreateOrJoinGroupScreen, kChallengesTab},
    {GameScreen::CreateGroupScreen, kChallengesTab},
    {GameScreen::JoinChallengeScreen, kChallengesTab},
    {GameScreen::GroupChallengeScreen, kChallengesTab},
    {GameScreen::GroupCountDownChallengeScreen, kChallengesTab},
    {GameScreen::ChallengeCreatedScreen, kChallengesTab},
    {GameScreen::GroupChallengeSetTimerScreen, kChallengesTab},
    {GameScreen::GroupChallengeDateSelectionScreen, kChallengesTab},
    {GameScreen::InvitePlayersScreen, kChallengesTab},
    {GameScreen::InviteViaEmailScreen, kChallengesTab},
    {GameScreen::InviteViaTextScreen, kChallengesTab},
    {GameScreen::GroupChallengeGroupMembersListScreen, kChallengesTab},
    {GameScreen::CompletedChallengeMembersListScreen, kChallengesTab},
    {GameScreen::ActiveChallengesScreen, kChallengesTab},
    {GameScreen::ChallenegeGameSelectionScreen, kChallengesTab},
    {GameScreen::ViewPremiumChallengeScreen, kChallengesTab},
    {GameScreen::ChallengeDetails, kChallengesTab},
    {GameScreen::SinglePhoneGameTypeScreen, kChallengesTab},
    {GameScreen::SinglePhonePlayerListScreen, kChallengesTab},
    {GameScreen::SinglePhoneAddPlayerScreen, kChallengesTab},
    {GameScreen::SinglePhoneEndChallengePlayerListScreen, kChallengesTab},
    {GameScreen::GameWiseLeaderboard, kLeaderboardTab},
    {GameScreen::GlobalLeaderbordOld, kLeaderboardTab},
    {GameScreen::GlobalLeaderBoardScreen, kLeaderboardTab},
    {GameScreen::GlobalLeaderBoardSettingsScreen, kLeaderboardTab},
    {GameScreen::SettingsScreen, kSettingsTab},
    {GameScreen::ChangeUserInformationScreen, kSettingsTab},
    {GameScreen::ChangePasswordScreen, kSettingsTab},
    {GameScreen::CountrySelectionScreen, kSettingsTab},
    {GameScreen::DateOfBirthSelectionScreen, kSettingsTab},
    {GameScreen::GenderSelectionScreen, kSettingsTab},
    {GameScreen::BestDescriptionSelectionScreen, kSettingsTab},
    {GameScreen::PurchaseCorvaneSelectionScreen, kSettingsTab},
    {GameScreen::EmailUs, kSettingsTab},
    {GameScreen::RateScreen, kSettingsTab},
};

}  // namespace

std::optional<FooterMenuController::TabPlace> FooterMenuController::TabOf(GameScreen screen) {
  // Each entry stays true until the first row of its tab has been passed. MainMenuScreen is the
  // first Home row and gives {0, true}; SubMenuScreen comes second and gives {0, false}; Progress,
  // the first row of its own tab, gives {1, true}. A screen without a row gives no place.
  bool first[5] = {true, true, true, true, true};
  for (const TabRow& row : kTabRows) {
    const bool opens = first[row.tab];
    first[row.tab] = false;
    if (row.screen == screen) return TabPlace{row.tab, opens};
  }
  return std::nullopt;
}

FooterMenuController::FooterMenuController() {
  SetLayout(std::string(kLayout));
  WidgetSet& w = Widgets();
  // A row holds the addresses of the toggle member and its loaded flag, so one loop can fill the
  // members and wire the taps. The flag is read through its address at tap time, not as it stood
  // here.
  struct Tab {
    Toggle** field;
    bool* loaded;
    const char* name;
    const char* label;
    void (FooterMenuController::*handler)(bool);
  };
  for (const Tab& t :
       {Tab{&Home, &isHomeLoaded, "Home", "Home", &FooterMenuController::HomeSelected},
        Tab{&Progress, &isProgressLoaded, "Progress", "Progress", &FooterMenuController::ProgressSelected},
        Tab{&Challenges, &isChallengeLoaded, "Challenges", "Challenges",
            &FooterMenuController::ChallengesSelected},
        Tab{&Leaderbord, &isLeaderboardLoaded, "Leaderbord", "Leaders",
            &FooterMenuController::LeaderboardSelected},
        Tab{&Settings, &isSettingsLoaded, "Settings", "Settings", &FooterMenuController::SettingsSelected}}) {
    Toggle& toggle = w.Add<Toggle>(t.name);
    toggle.SetText(t.label);
    toggle.SetGroup(&group_);
    toggle.ValueChanged.Subscribe([this, h = t.handler](bool on) {
      // SelectTab also changes toggles, to follow a screen that is already open. Without this test
      // each such change would count as a tap and navigate.
      if (!following_) (this->*h)(on);
    });
    // A tab tapped while it is on but a screen below it shows (the games list under Home, the log under
    // Progress): the tab's own screen comes back.
    toggle.Pressed.Subscribe([this, &toggle, loaded = t.loaded, h = t.handler] {
      // A tap that switches a tab on does not navigate twice, whichever event comes first: before
      // the change IsOn is false, and after a navigation the handler has already set the loaded
      // flag.
      if (toggle.IsOn() && !*loaded) (this->*h)(true);
    });
    *t.field = &toggle;
  }
  // Greyed tabs say why, rather than staying silent under the finger.
  w.Add<Text>("OfflineNote")
      .SetText("You're offline: Progress, Challenges, Leaders and Settings return once you're connected.");
}

FooterMenuController::~FooterMenuController() {
  // The toggles hold the address of group_, a member of this class, so they are detached before it
  // is destroyed. The list is copied first because a toggle leaving the group may alter the list
  // being walked.
  for (Toggle* tab : std::vector<Toggle*>(group_.Toggles())) tab->SetGroup(nullptr);
}

void FooterMenuController::Start() {
  SetOnlineTabsInteractive(State().IsInternetConnected);
  isHomeLoaded = true;
  InvokeRepeating("ButtonStatusUpdate", 0.5, 6, [this] { ButtonStatusUpdate(); });
  loadUIRootObj();
}

// The tabs follow a change of the connection at once, besides the update every 6 seconds.
void FooterMenuController::Update() {
  FollowScreenOnShow();
  // Comparing with the last value limits the work to frames where the connection changed; the
  // repeating call covers the rest.
  const bool online = State().IsInternetConnected;
  if (online == lastOnline_) return;
  lastOnline_ = online;
  ButtonStatusUpdate();
}

// Screens open from tiles, links, the end of a game and the tabs alike, so the bar reads the stack
// rather than trusting the last tab tapped. A tab's screen on show, with nothing laid over it, marks the
// tab loaded, so that a second tap on it does nothing; a screen below a tab, or a dialog over the tab's
// screen, leaves every tab free to navigate (Home then clears the dialogs away).
void FooterMenuController::FollowScreenOnShow() {
  const std::vector<ScreenInfo>& stack = Nav().Stack();
  const ScreenInfo* shown = nullptr;
  bool covered = false;
  // Read from the top of the stack down to the first ordinary screen. Dialogs passed on the way
  // mark it as covered, and screens further below are not looked at.
  for (auto it = stack.rbegin(); it != stack.rend() && !shown; ++it) {
    if (it->building) return;  // a screen is on its way: follow it once it is up
    if (it->IsModal)
      covered = true;
    else
      shown = &*it;
  }
  // With dialogs alone on the stack, or a screen whose object is gone, the bar keeps its last
  // state.
  if (!shown || !shown->ScreenObject) return;
  const std::optional<TabPlace> place = TabOf(shown->Screen);
  const std::array<Toggle*, 5> tabs = {Home, Progress, Challenges, Leaderbord, Settings};
  const std::array<bool*, 5> flags = {&isHomeLoaded, &isProgressLoaded, &isChallengeLoaded,
                                      &isLeaderboardLoaded, &isSettingsLoaded};
  SelectTab(place ? tabs[static_cast<size_t>(place->tab)] : nullptr);
  // At most one flag ends up true. MainMenuScreen on its own sets isHomeLoaded; SubMenuScreen
  // lights Home but leaves all five false, so a tap on the lit Home tab still reaches
  // HomeSelected.
  for (size_t i = 0; i < flags.size(); ++i)
    *flags[i] = place && place->opensTab && !covered && static_cast<size_t>(place->tab) == i;
}

void FooterMenuController::SelectTab(Toggle* tab) {
  // Besides saving work, this return protects the branch below: when no tab is wanted and none is
  // active, it leaves before group_.Active() is dereferenced.
  if (group_.Active() == tab) return;
  following_ = true;
  if (tab) {
    tab->SetIsOn(true);
  } else {
    // The group normally keeps one tab on, so switching the last one off is allowed just for this
    // call. Left on, the permission would let a user tap the active tab off.
    group_.allowSwitchOff = true;
    group_.Active()->SetIsOn(false);
    group_.allowSwitchOff = false;
  }
  following_ = false;
}

// The bar is drawn over the screens beside it, so it keeps to the end of its root; the root's first
// child is the scene's own background.
void FooterMenuController::LateUpdate() {
  Object* parent = GetObject().Parent();
  // back() is valid here, because the footer is itself one of the parent's children. The
  // comparison avoids reordering them when the footer is already last.
  if (parent && parent->GetTransform().Children().back() != &GetObject()) GetTransform().SetAsLastSibling();
}

void FooterMenuController::loadUIRootObj() {
  Object* root = GetScene().Find(UIConstants::UIRootComponentName);
  Object* overlay = GetScene().Find(UIConstants::UIRootOverlayComponentName);
  // A missing root leaves an empty handle and a warning. HomeSelected looks again when the main
  // root's handle is empty, and UnloadScreen accepts null, so the footer goes on working.
  _uiRootObj = root ? root->GetHandle() : Handle<Object>();
  _uiRootOverlayObj = overlay ? overlay->GetHandle() : Handle<Object>();
  if (!root || !overlay) LogWarning("the menu scene lacks its UI roots");
}

void FooterMenuController::SetOnlineTabsInteractive(bool interactive) {
  // Home is left out on purpose of the list: its handler does not need a connection, so one tab
  // stays usable offline.
  for (Toggle* t : {Progress, Leaderbord, Challenges, Settings}) t->SetInteractive(interactive);
  if (Text* note = Widgets().Find<Text>("OfflineNote")) note->SetVisible(!interactive);
}

void FooterMenuController::ButtonStatusUpdate() { SetOnlineTabsInteractive(State().IsInternetConnected); }

void FooterMenuController::ActiveMenu() {
  GetObject().SetActive(true);
  // The old timer is cancelled first, so that calling this twice does not leave two updates
  // running side by side.
  CancelInvoke("ButtonStatusUpdate");
  InvokeRepeating("ButtonStatusUpdate", 0.5, 6, [this] { ButtonStatusUpdate(); });
}

void FooterMenuController::DeactiveMenu() {
  CancelInvoke("ButtonStatusUpdate");
  GetObject().SetActive(false);
}

void FooterMenuController::ClearFlags() {
  isProgressLoaded = isChallengeLoaded = isLeaderboardLoaded = isSettingsLoaded = isHomeLoaded = false;
}

void FooterMenuController::ResetFooter() {
  ClearFlags();
  // Set before the toggle changes. Switching Home on can run HomeSelected, which would unload the
  // screens and navigate if it still found the flag false.
  isHomeLoaded = true;
  Home->SetIsOn(true);
}

// Clears the flags and leaves the toggles alone; the lit tab follows later from the stack. Until
// then a tap on any tab, Home included, is free to navigate.
void FooterMenuController::MakeHomeButtonActive() { ClearFlags(); }

void FooterMenuController::ChallangeSelectedFromMenu() {
  // The change of the toggle may run the handler by itself, but not when the tab was on already;
  // the direct call covers that case. When online, the first run sets isChallengeLoaded, so the
  // second does not navigate again.
  Challenges->SetIsOn(true);
  ChallengesSelected(true);
}

void FooterMenuController::UnloadScreen(Object* screenParent, int startindex) {
  if (!screenParent) return;
  auto& loader = AssetLoader::GetSharedInstance();
  const auto& children = screenParent->GetTransform().Children();
  // The footer can be a child of the same root and must survive its own Home tap, so it is
  // skipped. A negative start index counts as 0.
  for (size_t i = static_cast<size_t>(std::max(startindex, 0)); i < children.size(); ++i)
    if (children[i] != &GetObject()) loader.UnloadScreen(*children[i]);
}

void FooterMenuController::OnlineTab(bool on, bool& flag, GameScreen screen) {
  // The tapped toggle has already moved by now. Nothing is opened and no flag changes, so
  // FollowScreenOnShow can put the mark back on the tab of the screen that is still showing.
  if (on && !State().IsInternetConnected) {
    CorvaneHelper::ShowMessage();
    SetOnlineTabsInteractive(false);
    return;
  }
  if (!on) return;
  if (!flag) Nav().Navigate(screen);
  // flag refers to one of the fields that ClearFlags resets, so it has to be set after the call;
  // in the other order no tab would be marked as loaded.
  ClearFlags();
  flag = true;
}

void FooterMenuController::HomeSelected(bool on) {
  if (!on) return;
  if (!isHomeLoaded) {
    if (!_uiRootObj) loadUIRootObj();
    // Old screens and dialogs go before the main menu is opened, or the new screen would be
    // unloaded with them. The overlay is emptied from its first child, while the main root keeps
    // child 0, the scene's background.
    UnloadScreen(_uiRootOverlayObj.Get(), 0);
    UnloadScreen(_uiRootObj.Get(), 1);
    Nav().Navigate(GameScreen::MainMenuScreen);
  }
  ClearFlags();
  isHomeLoaded = true;
}

void FooterMenuController::ProgressSelected(bool on) {
  OnlineTab(on, isProgressLoaded, GameScreen::Progress);
}
void FooterMenuController::ChallengesSelected(bool on) {
  OnlineTab(on, isChallengeLoaded, GameScreen::GroupChallengesListScreen);
}
void FooterMenuController::LeaderboardSelected(bool on) {
  OnlineTab(on, isLeaderboardLoaded, GameScreen::GameWiseLeaderboard);
}
void FooterMenuController::SettingsSelected(bool on) {
  OnlineTab(on, isSettingsLoaded, GameScreen::SettingsScreen);
}

// ---- Menu screens ----

MenuScreenBase::MenuScreenBase(std::string_view layout) { SetLayout(std::string(layout)); }

void MenuScreenBase::AddTiles(std::string_view bundle,
                              std::initializer_list<std::pair<const char*, const char*>> tiles) {
  // A tile's name serves as widget name and as picture name in the bundle, so the two must agree.
  // There is one bundle name per screen: a second call would make LoadTilePictures look for the
  // earlier tiles in the new bundle too.
  tileBundle_ = bundle;
  for (auto [name, caption] : tiles) {
    rawImages.push_back(&Widgets().Add<Image>(name));
    Widgets().Add<Text>(std::string(name) + "Caption").SetText(caption);
  }
}

void MenuScreenBase::LoadTilePictures() {
  // The images belong to this screen, so the callback checks the handle before it touches one.
  // Both derived screens call this from Awake and not from their constructors, where
  // weak_from_this() would still be empty.
  Handle<MenuScreenBase> self = GetHandle<MenuScreenBase>();
  for (Image* image : rawImages)
    AssetLoader::GetSharedInstance().LoadAsset(
        tileBundle_, image->Name(), AssetKind::Texture,
        [self, image](const AssetRef& ref) {
          if (!self) return;
          image->SetSource(ref.Source());
          image->SetNativeSize(true);
        },
        Lifetime(weak_from_this()));
}

void MenuScreenBase::AddHandlers(std::initializer_list<Handler> handlers) {
  for (const Handler& h : handlers) {
    Button& b = Widgets().Add<Button>(h.name);
    b.SetText(h.label);
    b.Clicked.Subscribe(h.act);
  }
}

void MenuScreenBase::Open(GameScreen screen, std::any argument) {
  Nav().Navigate(screen, std::move(argument));
}

void MenuScreenBase::OpenPage(const std::string& address) {
  if (auto* phone = GetEngine().GetService<PhonePort>()) phone->OpenAddress(address);
}

void MenuScreenBase::ReportClick(const std::string& name) {
  if (AnalyticsController* a = AnalyticsController::Find()) a->ReportMenuClick(name);
}

void MenuScreenBase::ClickStatistic(const std::string& item) {
  // No callback is given: the count is sent without waiting, and its outcome does not hold up the
  // button.
  if (WebServiceManager::Exists())
    WebServiceManager::GetSharedInstance().PostClickStatics(State().AccessToken, item, nullptr);
}

void MenuScreenBase::Selected(const std::string& button) {
  // The controller is looked up in Awake and can be missing from the scene; the footer is then
  // simply not told.
  if (menuSceneController) menuSceneController->ScreenSelelcted(button);
}

bool MenuScreenBase::Online() const { return State().IsInternetConnected; }

bool MenuScreenBase::NetworkReachable() const {
  // This is the phone's own view of its network, while Online() is the result of the service
  // probe. The two can differ, for instance on a network that does not reach the service. No phone
  // port counts as reachable.
  auto* phone = GetEngine().GetService<PhonePort>();
  return !phone || phone->NetworkReachable();
}

// ---- Home ----

MainMenuScreenController::MainMenuScreenController() : MenuScreenBase(kLayout) {
  AddTiles("ui/menuimages", {{"games", "Games"},
                             {"squattrainer", "Squat trainer"},
                             {"gamemix", "Game mix"},
                             {"baseline", "Baseline"},
                             {"bootcamp", "Habit tracker"},
                             {"howtoplay", "Videos"},
                             {"challenges", "Challenges"},
                             {"community", "Community"},
                             {"brisklet", "Brisklet"}});
  const AppSettings& s = AppSettings::Get();
  // A button that opens one of the company's pages in the browser, counted under its own name.
  auto page = [this](const char* click, const std::string& address) {
    // The address is captured by reference and read at the tap, so page() must be given a string
    // that outlives the button, such as a field of the settings. A temporary would be gone by
    // then.
    return [this, click, &address] {
      if (Guarded()) return;
      ReportClick(click);
      OpenPage(address);
    };
  };
  AddHandlers({
      {"GameSelected", "Games",
       [this] {
         // The reset comes before the new challenge type is written; the other way round it could
         // undo what this tap has just chosen. It also runs when the guard then stops the tap.
         State().ResetStates();
         if (Guarded()) return;
         ReportClick("Workouts");
         State().CurrentChallegeType = ChallengeType::SinglePlayer;
         Selected("Game");
         Open(GameScreen::SubMenuScreen);
       }},
      {"SquatGameSelected", "Squat games",
       [this] {
         State().ResetStates();
         if (Guarded()) return;
         ReportClick("Workouts");
         State().CurrentChallegeType = ChallengeType::SinglePlayer;
         ClickStatistic("squat");
         Selected("Game");
         Open(GameScreen::SubMenuSquatScreen);
       }},
      {"GameMixSelected", "Game mix",
       [this] {
         State().ResetStates();
         if (Offline({BootCampButton, NotificationButton, GameMixButton, HollowmereButton}) || Guarded())
           return;
         ReportClick("Gamemix");
         Selected("Game");
         State().CurrentChallegeType = ChallengeType::GameMixGame;
         Open(GameScreen::GameMixScreen);
       }},
      {"HollowmereSelected", "Community",
       [this, &s] {
         if (Offline({GameMixButton, HollowmereButton, BootCampButton}) || Guarded()) return;
         ReportClick("Hollowmere");
         Selected("Hollowmere");
         OpenPage(s.communityPage);
       }},
      {"SquatTrainerSelected", "Squat trainer",
       [this, &s] {
         if (Offline({GameMixButton, HollowmereButton, BootCampButton}) || Guarded()) return;
         ReportClick("Squat");
         Selected("Hollowmere");
         OpenPage(s.squatTrainerPage);
         ClickStatistic("squat");
       }},
      {"BaseLineSelected", "Baseline",
       [this] {
         State().ResetStates();
         if (Offline({NotificationButton, GameMixButton, HollowmereButton}) || Guarded()) return;
         ReportClick("Baseline");
         Selected("Baseline");
         State().CurrenPremiumGameType = PremiumGameType::BaseLine;
         // No start screen asks for this game's best on the way, so the best of the game played
         // before must not stand on its result.
         State().BestScore = 0;
         State().BestTime = 0;
         SetOrientationFor(ScreenOrientation::LandscapeLeft);
         // The result is dereferenced without a test, so the helper must have a scene for
         // BaseLine.
         Nav().Navigate(*CorvaneHelper::PremiumGameTypeWithScene(PremiumGameType::BaseLine));
       }},
      {"BriskletSelected", "Brisklet",
       [this] {
         State().ResetStates();
         if (Offline({GameMixButton, HollowmereButton}) || Guarded()) return;
         ReportClick("Brisklet");
         Selected("Brisklet");
       }},
      {"BootCampSelected", "Habit tracker",
       [this] {
         State().ResetStates();
         if (Offline({NotificationButton, GameMixButton, HollowmereButton, BootCampButton}) || Guarded())
           return;
         ReportClick("BootCamp");
         ClickStatistic("BootCamp");
         if (menuSceneController) {
           menuSceneController->ScreenSelelcted("BootCamp");
           // Keeps the bar on show with Home marked as not loaded, so a tap on Home leads back to
           // the main menu even before FollowScreenOnShow has seen the new screen.
           if (FooterMenuController* f = menuSceneController->Footer()) {
             f->GetObject().SetActive(true);
             f->isHomeLoaded = false;
           }
         }
         LoadTovrelScreen();
       }},
      {"HowToPlaySelected", "How to play",
       [this] {
         State().ResetStates();
         if (Offline({NotificationButton, GameMixButton, HollowmereButton, BootCampButton}) || Guarded())
           return;
         ReportClick("HowToplay");
         ClickStatistic("howtoplay");
         Selected("HowTo");
         Open(GameScreen::BootCampScreen);
       }},
      {"MultiChallengeSelected", "Challenges",
       [this] {
         if (Offline({NotificationButton, GameMixButton, HollowmereButton, BootCampButton})) return;
         ReportClick("MultiPlayer");
         State().CurrentChallegeType = ChallengeType::MultiPlayer;
         State().CurrenPremiumGameType = PremiumGameType::ZidevoDazeroruz;
         // One route or the other, so the list opens once. Through the controller the footer
         // lights its Challenges tab and navigates itself; without a controller the screen is
         // opened directly.
         if (menuSceneController)
           Selected("Challenge");
         else
           Open(GameScreen::GroupChallengesListScreen);
       }},
      {"PlayInstructionVideo", "Watch how it works", [this] { PlayInstructionVideo(); }},
      {"SettingsSelected", "Settings",
       [this] {
         if (Guarded()) return;
         ReportClick("Settings");
         Open(GameScreen::SettingsScreen);
       }},
      {"MyPerfomanceSelected", "My performance",
       [this] {
         if (Guarded()) return;
         ReportClick("Myperfomance");
         Open(GameScreen::MyPerfomance);
       }},
      {"NotificationSelected", "Reminders",
       [this] {
         // The false turns off the offline message: this button and the three others are disabled
         // without a word.
         if (Offline({NotificationButton, GameMixButton, HollowmereButton, BootCampButton}, false) ||
             Guarded())
           return;
         // From here the guarded buttons ignore taps, so a second tap cannot open another screen
         // while this one is on its way. Show clears the flag when the home screen returns.
         _isActive = true;
         ReportClick("Notification");
         Selected("Notification");
         Open(GameScreen::ReminderScreen);
       }},
      {"ShopCorvaneSelected", "Shop", page("ShopCorvane", s.shopPage)},
      {"CorvaneUsageSelected", "Using the board", page("Hollowmere", s.communityPage)},
      {"OpenFacebookInBrowser", "Facebook", page("Facebook", s.communityPage)},
      {"OpenInstagramInBrowser", "Instagram", page("Instagram", s.instagramPage)},
      {"OpenTwitterInBrowser", "Twitter", page("Twitter", s.twitterPage)},
      {"OpenYouTubeInBrowser", "YouTube", page("Youtube", s.youtubePage)},
  });
  // These are looked up after AddHandlers because the buttons do not exist before it. The handlers
  // above read the members through this at tap time, so they see the values set here.
  BootCampButton = Widgets().Find<Button>("BootCampSelected");
  NotificationButton = Widgets().Find<Button>("NotificationSelected");
  GameMixButton = Widgets().Find<Button>("GameMixSelected");
  HollowmereButton = Widgets().Find<Button>("HollowmereSelected");
  NotificAlertImage = &Widgets().Add<Image>("NotificAlertImage");
  NotificAlertImage->SetVisible(false);
  OfflineDataUploadScreen = &Widgets().Add<Widget>("OfflineDataUploadScreen");
  OfflineDataUploadScreen->SetVisible(false);
  Widgets().Add<Text>("OfflineDataUploadText").SetText("Uploading your offline workouts…");
  // The text is a widget of its own, so hiding the panel does not stand in for hiding it; Awake's
  // callback switches the two together.
  Widgets().Find("OfflineDataUploadText")->SetVisible(false);
  TimeZonePanel = &Widgets().Add<Widget>("TimeZonePanel");
  TimeZonePanel->SetVisible(false);
  Widgets().Add<Text>("Greeting");
}

void MainMenuScreenController::SetOrientationFor(ScreenOrientation orientation) {
  SetOrientation(GetEngine(), orientation);
}

bool MainMenuScreenController::Guarded() {
  if (_isActive) return true;
  return false;
}

bool MainMenuScreenController::Offline(std::initializer_list<Button*> disable, bool notice) {
  if (Online()) return false;
  // True tells the handler to stop. The handlers test this before Guarded(), so an offline tap
  // gets its message even while the guard is set.
  if (notice) CorvaneHelper::ShowMessage();
  for (Button* b : disable) b->SetInteractive(false);
  return true;
}

void MainMenuScreenController::Awake() {
  menuSceneController = GetScene().FindComponent<MenuSceneController>(true);
  // The sender is an optional hook, so the screen also works without it. Its callback reports the
  // start and end of an upload and may run after the screen has closed, which the handle checks.
  if (NetworkReachable() && sendOfflineQueue) {
    Handle<MainMenuScreenController> self = GetHandle<MainMenuScreenController>();
    sendOfflineQueue(GetEngine(), [self](bool uploading) {
      if (!self) return;
      self->OfflineDataUploadScreen->SetVisible(uploading);
      self->Widgets().Find("OfflineDataUploadText")->SetVisible(uploading);
    });
  }
  LoadTilePictures();
  OfferGameBundleDownload();
}

void MainMenuScreenController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  _isActive = false;
  const std::string first = State().SignUpInfo.FirstName.value_or("");
  Widgets()
      .Find<Text>("Greeting")
      ->SetText(first.empty() ? "Ready for a plank?" : "Hi " + first + ", ready for a plank?");
  // The user's id may arrive after the screen opens, so it is looked for at 0.5 s, 2.5 s, 4.5 s
  // and so on. The first time it is there the data is requested and the timer cancels itself, even
  // when no loader is set.
  InvokeRepeating("LoadBootcampDataController", 0.5, 2, [this] {
    if (!State().SignUpInfo.UniqueID) return;
    if (loadBootcampData) loadBootcampData();
    CancelInvoke("LoadBootcampDataController");
  });
  InvokeRepeating("ButtonStatusUpdate", 0.5, 6, [this] { ButtonStatusUpdate(); });
  if (menuSceneController) menuSceneController->ActivateFooterMenu();
  // Asked only when both sources are silent: no saved status on the phone and no zone, or an empty
  // one, in the sign-up data.
  if (PersistenceManager::GetSharedInstance().GerTimeZoneSavedStatus() == 0 &&
      State().SignUpInfo.TimeZoneId.value_or("").empty()) {
    TimeZonePanel->SetVisible(true);
    if (showTimeZonePicker) showTimeZonePicker();
  }
}

void MainMenuScreenController::ButtonStatusUpdate() {
  const bool reachable = NetworkReachable();
  for (Image* tile : rawImages) {
    // A return of the network restores full colour on all tiles. Without one, tiles go to half
    // opacity except the three named here. This changes the look alone; whether a tap is refused
    // is decided in the handlers.
    if (reachable)
      tile->SetTint({1, 1, 1, 1});
    else if (tile->Name() != "games" && tile->Name() != "bootcamp" && tile->Name() != "squattrainer")
      tile->SetTint({1, 1, 1, 0.5f});
  }
  NotificAlertImage->SetVisible(false);
}

void MainMenuScreenController::PlayInstructionVideo() {
  // The video shows the board held sideways, as most games are played.
  VimeoPlayeController& player = CreateVideoPlayer(*this, Orentation::Landscape);
  vimeo = player.GetHandle<VimeoPlayeController>();
  player.PlayVideo(AppSettings::Get().instructionVideoId);
}

void MainMenuScreenController::LoadTovrelScreen() {
  std::optional<BootcampData> record = SaveSystem::LoadBootcampData();
  // Three outcomes. With no record, or a tutorial not yet shown, the tutorial starts at item 0.
  // Shown but without a weight, it opens again at item 7. With both, say a weight of "70", the
  // home screen opens. The item is set before the tutorial is opened, so that it is in place when
  // the screen comes up.
  if (record && record->BootcampTutorialShown) {
    if (!record->WeightValue || record->WeightValue->empty()) {
      if (setTutorialItem) setTutorialItem(7);
      Open(GameScreen::BootcampTutorialScreen);
    } else {
      Open(GameScreen::BootcampHomeScreen);
    }
    return;
  }
  if (setTutorialItem) setTutorialItem(0);
  Open(GameScreen::BootcampTutorialScreen);
}

// ---- Sub-menus ----

SubMenuScreenController::SubMenuScreenController(bool squat)
    : MenuScreenBase(squat ? kSquatLayout : kLayout), squat_(squat) {
  const AppSettings& s = AppSettings::Get();
  // Returns false after telling the user, so a handler needs just one early return. It is a local,
  // which is why the handlers below capture it by value.
  auto online = [this] {
    if (Online()) return true;
    CorvaneHelper::ShowMessage();
    return false;
  };
  // The squat form differs in layout and tiles; the handlers further down are added for both
  // forms.
  if (squat) {
    AddTiles("ui/submenuimages", {{"squatgames", "Squat games"}, {"squathowto", "How to squat"}});
  } else {
    AddTiles("ui/submenuimages", {{"allgames", "All games"},
                                  {"gamemix", "Game mix"},
                                  {"multiplayer", "Multiplayer"},
                                  {"challenges", "Challenges"},
                                  {"howtoplay", "How to play"},
                                  {"bootcamp", "Habit tracker"},
                                  {"squatgames", "Squat games"}});
  }
  AddHandlers({
      {"GameSelected", "All games",
       [this] {
         State().ResetStates();
         ReportClick("Workouts");
         State().CurrentChallegeType = ChallengeType::SinglePlayer;
         Selected("Game");
         Open(GameScreen::GameSelectionScreenPremium);
       }},
      {"GameMixSelected", "Game mix",
       [this, online] {
         State().ResetStates();
         if (!online()) return;
         ReportClick("Gamemix");
         Selected("Game");
         State().CurrentChallegeType = ChallengeType::GameMixGame;
         Open(GameScreen::GameMixScreen);
       }},
      {"SquatGameSelected", "Squat games",
       [this] { Open(GameScreen::GameSelectionScreenPremium, std::string("squat")); }},
      {"HowtoplaySquat", "How to squat",
       [this, online] {
         State().ResetStates();
         if (!online()) return;
         Open(GameScreen::SquatHowtoplayVideoScreen);
       }},
      {"MultiplayerSelected", "Multiplayer",
       [this, online] {
         State().ResetStates();
         if (!online()) return;
         ReportClick("multiplayer");
         ClickStatistic("multiplayer");
         // For the footer "HowTo" acts as "Game" does: it clears the loaded flags, so a tap on
         // Home works from the list opened next.
         Selected("HowTo");
         Open(GameScreen::GameSelectionScreenPremium, std::string("multiplayer"));
       }},
      {"HowToPlaySelected", "How to play",
       [this, online] {
         State().ResetStates();
         if (!online()) return;
         ReportClick("HowToplay");
         ClickStatistic("howtoplay");
         Selected("HowTo");
         Open(GameScreen::BootCampScreen);
       }},
      {"BootCampSelected", "Habit tracker",
       [this, online, &s] {
         State().ResetStates();
         if (!online()) return;
         ReportClick("BootCamp");
         ClickStatistic("BootCamp");
         Selected("BootCamp");
         // Here the habit tracker opens as a page outside the app, whereas the home screen's
         // button of the same name opens the bootcamp screens.
         OpenPage(s.habitTrackerPage);
       }},
      {"MultiChallengeSelected", "Challenges",
       [this, online] {
         if (!online()) return;
         ReportClick("MultiPlayer");
         State().CurrentChallegeType = ChallengeType::MultiPlayer;
         State().CurrenPremiumGameType = PremiumGameType::ZidevoDazeroruz;
         // As on the home screen, the footer opens the list when there is a controller, and it is
         // opened directly when there is none.
         if (menuSceneController)
           Selected("Challenge");
         else
           Open(GameScreen::GroupChallengesListScreen);
       }},
      {"HollowmereSelected", "Community",
       [this, online, &s] {
         if (!online()) return;
         ReportClick("Hollowmere");
         Selected("Hollowmere");
         OpenPage(s.communityPage);
       }},
      {"BriskletSelected", "Brisklet",
       [this, online] {
         State().ResetStates();
         if (!online()) return;
         ReportClick("Brisklet");
         Selected("Brisklet");
       }},
      {"BackButtonClicked", "Back", [this] { Open(GameScreen::MainMenuScreen); }},
      {"SettingsSelected", "Settings",
       [this] {
         ReportClick("Settings");
         Open(GameScreen::SettingsScreen);
       }},
      {"ShopCorvaneSelected", "Shop",
       [this, &s] {
         ReportClick("ShopCorvane");
         // The sub-menus have a shop address of their own, separate from the shopPage used on the
         // home screen.
         OpenPage(s.subMenuShopPage);
       }},
      {"CorvaneUsageSelected", "Using the board",
       [this, &s] {
         ReportClick("Hollowmere");
         OpenPage(s.communityPage);
       }},
      {"OpenFacebookInBrowser", "Facebook",
       [this, &s] {
         ReportClick("Facebook");
         OpenPage(s.communityPage);
       }},
      {"OpenInstagramInBrowser", "Instagram",
       [this, &s] {
         ReportClick("Instagram");
         OpenPage(s.instagramPage);
       }},
      {"OpenTwitterInBrowser", "Twitter",
       [this, &s] {
         ReportClick("Twitter");
         OpenPage(s.twitterPage);
       }},
      {"OpenYouTubeInBrowser", "YouTube",
       [this, &s] {
         ReportClick("Youtube");
         OpenPage(s.youtubePage);
       }},
  });
}

void SubMenuScreenController::Awake() {
  menuSceneController = GetScene().FindComponent<MenuSceneController>(true);
  // Must follow the constructor, which has named the tiles and their bundle; the pictures arrive
  // later through callbacks, so the screen can show before they are there.
  LoadTilePictures();
  OfferGameBundleDownload();
}

void SubMenuScreenController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  InvokeRepeating("ButtonStatusUpdate", 0.5, 6, [this] { ButtonStatusUpdate(); });
}

void SubMenuScreenController::ButtonStatusUpdate() {
  // Without a network the tiles keep the tint they have: this screen does not dim them as the home
  // screen does, and tells the user at the tap instead.
  if (!NetworkReachable()) return;
  for (Image* tile : rawImages) tile->SetTint({1, 1, 1, 1});
}

}  // namespace corvane
