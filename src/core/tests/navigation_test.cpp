/*
 * Drives the screen navigator inside a running engine and checks the stack, the screen objects and
 * the dialogs it leaves behind. Requests land over later frames, so the tests pump `Frames()`
 * between a request and the checks that depend on its result. `Stack()` is compared as pairs of a
 * screen and whether its object is alive, which tells a covered screen that was torn down from one
 * still living under a modal. Later tests put their own bundle source into the shared
 * `AssetLoader` to decide if and when a screen's bundle arrives, and take it out again before the
 * local source dies.
 */
#include "core/tests/core_fixture.h"

namespace corvane::testing {
namespace {

using Entry = std::pair<GameScreen, bool>;

struct Navigation : CoreFixture {};

TEST_F(Navigation, CoveredScreenIsRebuiltWithItsArgumentsAndDismissSubscribers) {
  auto args = std::make_shared<std::string>("first");
  int dismissed = 0;
  // The subscription has to hold for the rebuilt screen too: the instance dismissed at the end of
  // the test is not the one built here.
  Nav().Navigate(GameScreen::MainMenuScreen, args, [&](Object& o) {
    o.Get<ScreenControllerBase>()->ScreenDismissed.Subscribe(
        [&](ScreenControllerBase&, const ScreenDismissedEventArgs&) { ++dismissed; });
  });
  Frames();
  *args = "changed";
  Nav().Navigate(GameScreen::SettingsScreen);
  Frames();
  // A plain screen takes the place of the one below, so the main menu keeps its entry but has lost
  // its object.
  EXPECT_EQ(Stack(),
            (std::vector<Entry>{{GameScreen::MainMenuScreen, false}, {GameScreen::SettingsScreen, true}}));
  Top()->Dismiss();
  Frames();
  ProbeScreen* home = Top();
  ASSERT_TRUE(home);
  EXPECT_EQ(home->GetScreenType(), GameScreen::MainMenuScreen);
  EXPECT_EQ(*ArgumentAs<std::string>(home->Arguments()), "changed");  // the same object, not a copy
  home->Dismiss();
  // Exactly one: closing the settings screen does not count here, and rebuilding the main menu
  // must not double the subscription. No frame is pumped first, so the event and the removal from
  // the stack both belong to the `Dismiss` call.
  EXPECT_EQ(dismissed, 1);
  EXPECT_TRUE(Nav().Stack().empty());
}

TEST_F(Navigation, ModalScreensLieOverALiveScreenAndDismissClosesTheTop) {
  Nav().Navigate(GameScreen::MainMenuScreen);
  Frames();
  // This pointer is used again after the modal has opened and closed, which works only because a
  // modal leaves the object under it alive.
  ProbeScreen* home = Top();
  Nav().NavigateModal(GameScreen::InfoScreen);
  Frames();
  EXPECT_EQ(Stack(),
            (std::vector<Entry>{{GameScreen::MainMenuScreen, true}, {GameScreen::InfoScreen, true}}));
  // A freshly opened modal hangs under the overlay root, apart from the plain screens. One rebuilt
  // from the stack is placed elsewhere, as a later test shows.
  EXPECT_EQ(Top()->GetObject().Parent()->Name(), "UIRootOverlay");
  int homeDismissed = 0;
  home->ScreenDismissed.Subscribe(
      [&](ScreenControllerBase&, const ScreenDismissedEventArgs&) { ++homeDismissed; });
  home->Dismiss();  // closes the modal one on top, and still reports its own close
  Frames();
  EXPECT_EQ(homeDismissed, 1);
  EXPECT_EQ(Stack(), (std::vector<Entry>{{GameScreen::MainMenuScreen, true}}));
  EXPECT_EQ(home->shows, 1);  // never rebuilt
}

TEST_F(Navigation, AModalIsOpenWhileTheStackListsItOrOnlyWhileItsScreenLives) {
  using Modals = ScreenNavigationController::Modals;
  Nav().Navigate(GameScreen::MainMenuScreen);
  Frames();
  EXPECT_FALSE(Nav().ModalOpen(Modals::Listed)) << "a screen of the stack is no modal";
  Nav().NavigateModal(GameScreen::InfoScreen);
  Frames();
  EXPECT_TRUE(Nav().ModalOpen(Modals::Listed));
  EXPECT_TRUE(Nav().ModalOpen(Modals::Alive));
  // Destroying the object directly goes round the navigator, so from here on `Listed` and `Alive`
  // give different answers.
  Top()->GetObject().Destroy();  // gone without being closed: the stack still lists it
  Frames();
  EXPECT_TRUE(Nav().ModalOpen(Modals::Listed));
  EXPECT_FALSE(Nav().ModalOpen(Modals::Alive));
  // Closing works on the entry even though its object is already gone, and the entry is off the
  // stack when the call returns.
  EXPECT_TRUE(Nav().DismissLatestScreen());
  EXPECT_FALSE(Nav().ModalOpen(Modals::Listed));
}

TEST_F(Navigation, NormalScreenOverAModalOneBringsTheModalBackUnderTheMainRoot) {
  Nav().Navigate(GameScreen::MainMenuScreen);
  Frames();
  Nav().NavigateModal(GameScreen::InfoScreen, std::string("badge"));
  Frames();
  Nav().Navigate(GameScreen::SettingsScreen);
  Frames();
  // Only the entry directly under the new screen gives up its object. The main menu, two levels
  // down, stays alive.
  EXPECT_EQ(Stack(), (std::vector<Entry>{{GameScreen::MainMenuScreen, true},
                                         {GameScreen::InfoScreen, false},
                                         {GameScreen::SettingsScreen, true}}));
  Top()->Dismiss();
  Frames();
  ProbeScreen* info = Top();
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->IsModal());
  // The rebuilt screen is still modal, but its parent is now the main root and not the overlay
  // where it first opened.
  EXPECT_EQ(info->GetObject().Parent()->Name(), "UIRoot");
  EXPECT_EQ(*ArgumentAs<std::string>(info->Arguments()), "badge");
}

TEST_F(Navigation, AScreenThatCannotBeBuiltLeavesTheScreenOnShowAndNavigationWorking) {
  Nav().Navigate(GameScreen::MainMenuScreen);
  Frames();
  Nav().Navigate(GameScreen::Progress);  // not in this build
  Frames();
  ASSERT_EQ(Nav().Stack().size(), 2u);  // the home screen and a dialog that says so
  EXPECT_EQ(Nav().Stack()[0].Screen, GameScreen::MainMenuScreen);
  EXPECT_TRUE(Stack()[0].second);
  auto* dialog = Top<MessageScreenController>();
  ASSERT_TRUE(dialog);
  // The dialog has to be answered first, so that the next request starts from the main menu as the
  // top screen.
  dialog->Answer(MessageScreenResult::OK);
  Frames();
  Nav().Navigate(GameScreen::SettingsScreen);
  Frames();
  EXPECT_EQ(Top()->GetScreenType(), GameScreen::SettingsScreen);
}

TEST_F(Navigation, NavigationIsDroppedWhileTheTopIsBeingBuilt) {
  Nav().Navigate(GameScreen::MainMenuScreen);
  Nav().Navigate(GameScreen::SettingsScreen);  // same frame: the home screen is not on the stack yet
  Frames();
  Nav().Navigate(GameScreen::SettingsScreen);
  Nav().Navigate(GameScreen::SignInScreen);  // the settings screen is still being built: dropped
  // Dismissing is refused as well during a build, and the false result is how the caller learns of
  // it.
  EXPECT_FALSE(Nav().DismissLatestScreen());
  Frames();
  std::vector<GameScreen> ids;
  for (auto& e : Nav().Stack()) ids.push_back(e.Screen);
  // The last entry and the absence of the sign-in screen are what matter, so the rest of the list,
  // which depends on the two opening requests, is left unchecked.
  EXPECT_EQ(ids.back(), GameScreen::SettingsScreen);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), GameScreen::SignInScreen), 0);
}

