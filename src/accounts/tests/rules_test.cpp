/*
 * Pins down the rules behind the photo cut, the account forms, the bad word check and the
 * reminders, mostly as tables of inputs and expected results. The cut and the forms are called
 * directly. The other two groups give an Engine fake ports, load a scene and add the one
 * controller under test. Replies come only when the test delivers them and the clock stands where
 * the test sets it, so nothing depends on a network or the time of day.
 */
#include "accounts/account_settings.h"
#include "accounts/account_texts.h"
#include "accounts/bad_word_check.h"
#include "accounts/form_rules.h"
#include "accounts/photo_crop.h"
#include "accounts/reminders.h"
#include "core/pickers/calendar_date.h"
#include "engine/scene/engine.h"
#include "engine/testing/fakes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace corvane {
namespace {

using Codes = std::optional<std::vector<std::string>>;
using V = std::vector<std::string>;

TEST(Crop, TheCutStaysInsideThePictureWhateverTheDragOrZoom) {
  struct Case {
    PictureSize picture;
    float zoom;
    Vec2 drag;  // in frame widths, y up
    CropSquare cut;
  };
  // The side is the picture's shorter edge divided by the zoom. In the third case that is 540 / 2
  // = 270, centred at 135, 225; dragging the picture down half a frame moves the cut up by 135, to
  // 90. In the fourth the side is 540 / 4 = 135, and the centred corner 202.5, 292.5 is rounded up
  // to 203, 293.
  for (const Case& c : {
           Case{{720, 540}, 1, {0, 0}, {90, 0, 540}},        // the middle of a landscape photo
           Case{{720, 540}, 1, {5, -5}, {0, 0, 540}},        // dragged far: held at the edges
           Case{{540, 720}, 2, {0, -0.5f}, {135, 90, 270}},  // zoomed in twice, dragged half a frame down
           Case{{540, 720}, 9, {0, 0}, {203, 293, 135}},     // the zoom stops at four times
           Case{{400, 400}, 0.2f, {0.3f, 0}, {0, 0, 400}},   // nor zooms out past the picture
       }) {
    CropFrame frame;
    frame.Reset(c.picture);
    // Zoom comes before the drag because a drag is measured in frame widths: half a frame is 135
    // pixels at zoom 2 but 270 at zoom 1.
    frame.SetZoom(c.zoom);
    frame.Pan(c.drag);
    EXPECT_EQ(frame.Square(), c.cut) << c.picture.width << "x" << c.picture.height << " zoom " << c.zoom;
    // The layout draws the whole picture where the cut fills the frame.
    DragArea::Placement p = frame.Placement();
    // The placement is in frame widths, so multiplying by the side gives picture pixels. The first
    // case has x = -90 / 540 and width = 720 / 540. One pixel of tolerance covers the rounding of
    // the cut.
    EXPECT_NEAR(-p.x * static_cast<float>(c.cut.side), static_cast<float>(c.cut.x), 1);
    EXPECT_NEAR(p.width * static_cast<float>(c.cut.side), static_cast<float>(c.picture.width), 1);
  }
}

TEST(Forms, PastesWriteTheDigitsOnly) {
  EXPECT_EQ(forms::PastedCode("1234", 4), Codes(V{"1", "2", "3", "4"}));
  // Blanks and a sign in front are dropped, and digits beyond the fourth are cut off.
  EXPECT_EQ(forms::PastedCode("  +987654 \n", 4), Codes(V{"9", "8", "7", "6"}));
  EXPECT_EQ(forms::PastedCode("-12", 4), Codes(V{"1", "2"}));
  // One letter refuses the whole paste, so the boxes are not filled halfway.
  EXPECT_EQ(forms::PastedCode("12a4", 4), std::nullopt);
  EXPECT_EQ(forms::PastedCode("", 4), std::nullopt);
  EXPECT_EQ(forms::PastedCode("+", 4), std::nullopt);
  // Both texts are five characters long, but blanks do not count: the first has four digits, the
  // second three.
  EXPECT_TRUE(forms::CodeLongEnough("12 34"));
  EXPECT_FALSE(forms::CodeLongEnough("1 2 3"));
}

TEST(Forms, MobileNumbersSplitAtTheFirstDash) {
  struct Case {
    const char* stored;
    const char* code;
    const char* number;
    bool hasNumber;
  };
  // Later dashes belong to the number, as in "555-1234". Text without a dash is all calling code
  // and has no number.
  for (const Case& c :
       {Case{"1-555-1234", "1", "555-1234", true}, Case{"44-2071234567", "44", "2071234567", true},
        Case{"-", "", "", false}, Case{"1-", "1", "", false}, Case{"5551234", "5551234", "", false}}) {
    auto parts = forms::SplitMobile(c.stored);
    EXPECT_EQ(parts.code, c.code) << c.stored;
    EXPECT_EQ(parts.number, c.number) << c.stored;
    EXPECT_EQ(parts.hasNumber, c.hasNumber) << c.stored;
  }
  // A missing calling code becomes 1, whereas a missing number gives an empty result even when
  // there is a code.
  EXPECT_EQ(forms::ComposeMobile("", "5551234"), "1-5551234");
  EXPECT_EQ(forms::ComposeMobile("44", ""), "");
}

TEST(Forms, SignUpRefusalsComeInOrderAndKeepTheTyping) {
  // A form that passes every rule; each case below spoils a copy of it in one respect, so the
  // refusal can be traced to that change.
  const forms::SignUpForm good{"Zoë", "O'Brien <b>", "zoe@example.com", "pässwörd", "pässwörd", "",
                               "",    "UTC+01:00"};
  struct Case {
    std::function<void(forms::SignUpForm&)> change;
    std::optional<std::string> refusal;
  };
  // Text made of blanks counts as missing: eight blanks are long enough for a password but are
  // still refused as missing data.
  std::vector<Case> cases = {
      {[](auto&) {}, std::nullopt},
      {[](auto& f) { f.lastName = "   "; }, texts::kDataValidationErrorMessage},
      {[](auto& f) { f.password = f.confirmPassword = "        "; }, texts::kDataValidationErrorMessage},
      {[](auto& f) { f.email = "zoe@example"; }, texts::kEmailValidationErrorMessage},
      {[](auto& f) { f.password = f.confirmPassword = "1234567"; }, texts::kPasswordLengthLimitMessage},
      {[](auto& f) { f.confirmPassword = "Pässwörd"; }, texts::kPasswordMisMatchValidationMessage},
      {[](auto& f) { f.timeZoneCaption = texts::kSelectYourTimezone; },
       texts::kSetTimeValidationErrotMessege},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    forms::SignUpForm form = good;
    cases[i].change(form);
    // ValidateSignUp writes to the form it is given, so the copy is taken after the change and
    // before the call to show what it left alone.
    forms::SignUpForm typed = form;
    EXPECT_EQ(forms::ValidateSignUp(form), cases[i].refusal) << i;
    EXPECT_EQ(form.mobileCode, "1") << i;  // an empty calling code becomes "1" whatever follows
    EXPECT_EQ(form.lastName, typed.lastName) << i;
    EXPECT_EQ(form.password, typed.password) << i;
  }
  EXPECT_EQ(forms::ValidateNewPassword("12345678", "12345678"), std::nullopt);
  // These two are both too short and different; the length is reported first.
  EXPECT_EQ(forms::ValidateNewPassword("1234567", "7654321"), texts::kPasswordLengthLimitMessage);
  EXPECT_EQ(forms::ValidateNewPassword("Abcdefgh", "abcdefgh"), texts::kPasswordMisMatchValidationMessage);
}

struct BadWordFixture : ::testing::Test {
  Engine engine;
  std::shared_ptr<FakeHttp> http = std::make_shared<FakeHttp>();
  BadWordDetectWrapperController* check = nullptr;
  static constexpr const char* kEndpoint = "https://filter.example/bad-word-filter";

