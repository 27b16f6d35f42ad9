/*
 * Plays through the moments after a game: the share card, the reminder, the rating prompt with its
 * feedback mail, and the check of a challenge name. The tests put a controller into a scene or
 * navigate to its screen, let the engine settle where work is pending, and then read the widgets
 * or what the fixture's phone and files recorded. The two tests about late pictures install
 * HeldBundles before the card exists, so the test itself decides when a bundle arrives.
 */
#include "account_fixture.h"
#include "accounts/account_install.h"
#include "accounts/bad_word_check.h"
#include "accounts/prompts.h"
#include "accounts/reminders.h"
#include "accounts/share_card.h"
#include "core/asset_loader.h"

#include <set>
#include <utility>
#include <vector>

namespace corvane::testing {
namespace {

using AfterGame = AccountFixture;

/// Bundles that come only when the test lets them in, as a download does; the loader uses it while
/// it lives.
class HeldBundles : public BundleSource {
 public:
  // The loader is handed a plain pointer, so this object has to be made before the card under test
  // asks for its pictures.
  HeldBundles() { AssetLoader::GetSharedInstance().SetBundleSource(this); }
  // A test's local is destroyed before the fixture and its engine, so the loader must let go of
  // the pointer here or it would dangle during teardown.
  ~HeldBundles() override { AssetLoader::GetSharedInstance().SetBundleSource(nullptr); }
  void Initialize(std::function<void(bool)> done) override { done(true); }
  // Answers on the spot for a bundle already let in and otherwise parks the callback under the
  // bundle's name. A callback gets true or is not called at all; a failed download is not played
  // here.
  void Fetch(const std::string& bundle, std::uint32_t, std::function<void(bool)> done) override {
    if (in_.contains(bundle))
      done(true);
    else
      waiting_.emplace_back(bundle, std::move(done));
  }
  // Goes by the bundle alone, so once a bundle is in, any asset name and kind in it counts as
  // present.
  bool Contains(const std::string& bundle, const std::string&, AssetKind) const override {
    return in_.contains(bundle);
  }
  // The name is entered before a callback runs, so a callback that asks for the same bundle again
  // is answered at once instead of being parked.
  void LetIn(const std::string& bundle) {
    in_.insert(bundle);
    // A callback may call Fetch, which appends to waiting_, so the loop runs over a list moved out
    // of the member. Requests for other bundles are put back and keep waiting.
    auto waiting = std::move(waiting_);
    // A moved-from vector has no guaranteed content; clearing it makes sure that the list starts
    // empty.
    waiting_.clear();
    for (auto& [name, done] : waiting)
      if (name == bundle)
        done(true);
      else
        waiting_.emplace_back(name, std::move(done));
  }

