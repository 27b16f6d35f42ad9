/*
 * Drives the engine's in-memory fakes for web requests, files, the phone and video, and checks the
 * rules for data paths. A test first makes a request as game code would, then plays the outside
 * world by hand with calls such as Deliver, AnswerPicture or Load. Callbacks write into local
 * variables, and the checks between those calls show when an answer may arrive and when it must
 * not.
 */
#include "engine/testing/fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

// Pairs each path with two verdicts: a data path may hold folders, while a file name is a single
// part. So "saves/a.krv" passes the first and fails the second, and what fails the first here
// fails both.
TEST(DataPath, StaysInsideTheDataFolder) {
  struct Case {
    const char* path;
    bool data, fileName;
  };
  const Case cases[] = {
      {"prefs.bin", true, true},     {"saves/a.krv", true, false}, {"", false, false},
      {"/etc/passwd", false, false}, {"../x", false, false},       {"a/../../x", false, false},
      {"a//b", false, false},        {"./a", false, false},        {"a/", false, false},
      {"a\\b", false, false},        {"C:x", false, false},        {"..", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDataPath(c.path), c.data) << c.path;
    EXPECT_EQ(IsFileName(c.path), c.fileName) << c.path;
  }
  // The length of 3 keeps the zero byte inside the view; without it the literal would end after
  // "a" and be an ordinary name.
  EXPECT_FALSE(IsDataPath(std::string_view("a\0b", 3)));
}

TEST(FakeHttp, AnswersFromItsTableInOrderOnDelivery) {
  FakeHttp http;
  http.Answer("GET", "https://api.test/users/*", 200, "prefix");
  // Both entries fit users/7, and the exact one must win; users/8 fits the prefix alone.
  http.Answer("GET", "https://api.test/users/7", 200, "exact");
  std::vector<std::string> got;
  auto record = [&](const HttpResponse& r) { got.push_back(std::to_string(r.status) + " " + r.body); };
  http.Send({.url = "https://api.test/users/7"}, record);
  http.Send({.url = "https://api.test/users/8"}, record);
  // No entry answers a POST, so it gets 404 with an empty body, which record turns into "404 "
  // with its trailing space.
  http.Send({.method = "POST", .url = "https://api.test/users/8"}, record);
  EXPECT_TRUE(got.empty()) << "replies wait for delivery";
  http.Deliver();
  EXPECT_EQ(got, (std::vector<std::string>{"200 exact", "200 prefix", "404 "}));
  EXPECT_EQ(http.TakeRequests().size(), 3u);

  http.SetOnline(false);
  HttpResponse offline;
  http.Send({.url = "https://api.test/users/7"}, [&](const HttpResponse& r) { offline = r; });
  http.Deliver();
  // Status 0 with an error text sets a request that never got through apart from a reply such as
  // 404.
  EXPECT_EQ(offline.status, 0);
  EXPECT_FALSE(offline.error.empty());
}

TEST(FakeHttp, RepliesToRequestsSentDuringDeliveryComeNextTime) {
  FakeHttp http;
  int second = 0;
  http.Send({.url = "https://a.test/1"}, [&](const HttpResponse&) {
    http.Send({.url = "https://a.test/2"}, [&](const HttpResponse&) { ++second; });
  });
  http.Deliver();
  EXPECT_EQ(second, 0);
  http.SetHeld(true);
  // While held, a delivery leaves the waiting reply queued instead of dropping it, so the release
  // below can still bring it.
  http.Deliver();
  EXPECT_EQ(second, 0);
  http.SetHeld(false);
  http.Deliver();
  EXPECT_EQ(second, 1);
}

TEST(MemoryFiles, AFullDiskKeepsTheOldFileAndBadPathsAreRefused) {
  MemoryFiles files;
  ASSERT_TRUE(files.Write("saves/a.krv", "old"));
  files.SetFull(true);
  // A failed write must leave the stored content whole, not emptied or half replaced.
  EXPECT_FALSE(files.Write("saves/a.krv", "new"));
  EXPECT_EQ(files.Read("saves/a.krv"), "old");
  files.SetFull(false);
  EXPECT_FALSE(files.Write("../a.krv", "x"));
  EXPECT_FALSE(files.Read("/saves/a.krv"));
  ASSERT_TRUE(files.Write("saves/b.krv", "b"));
  ASSERT_TRUE(files.Write("top.bin", "t"));
  EXPECT_EQ(files.List("saves"), (std::vector<std::string>{"a.krv", "b.krv"}));
  // One level is listed: the folder appears once although it holds two files.
  EXPECT_EQ(files.List(""), (std::vector<std::string>{"saves", "top.bin"}));
  EXPECT_TRUE(files.Rename("saves/a.krv", "saves/a.krv.damaged"));
  EXPECT_FALSE(files.Exists("saves/a.krv"));
}

TEST(FakePhone, RecordsRequestsAndPlaysTheSystem) {
  FakePhone phone;
  std::vector<bool> focus;
  phone.FocusChanged.Subscribe([&](bool f) { focus.push_back(f); });
  phone.GoToBackground();
  phone.ComeToForeground();
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));

  // Starts with a value, so finding it empty proves the callback ran with no picture.
  std::optional<std::string> picked = "unset";
  phone.PickPicture(false, [&](std::optional<std::string> p) { picked = std::move(p); });
  EXPECT_TRUE(phone.AnswerPicture(std::nullopt));
  EXPECT_FALSE(picked);
  // The first answer used up the request, so there is nobody left to answer.
  EXPECT_FALSE(phone.AnswerPicture("x.png"));

  phone.ScheduleNotification({.id = 3, .title = "a"});
  // The same id replaces the pending notification rather than adding a second.
  phone.ScheduleNotification({.id = 3, .title = "b"});
  ASSERT_EQ(phone.PendingNotifications().size(), 1u);
  EXPECT_EQ(phone.PendingNotifications()[0].title, "b");
}

TEST(FakeVideo, ReportsOnlyTheOpenVideo) {
  FakeVideo video;
  int loaded = 0, ended = 0;
  video.Loaded.Subscribe([&] { ++loaded; });
  video.Ended.Subscribe([&] { ++ended; });
  video.Open("a.mp4");
  EXPECT_EQ(video.Length(), 0) << "no length before the description";
  video.Load(120);
  video.Finish();
  EXPECT_EQ(video.Length(), 120);
  video.Stop();
  // With the video stopped, these two must raise no event, so both counters stay at 1.
  video.Load(5);
  video.Finish();
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(video.IsOpen());
}

}  // namespace
}  // namespace corvane