  // Port and settings are in place before the controller is added, so it finds both from its first
  // moment.
  void SetUp() override {
    engine.SetService<HttpPort>(http);
    auto settings = std::make_shared<AccountSettings>();
    settings->badWordEndpoint = kEndpoint;
    settings->badWordUserId = "abcdefghijklmn1234";
    settings->badWordApiKey = "key";
    engine.SetService(settings);
    check = &engine.LoadSceneNow("Menu").Create("check").Add<BadWordDetectWrapperController>();
  }
};

TEST_F(BadWordFixture, EachCheckGetsItsOwnVerdictOnce) {
  struct Case {
    int status;
    const char* reply;
    bool verdict;
  };
  // A name is bad only when the status is 200 and the flag reads true, in either letter case and
  // under either spelling of the key. Everything else, a failed request included, lets the name
  // pass.
  for (const Case& c : {Case{200, R"({"isbad":"true","badwordstotal":"1"})", true},
                        Case{200, R"({"i-s-b-a-d":"TRUE"})", true}, Case{200, R"({"isbad":"false"})", false},
                        Case{200, R"({"isbad":"maybe"})", false}, Case{200, "<html>", false},
                        Case{500, R"({"isbad":"true"})", false}, Case{0, "", false}}) {
    // Drops the previous case's scripted answer, so that it cannot reply to this one.
    http->ClearAnswers();
    http->Answer("POST", kEndpoint, c.status, c.reply);
    std::vector<bool> answers;
    check->CheckBadWord("name", [&](bool bad) { answers.push_back(bad); });
    http->Deliver();
    // Comparing the whole list also catches a handler that is called twice or not at all.
    EXPECT_EQ(answers, std::vector<bool>{c.verdict}) << c.reply;
  }

  // Two checks in flight keep their own handlers.
  http->ClearAnswers();
  // The answer depends on the body, "Sh" occurring only in "Shout", so verdicts handed to the
  // wrong handler would show.
  http->Answer("POST", kEndpoint, [](const HttpRequest& r) {
    bool bad = r.body.find("Sh") != std::string::npos;
    return HttpResponse{200, bad ? R"({"isbad":"true"})" : R"({"isbad":"false"})", {}, {}};
  });
  std::vector<std::string> answers;
  check->CheckBadWord("Shout", [&](bool bad) { answers.push_back(bad ? "first bad" : "first ok"); });
  check->CheckBadWord("Calm", [&](bool bad) { answers.push_back(bad ? "second bad" : "second ok"); });
  http->Deliver();
  EXPECT_EQ(answers, (std::vector<std::string>{"first bad", "second ok"}));
}

TEST_F(BadWordFixture, TheBodyKeepsItsOrderAndNonLatinNames) {
  http->Answer("POST", kEndpoint, 200, R"({"isbad":"false"})");
  check->CheckBadWord("Зоя \"квадрат\"", [](bool) {});
  auto requests = http->TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].headers["Content-Type"], "application/json");
  // Names outside ASCII travel as JSON escapes, and parsing the body below gives the original text
  // back.
  EXPECT_TRUE(std::all_of(requests[0].body.begin(), requests[0].body.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  // The ordered variant keeps the keys as they were sent; the plain json type sorts them, and the
  // check of the first key would say nothing.
  auto body = nlohmann::ordered_json::parse(requests[0].body);
  EXPECT_EQ(body.begin().key(), "user-id");
  EXPECT_EQ(body["content"], "Зоя \"квадрат\"");
}

struct ReminderFixture : ::testing::Test {
  Engine engine;
  std::shared_ptr<FakePhone> phone = std::make_shared<FakePhone>();
  std::shared_ptr<FakeWallClock> clock = std::make_shared<FakeWallClock>();
  LocalNotificationController* reminders = nullptr;

  void SetUp() override {
    engine.SetService<PhonePort>(phone);
    engine.SetService<WallClockPort>(clock);
    reminders = &engine.LoadSceneNow("Menu").Create("reminders").Add<LocalNotificationController>();
  }
  // Takes a local time and sets the clock in UTC. With an offset of 3600, 22:30 becomes 21:30 UTC,
  // so the zone has to be set before this is called.
  void At(CalenderDate date, int hour, int minute) {
    clock->SetNow(static_cast<double>(calendar::DaysFromCivil(date)) * 86400 + hour * 3600 + minute * 60 -
                  clock->UtcOffsetSeconds(0));
  }
  // Counts the seconds as local time; the caller still has to subtract the zone's offset.
  static double Local(CalenderDate date, int hour) {
    return static_cast<double>(calendar::DaysFromCivil(date)) * 86400 + hour * 3600;
  }
};

TEST_F(ReminderFixture, OneReminderAt19AfterTheInterval) {
  clock->SetZone("Europe/Berlin", 3600);
  struct Case {
    CalenderDate now;
    int hour, minute, type;
    CalenderDate first;
    double repeatDays;
  };
  // Types 0 to 3 wait 1, 2, 3 and 7 days and repeat at the same distance. Type 4 goes to the same
  // day of the next month, held at its last day, so 31 January gives 28 February, and then repeats
  // every 30 days. The first case starts at 22:30, past the hour of 19, and still fires the very
  // next day.
  for (const Case& c :
       {Case{{2026, 3, 10}, 22, 30, 0, {2026, 3, 11}, 1}, Case{{2026, 3, 10}, 8, 0, 1, {2026, 3, 12}, 2},
        Case{{2026, 3, 10}, 8, 0, 2, {2026, 3, 13}, 3}, Case{{2026, 3, 10}, 8, 0, 3, {2026, 3, 17}, 7},
        Case{{2026, 1, 31}, 10, 0, 4, {2026, 2, 28}, 30}}) {
    At(c.now, c.hour, c.minute);
    // The loop does not clear the phone between cases, so a single pending reminder also proves
    // that scheduling replaces the earlier one.
    reminders->ScheduleNotification(c.type, 3, true);
    auto pending = phone->PendingNotifications();
    ASSERT_EQ(pending.size(), 1u) << c.type;
    // 19:00 local time is 18:00 UTC in a zone one hour ahead.
    EXPECT_EQ(pending[0].fireAtUtc, Local(c.first, 19) - 3600) << c.type;
    EXPECT_EQ(pending[0].repeatSeconds, c.repeatDays * 86400) << c.type;
    EXPECT_EQ(pending[0].title, "Corvane");
    EXPECT_EQ(pending[0].body, "Hey! Don\u2019t skip a day, it\u2019s time to play!");
    EXPECT_EQ(pending[0].channel, "krvchannel_id");
  }
  reminders->ScheduleNotification(0, 0, true);  // no streak: the earlier one goes too
  EXPECT_TRUE(phone->PendingNotifications().empty());
  reminders->ScheduleNotification(0, 5, true);
  // With false as the last argument nothing new is scheduled, and the reminder from the call
  // before is removed.
  reminders->ScheduleNotification(0, 5, false);
  EXPECT_TRUE(phone->PendingNotifications().empty());
}

}  // namespace
}  // namespace corvane