TEST_F(Navigation, SceneLoadEmptiesTheStackAndHandsTheArgumentBeforeStart) {
  struct Controller : SceneControllerBase {
    std::string* seen;
    explicit Controller(std::string* s) : seen(s) {}
    void OnSceneReady() override {
      // `seen` is written only if the argument arrives as a string, so a value still at "none"
      // means that nothing usable had been handed over by this point.
      if (auto* a = ArgumentAs<std::string>(Arguments)) *seen = *a;
    }
  };
  std::string seen = "none";
  engine.RegisterScene("MenuScene", [&](Scene& s) {
    s.Create("UIRoot");
    s.Create("UIRootOverlay");
    s.Create("Controller").Add<Controller>(&seen);
  });
  Nav().Navigate(GameScreen::MainMenuScreen);
  Frames();
  Nav().Navigate(GameScene::MenuScene, std::string("submenu"));
  Frames(5);
  EXPECT_EQ(seen, "submenu");
  EXPECT_TRUE(Nav().Stack().empty());
  Nav().Navigate(GameScreen::SettingsScreen);
  Frames();
  // The new screen is the sole entry, so nothing from before the load comes back underneath it.
  EXPECT_EQ(Stack(), (std::vector<Entry>{{GameScreen::SettingsScreen, true}}));
}