 private:
  std::set<std::string> in_;
  // One entry for each request, not for each bundle, so two requests for the same name are both
  // answered.
  std::vector<std::pair<std::string, std::function<void(bool)>>> waiting_;
};

TEST_F(AfterGame, TheCardNamesItsPicturesOnlyOnceTheirBundleIsIn) {
  HeldBundles bundles;
  auto& card = engine.ActiveScene().Create("GameOver").Add<FBShareController>();
  Settle(2);
  card.FbshareItemOn();
  Settle(3);
  // A name given before its bundle is in is a picture the window cannot open.
  for (const char* place : {"PhotoImage", "brandMark", "plank", "GameImage"})
    EXPECT_EQ(Widget<Image>(card, place).Source(), "") << place;
  bundles.LetIn("accounts/share");
  Settle(3);
  EXPECT_EQ(Widget<Image>(card, "PhotoImage").Source(), FBShareController::kDefaultPhoto);
  EXPECT_EQ(Widget<Image>(card, "brandMark").Source(), "accounts/share:app_icon_small");
  EXPECT_EQ(Widget<Image>(card, "plank").Source(), "accounts/share:plankman");
  EXPECT_EQ(Widget<Image>(card, "GameImage").Source(), "");  // its bundle is still on its way
}

// The photo is picked while the default one is still held back. A card that set the default
// blindly when the bundle arrived would replace the user's picture.
TEST_F(AfterGame, APhotoTakenWhileTheDefaultOneLoadsStays) {
  HeldBundles bundles;
  auto& card = engine.ActiveScene().Create("GameOver").Add<FBShareController>();
  Settle(2);
  card.FbshareItemOn();
  files->Write("cache/photo.jpg", "JPEG");
  Widget<Button>(card, "cameraButton").Click();
  ASSERT_TRUE(phone->AnswerPicture("cache/photo.jpg"));
  bundles.LetIn("accounts/share");
  Settle(3);
  EXPECT_EQ(Widget<Image>(card, "PhotoImage").Source(), "file:cache/photo.jpg");
}

TEST_F(AfterGame, ShareWritesTheCardWithoutItsButtons) {
  // The stored best of 900 lies below the score of 1234, so the card has to show 1234 as the high
  // score too.
  GameState::GetSharedInstance().BestScore = 900;
  auto& card = engine.ActiveScene().Create("GameOver").Add<FBShareController>();
  card.gameOverInfo.Score = 1234;
  // 65.9 seconds read as one minute and five seconds: the fraction is cut off, as rounding would
  // give 1 : 06.
  card.gameOverInfo.Time = 65.9f;
  card.canvasScaleFactor = 0.5f;
  std::vector<std::string> buttonsAtCapture;
  // Notes which buttons are visible at the very moment of the capture, then answers with a text
  // that carries the requested size, so the file written later proves that size. The lambda refers
  // to locals of this test and must not run after it.
  engine.GetService<AccountHooks>()->captureCentre = [&](int w, int h,
                                                         std::function<void(std::string)> done) {
    for (const char* name : {"cameraButton", "shareButton", "closebutton"})
      if (card.Widgets().Find(name)->Visible()) buttonsAtCapture.push_back(name);
    done(fmt::format("PNG {}x{}", w, h));
  };
  engine.Frame();
  card.FbshareItemOn();
  Settle(2);  // the card's own pictures come from its bundle
  EXPECT_EQ(Widget<Text>(card, "scoreValueText").Value(), "1234");
  EXPECT_EQ(Widget<Text>(card, "highScoreValueText").Value(), "1234");
  EXPECT_EQ(Widget<Text>(card, "timeValueText").Value(), "1 : 05");
  EXPECT_EQ(Widget<Image>(card, "PhotoImage").Source(), FBShareController::kDefaultPhoto);
  Widget<Button>(card, "shareButton").Click();
  Settle(3);
  EXPECT_TRUE(buttonsAtCapture.empty());
  EXPECT_EQ(files->Read("cache/sharedimg.png"), "PNG 450x700");
  ASSERT_EQ(phone->shares.size(), 1u);
  EXPECT_EQ(phone->shares[0].imagePath, "/memory/cache/sharedimg.png");
  EXPECT_EQ(phone->shares[0].subject, "Subject goes here");
  EXPECT_EQ(phone->shares[0].targetApp, "com.facebook.katana");
  EXPECT_FALSE(card.IsOpen());
}

TEST_F(AfterGame, ABackgroundedStreakLeavesOneReminderAndReturningRemovesIt) {
  engine.PersistentScene().Create("reminders").Add<LocalNotificationController>();
  PersistenceManager::GetSharedInstance().SaveStreakCount(4);
  // The streak is saved first because a streak of zero leaves no reminder pending. The second call
  // has to replace the first one's reminder, not add to it.
  ScheduleReminder(engine, 0);
  ScheduleReminder(engine, 0);  // backgrounded twice without coming back
  ASSERT_EQ(phone->PendingNotifications().size(), 1u);
  LocalNotificationController::GetSharedInstance()->CancelNotificationByID();
  EXPECT_TRUE(phone->PendingNotifications().empty());
}

TEST_F(AfterGame, TheRatingPromptLeadsToTheFeedbackMail) {
  Nav().NavigateModal(GameScreen::RateScreen);
  Settle();
  Tap(Screen<RateScreenController>(), "FeedbackButton");
  EXPECT_EQ(PersistenceManager::GetSharedInstance().GetNumberOfTimestoOpen(), 10);  // asked again later
  auto& mail = Screen<EmailScreen>();
  auto& send = Widget<Button>(mail, "SendButton");
  // Blanks around the text do not count towards its length: one letter keeps the button hidden,
  // while the longer text below shows it.
  Type(mail, "mainInputField", " a ");
  EXPECT_FALSE(send.Visible());
  Type(mail, "mainInputField", "a b+c");
  ASSERT_TRUE(send.Visible());
  Tap(mail, "SendButton");
  ASSERT_FALSE(phone->openedAddresses.empty());
  EXPECT_EQ(phone->openedAddresses.back(),
            "mailto:" + AccountSettings{}.supportAddress + "?subject=Feedback&body=a%20b%2Bc");
  EXPECT_FALSE(Top<EmailScreen>());
}

TEST_F(AfterGame, ABadChallengeNameIsRefusedAndOthersPassUnchanged) {
  engine.GetService<AccountSettings>()->badWordEndpoint =
      std::string(ServiceHttp::kOrigin) + "/standin/bad-word-filter";
  auto& check = engine.ActiveScene().Create("check").Add<BadWordDetectWrapperController>();
  std::map<std::string, bool> verdicts;
  // The callback copies the name, since the loop variable is gone when the answer arrives.
  for (std::string name : {"You Idiot crew", "Zoë's \"crew\" <b>", "Команда"})
    check.CheckBadWord(name, [&verdicts, name](bool bad) { verdicts[name] = bad; });
  Settle(2);
  // Comparing the whole map also proves that each name was answered, as a missing verdict would
  // leave an entry out.
  EXPECT_EQ(verdicts, (std::map<std::string, bool>{
                          {"You Idiot crew", true}, {"Zoë's \"crew\" <b>", false}, {"Команда", false}}));
}

}  // namespace
}  // namespace corvane::testing
