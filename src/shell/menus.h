#pragma once

#include "core/navigation.h"
#include "core/scene_controller_base.h"
#include "core/screen.h"
#include "engine/scene/input.h"
#include "engine/ui/widgets.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

class Engine;
class FooterMenuController;
class VimeoPlayeController;

/// Chooses the first screen each time the menu scene loads: the intro screen when nobody is signed in,
/// the challenge list for a challenge link, the screen named by the scene argument, or the home screen.
class MenuSceneController : public SceneControllerBase {
 public:
  void Awake() override;
  void OnSceneReady() override;
  void CheckUserAccessTokenValid();
  void ActivateFooterMenu();
  void DeactivateFooterMenu();
  void ResetHomeMenu();
  void ScreenSelelcted(const std::string& buttonname);
  /// The bundles of the games' tile pictures and of the country flags.
  static constexpr std::string_view kGamePictures = "corvanecommon/gamethumb";
  static constexpr std::string_view kFlagPictures = "ui/countryselectionscreen";

  Handle<Object> footerMenu;
  FooterMenuController* Footer() const;

 private:
  void OpenSharedPictures();
};

/// The five tabs along the bottom of the menu scene, one exclusive group. Each tab opens its screen once
/// until another is chosen; the four other than Home work only online. The tab on is always the one of the
/// screen on show, however that screen was opened, and none is on over a screen that belongs to no tab.
class FooterMenuController : public ScreenControllerBase {
 public:
  static constexpr std::string_view kLayout = "shell/FooterMenu";
  FooterMenuController();
  /// The tabs leave their group first: the group goes before the widgets of the base.
  ~FooterMenuController() override;
  GameScreen GetScreenType() const override { return GameScreen::FooterMenu; }
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void ButtonStatusUpdate();
  void ActiveMenu();
  void DeactiveMenu();
  void ResetFooter();
  void MakeHomeButtonActive();
  void ChallangeSelectedFromMenu();
  void UnloadScreen(Object* screenParent, int startindex);

  void HomeSelected(bool on);
  void ProgressSelected(bool on);
  void ChallengesSelected(bool on);
  void LeaderboardSelected(bool on);
  void SettingsSelected(bool on);

  /// The tab a screen stands under (0 Home, 1 Progress, 2 Challenges, 3 Leaderboard, 4 Settings), and
  /// whether it is the screen that the tab itself opens; none for a screen of no tab.
  struct TabPlace {
    int tab;
    bool opensTab;
  };
  static std::optional<TabPlace> TabOf(GameScreen screen);
  /// The tab that is on, or none.
  Toggle* SelectedTab() const { return group_.Active(); }

  Toggle *Progress, *Leaderbord, *Challenges, *Settings, *Home;
  bool isProgressLoaded = false, isChallengeLoaded = false, isLeaderboardLoaded = false,
       isSettingsLoaded = false, isHomeLoaded = false;

 private:
  void OnlineTab(bool on, bool& flag, GameScreen screen);
  void SetOnlineTabsInteractive(bool interactive);
  void ClearFlags();
  void loadUIRootObj();
  void FollowScreenOnShow();
  void SelectTab(Toggle* tab);
  ToggleGroup group_;
  bool following_ = false;  // switching tabs to match the screen, which must not navigate
  Handle<Object> _uiRootOverlayObj, _uiRootObj;
  bool lastOnline_ = true;
};

/// A menu of picture tiles and buttons whose handlers follow one pattern: reset the run where asked,
/// test the connection where asked, report the tap, then act.
class MenuScreenBase : public ScreenControllerBase {
 public:
  struct Handler {
    const char* name;  // the handler's and the button's name
    const char* label;
    std::function<void()> act;
  };

 protected:
  explicit MenuScreenBase(std::string_view layout);
  /// Tile pictures named like their bundle objects, filled from `bundle`.
  void AddTiles(std::string_view bundle, std::initializer_list<std::pair<const char*, const char*>> tiles);
  void LoadTilePictures();
  void AddHandlers(std::initializer_list<Handler> handlers);
  void Open(GameScreen screen, std::any argument = {});
  void OpenPage(const std::string& address);
  void ReportClick(const std::string& name);
  void ClickStatistic(const std::string& item);
  void Selected(const std::string& button);
  bool Online() const;
  bool NetworkReachable() const;

  std::vector<Image*> rawImages;
  std::string tileBundle_;
  MenuSceneController* menuSceneController = nullptr;
};

/// The home screen of a signed-in user.
class MainMenuScreenController : public MenuScreenBase {
 public:
  static constexpr std::string_view kLayout = "shell/HomeScreen";
  MainMenuScreenController();
  GameScreen GetScreenType() const override { return GameScreen::MainMenuScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  void ButtonStatusUpdate();
  void LoadTovrelScreen();
  /// Plays the app's own instruction video full screen over the menu; closing it gives the menu back.
  void PlayInstructionVideo();

  Button *BootCampButton, *NotificationButton, *GameMixButton, *HollowmereButton;
  Image* NotificAlertImage;
  Widget* OfflineDataUploadScreen;
  Widget* TimeZonePanel;
  bool _isActive = false;
  /// The player of the instruction video, while it is open.
  Handle<VimeoPlayeController> vimeo;

  /// Hooks that the app fills: the offline queue's upload (its handler shows or hides the panel), the
  /// habit tracker's reload, the time-zone picker and the tutorial's start item.
  static inline std::function<void(Engine&, std::function<void(bool)>)> sendOfflineQueue;
  static inline std::function<void()> loadBootcampData;
  static inline std::function<void()> showTimeZonePicker;
  static inline std::function<void(int)> setTutorialItem;

 private:
  /// Offline: shows the notice (unless quiet), makes the buttons non-interactive, and says to stop.
  bool Offline(std::initializer_list<Button*> disable, bool notice = true);
  bool Guarded();
  void SetOrientationFor(ScreenOrientation orientation);
};

/// The games sub-menu; the squat sub-menu is the same controller with its own layout and buttons.
class SubMenuScreenController : public MenuScreenBase {
 public:
  static constexpr std::string_view kLayout = "shell/SubMenuScreen";
  static constexpr std::string_view kSquatLayout = "shell/SubMenuSquatScreen";
  explicit SubMenuScreenController(bool squat);
  GameScreen GetScreenType() const override {
    return squat_ ? GameScreen::SubMenuSquatScreen : GameScreen::SubMenuScreen;
  }
  void Awake() override;
  void Show(const std::any& arguments) override;
  void ButtonStatusUpdate();

 private:
  bool squat_;
};

/// Opens the game-bundle download when the game bundles on the phone differ from the service's.
void OfferGameBundleDownload();

}  // namespace corvane