TEST_F(Navigation, MessageDialogsStackAndAnswerAfterLeavingTheStack) {
  Nav().Navigate(GameScreen::MainMenuScreen);
  Frames();
  std::vector<MessageScreenResult> answers;
  MessageController::Ask({"Warning", "Sure?", MessageScreenType::YesNo}, [&](MessageScreenResult r) {
    answers.push_back(r);
    // The one entry left is the main menu. This runs inside the button click further down, after
    // the second dialog has been closed.
    EXPECT_EQ(Nav().Stack().size(), 1u);  // the dialog has left the stack before its answer runs
  });
  Frames();
  MessageController::ShowMessage("", MessageScreenType::OK, "");
  Frames();
  // Three entries: the main menu, the yes/no dialog and the OK dialog. The second dialog neither
  // replaces the unanswered first nor waits for it.
  ASSERT_EQ(Nav().Stack().size(), 3u);
  auto* second = Top<MessageScreenController>();
  EXPECT_TRUE(second->Widgets().Find("OKButtonGroup")->Visible());
  EXPECT_FALSE(second->Widgets().Find("YesNoButtonGroup")->Visible());
  Nav().DismissLatestScreen();
  // No frame is needed in between: the first dialog stayed alive under the second and is the top
  // one as soon as that is dismissed.
  auto* first = Top<MessageScreenController>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Widgets().Find<Text>("TitleText")->Value(), "Warning");
  first->Widgets().Find<Button>("YesButton")->Click();
  // A single answer shows that dismissing the second dialog did not reach the first one's handler,
  // and that a click answers within the call.
  EXPECT_EQ(answers, (std::vector<MessageScreenResult>{MessageScreenResult::Yes}));
}

TEST_F(Navigation, ADialogInASceneThatTookOverWithoutTheNavigatorShowsOverEverythingOfThatScene) {
  // A game activates after the start screen's count-down by a load of its own, not by the navigator.
  // Its dialogs lie over its HUD and over a menu already open in its overlay, or in an overlay made
  // for them where the scene was built without one.
  for (bool sceneHasMenu : {true, false}) {
    SCOPED_TRACE(sceneHasMenu ? "a menu in the overlay" : "no overlay");
    // The flag is captured by value because the registered builder outlives this pass of the loop.
    engine.RegisterScene("GameScene", [sceneHasMenu](Scene& s) {
      s.Create("Hud", &s.Create("UIRoot"));
      if (sceneHasMenu) s.Create("Menu", &s.Create("UIRootOverlay"));
    });
    engine.LoadSceneNow("MenuScene");
    Nav().Navigate(GameScene::GameStartScene);
    Frames(5);
    // Loading through the engine leaves the navigator uninformed, so the dialog below has to find
    // the active scene without its help.
    engine.LoadScene("GameScene");
    Frames(5);
    ASSERT_EQ(engine.ActiveScene().Name(), "GameScene");
    MessageController::ShowMessage("x", MessageScreenType::OK, "ERROR");
    Frames();
    auto* dialog = Top<MessageScreenController>();
    ASSERT_TRUE(dialog) << "the dialog was dropped";
    EXPECT_EQ(dialog->Widgets().Find<Text>("TitleText")->Value(), "ERROR");
    EXPECT_EQ(dialog->Widgets().Find<Text>("messageText")->Value(), "x");
    EXPECT_EQ(&dialog->GetScene(), &engine.ActiveScene());
    Object* overlay = dialog->GetObject().Parent();
    ASSERT_TRUE(overlay);
    // In the second pass the scene builds no overlay, so finding this name proves that one was
    // made for the dialog.
    EXPECT_EQ(overlay->Name(), "UIRootOverlay");
    // Later children are drawn over earlier ones, so the dialog has to be the last child to cover
    // a menu that was there first.
    EXPECT_EQ(overlay->GetTransform().Children().back(), &dialog->GetObject()) << "drawn over the menu";
    dialog->Answer(MessageScreenResult::OK);
    Frames();
    EXPECT_FALSE(Top<MessageScreenController>());
  }
}

TEST_F(Navigation, BusyIndicatorKeepsNoCountAndSurvivesSceneLoads) {
  LoadingController& busy = LoadingController::GetSharedInstance();
  busy.ShowLoading();
  busy.ShowLoading();
  Nav().Navigate(GameScene::GameStartScene);
  Frames(5);
  EXPECT_TRUE(LoadingController::GetSharedInstance().IsShown());
  // One hide ends two shows, since plain shows are not counted.
  busy.HideLoading();
  EXPECT_FALSE(busy.IsShown());
  // The flag says how the indicator treats touches while it is up, so hiding does not clear it.
  EXPECT_TRUE(busy.blocksInput);
}

TEST_F(Navigation, BusyIndicatorStaysWhileAnyRequestHoldsIt) {
  LoadingController& busy = LoadingController::GetSharedInstance();
  BusyHold first = busy.Hold();
  BusyHold second = busy.Hold();
  // The handler outlives the release of `second` below, so its copy must neither keep the
  // indicator up nor let go a second time when it is destroyed.
  std::function<void()> handler = [copy = second] {};  // a reply handler that carries the hold
  first.Release();
  EXPECT_TRUE(busy.IsShown()) << "the second request is still out";
  second.Release();
  EXPECT_FALSE(busy.IsShown()) << "a copy lets go with the hold it came from";
  handler = nullptr;
  EXPECT_FALSE(busy.IsShown());

  {
    // Leaving the block destroys the hold, which releases it without an explicit call.
    BusyHold forgotten = busy.Hold();  // a screen that goes away mid-request
  }
  EXPECT_FALSE(busy.IsShown());

  BusyHold stale = busy.Hold();
  busy.HideLoading();
  EXPECT_FALSE(busy.IsShown()) << "a hide takes it down whatever holds it";
  // Taken after the hide, so releasing `stale` must not be charged to this hold.
  BusyHold fresh = busy.Hold();
  stale.Release();
  EXPECT_TRUE(busy.IsShown()) << "a hold from before the hide lets go of nothing";
  busy.ShowLoading();
  fresh.Release();
  EXPECT_TRUE(busy.IsShown()) << "a plain show stays until a hide";
  busy.HideLoading();
  EXPECT_FALSE(busy.IsShown());
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

/// Bundles answered at once, except those that cannot be had.
class FlakySource : public BundleSource {
 public:
  // Exact bundle names. The set is read on each fetch, so a test can change it between two
  // requests.
  std::set<std::string> missing;
  void Initialize(std::function<void(bool)> done) override { done(true); }
  void Fetch(const std::string& bundle, std::uint32_t, std::function<void(bool)> done) override {
    // The callback runs before `Fetch` returns, so callers must cope with an answer that arrives
    // inside their own request.
    done(!missing.contains(bundle));
  }
  // Claims to have everything, so that a failure comes from `Fetch` alone.
  bool Contains(const std::string&, const std::string&, AssetKind) const override { return true; }
};

TEST_F(Navigation, ABundleThatCannotBeHadBringsTheCoveredScreenBack) {
  FlakySource source;
  source.missing = {"ui/settings"};
  // The loader is shared and is given the address of a local, so the source has to be taken out at
  // the end of the test.
  AssetLoader::GetSharedInstance().SetBundleSource(&source);
  Nav().Navigate(GameScreen::MainMenuScreen, std::string("kept"));
  Frames();
  Nav().Navigate(GameScreen::SettingsScreen);
  Frames(5);
  // The failed screen leaves no entry behind, and the main menu has a live object again.
  ASSERT_EQ(Stack(), (std::vector<Entry>{{GameScreen::MainMenuScreen, true}}));
  EXPECT_EQ(*ArgumentAs<std::string>(Top()->Arguments()), "kept");
  Nav().Navigate(GameScreen::SignInScreen);  // and navigation goes on
  Frames(5);
  EXPECT_EQ(Top()->GetScreenType(), GameScreen::SignInScreen);
  AssetLoader::GetSharedInstance().SetBundleSource(nullptr);
}

/// Bundles answered at once, except those held back until `Release`, as a slow download is.
class HeldSource : public FlakySource {
 public:
  // Checked before `missing`: a bundle named in both sets waits here and is then answered with
  // success by `Release`.
  std::set<std::string> held;
  void Fetch(const std::string& bundle, std::uint32_t version, std::function<void(bool)> done) override {
    if (held.contains(bundle))
      waiting_.push_back(std::move(done));
    else
      FlakySource::Fetch(bundle, version, std::move(done));
  }
  void Release() {
    // Clearing the names first lets fetches started by a callback be answered at once. Swapping
    // the list out keeps such a callback from changing the vector being walked.
    held.clear();
    for (auto& done : std::exchange(waiting_, {})) done(true);
  }

 private:
  std::vector<std::function<void(bool)>> waiting_;
};

TEST_F(Navigation, AModalThatOpensWhileTheScreenUnderItIsBuiltStaysOnTopAndClosesItself) {
  HeldSource source;
  AssetLoader::GetSharedInstance().SetBundleSource(&source);
  Nav().Navigate(GameScreen::MainMenuScreen);
  Frames();
  // Held only now, after the main menu is up, so that the settings screen alone is left waiting.
  source.held = {"ui/settings"};
  Nav().Navigate(GameScreen::SettingsScreen);
  Frames();
  Nav().NavigateModal(GameScreen::InfoScreen);  // a prompt, ready before the screen it is drawn over
  Frames();
  source.Release();
  Frames();
  // The entries follow the order of the requests, not the order in which the bundles arrived: the
  // prompt was ready first and still lies on top.
  ASSERT_EQ(Stack(), (std::vector<Entry>{{GameScreen::MainMenuScreen, false},
                                         {GameScreen::SettingsScreen, true},
                                         {GameScreen::InfoScreen, true}}));
  // Taken from the entry by index, because `Top()` is the prompt at this point. The pointer is
  // compared later to prove that the same object survived.
  ProbeScreen* settings =
      dynamic_cast<ProbeScreen*>(Nav().Stack()[1].ScreenObject.Get()->Get<ScreenControllerBase>());
  ASSERT_TRUE(Top());
  EXPECT_EQ(Top()->GetScreenType(), GameScreen::InfoScreen);
  Top()->Dismiss();
  Frames();
  EXPECT_EQ(Stack(),
            (std::vector<Entry>{{GameScreen::MainMenuScreen, false}, {GameScreen::SettingsScreen, true}}));
  EXPECT_EQ(Top(), settings);
  EXPECT_EQ(settings->shows, 1);  // left alive under the prompt, never built again
  AssetLoader::GetSharedInstance().SetBundleSource(nullptr);
}

TEST_F(Navigation, TheScreensAreChangingWhileASceneLoadsOrAScreenIsBuiltAndNoLongerOnceItLands) {
  HeldSource source;
  AssetLoader::GetSharedInstance().SetBundleSource(&source);
  EXPECT_FALSE(Nav().Changing());
  Nav().Navigate(GameScene::MenuScene);
  // Already true before a frame has run, so a caller can ask right after its request.
  EXPECT_TRUE(Nav().Changing());
  Frames(5);
  EXPECT_FALSE(Nav().Changing());

  source.held = {"ui/settings"};
  Nav().Navigate(GameScreen::SettingsScreen);  // onto an empty stack: no entry is being built yet
  Frames();
  EXPECT_TRUE(Nav().Changing());
  source.Release();
  Frames();
  EXPECT_FALSE(Nav().Changing());

  source.missing = {"ui/infoscreen1"};  // a screen that cannot be had lands too
  Nav().Navigate(GameScreen::InfoScreen);
  Frames(5);
  EXPECT_FALSE(Nav().Changing());
  source.missing.clear();

  source.held = {"ui/settings"};  // a screen of a scene that another replaces is forgotten
  Nav().Navigate(GameScreen::SettingsScreen);
  Nav().Navigate(GameScene::MenuScene);
  Frames(5);
  EXPECT_FALSE(Nav().Changing());
  // Any answer still held back arrives now, after its scene was replaced, and must not set the
  // flag again.
  source.Release();
  Frames();
  EXPECT_FALSE(Nav().Changing());
  AssetLoader::GetSharedInstance().SetBundleSource(nullptr);
}

/// Runs one action in its next Update, as a screen's button handler runs inside a frame.
struct Opener : Component {
  std::function<void()> act;
  void Update() override {
    // The slot is emptied before the action runs, so the action runs once and may itself store a
    // next one.
    if (auto a = std::exchange(act, nullptr)) a();
  }
};

TEST_F(Navigation, AModalScreenIsShownInALaterFrameThanTheCallThenTheOpenerHearsAndItBlocksTouches) {
  FlakySource source;  // answers at once, as a bundle already in memory does
  AssetLoader::GetSharedInstance().SetBundleSource(&source);
  Nav().Navigate(GameScreen::MainMenuScreen);
  Frames();
  EXPECT_FALSE(Top()->blocksInput);  // a plain screen covers the one below, which is gone
  std::vector<std::string> events;
  std::int64_t askedIn = -1;
  auto& opener = engine.ActiveScene().Create("Opener").Add<Opener>();
  // Stored and not called here, so that the request is made from inside a frame, where showing the
  // screen in that same frame would be possible.
  opener.act = [&] {
    askedIn = engine.FrameCount();
    Nav().NavigateModal(GameScreen::InfoScreen, ScreenNavigationController::ScreenLoaded([&](Object& o) {
                          auto* screen = o.Get<ProbeScreen>();
                          events.push_back("loaded after " + std::to_string(screen->shows) + " show");
                          EXPECT_GT(engine.FrameCount(), askedIn);
                          EXPECT_TRUE(screen->blocksInput);
                        }));
    events.push_back("call returned");
  };
  Frames();
  // The order proves that the callback did not run inside the call, and the count of 1 that the
  // screen had been shown before its opener heard of it.
  EXPECT_EQ(events, (std::vector<std::string>{"call returned", "loaded after 1 show"}));
  // Built again from the stack (a plain screen over it has closed), it still blocks touches.
  Nav().Navigate(GameScreen::SettingsScreen);
  Frames();
  Top()->Dismiss();
  Frames();
  ASSERT_EQ(Top()->GetScreenType(), GameScreen::InfoScreen);
  EXPECT_TRUE(Top()->blocksInput);
  AssetLoader::GetSharedInstance().SetBundleSource(nullptr);
}

}  // namespace
}  // namespace corvane::testing
