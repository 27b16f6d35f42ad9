// The app's own HTTP port, the client and the service together, as the app runs them.

#include "engine/scene/engine.h"
#include "platform/ports/qt_http.h"
#include "service/service.h"
#include "webservice/json_parser.h"
#include "webservice/web_service_manager.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

namespace corvane {
namespace {

// Real time with no offset, so local time equals UTC on any machine.
class SystemClock : public WallClockPort {
 public:
  double NowUtc() const override { return static_cast<double>(std::time(nullptr)); }
  int UtcOffsetSeconds(double) const override { return 0; }
  std::string TimeZoneName() const override { return "UTC"; }
};

TEST(QtClient, SignsUpPostsARunAndFetchesABundleOverTheAppsOwnPort) {
  // QCoreApplication keeps references to argc and argv, and a process may have only one such
  // object, so all of these are static and outlive the test body.
  static int argc = 1;
  static char name[] = "service_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);

  auto dir = std::filesystem::temp_directory_path() / ("corvane-qt-client-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // The folders mirror the end of the address fetched below, AssetBundles/2.5/Android/ui/home.
  std::filesystem::create_directories(dir / "bundles" / "2.5" / "Android" / "ui");
  // The length is given because the text contains a zero byte, where the constructor would
  // otherwise stop after "rcc". The ten bytes are 3 + 1 + 5 + 1, without the literal's terminator.
  std::string bundle = std::string("rcc\0bytes\xff", 10);
  { std::ofstream(dir / "bundles" / "2.5" / "Android" / "ui" / "home", std::ios::binary) << bundle; }
  service::Options options;
  options.dataDir = dir / "data";
  options.bundlesDir = dir / "bundles";
  options.printMail = false;
  options.fastPasswordHashing = true;
  service::Service server(options);
  int port = server.BindAnyPort();
  ASSERT_GT(port, 0);
  std::thread serving([&] { server.ServeBound(); });

  Engine engine;
  // Held by pointer so that the port can be destroyed before the service is stopped. The manager
  // keeps using it by reference, so no operation may be started after the reset at the end.
  auto port_ = std::make_unique<QtHttp>();
  QtHttp& http = *port_;
  SystemClock clock;
  WebServiceSettings settings = DefaultWebServiceSettings();
  settings.baseUrls.fill(fmt::format("http://127.0.0.1:{}/krv_api", port));
  auto& web = engine.PersistentScene().Create("web").Add<WebServiceManager>(http, clock, settings);

  // Starts an operation and waits up to ten seconds for its reply. Qt's network code makes
  // progress only while events are processed on this thread, and Deliver then hands over what has
  // arrived, so the loop needs both calls.
  auto run = [&](const std::function<void(WebHandler)>& call) {
    std::optional<WebServiceResponseEventArgs> got;
    call([&](const WebServiceResponseEventArgs& e) { got = e; });
    for (auto start = std::chrono::steady_clock::now();
         !got && std::chrono::steady_clock::now() - start < std::chrono::seconds(10);) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      http.Deliver();
    }
    EXPECT_TRUE(got);
    return got.value_or(WebServiceResponseEventArgs{});
  };

  auto versions = JsonParser::GetAssetBundleVersion(
      run([&](WebHandler h) { web.GetAssetBundleVersion("android", h); }).Text());
  ASSERT_TRUE(versions);
  EXPECT_EQ(versions->app_version, "2.5");

  EXPECT_EQ(run([&](WebHandler h) { web.SendEmailValidation(R"({"email":"qt@example.com"})", h); }).Text(),
            "true");
  std::smatch code;
  std::string mail = server.LatestMail("qt@example.com");
  // Fatal, because code[1] is used next. The match points into mail, which therefore has to stay
  // alive.
  ASSERT_TRUE(std::regex_search(mail, code, std::regex(R"(code is (\d+))")));
  EXPECT_EQ(run([&](WebHandler h) { web.GetEmailValidation("qt@example.com", code[1], h); }).Text(), "true");
  SignUpInfo info;
  info.Email = "qt@example.com";
  info.Password = "secret12";
  info.FirstName = "Jörg";
  // The request is written by the client's own JSON code and the profile is read back by it, so
  // the "ö" checks that both sides agree on the encoding.
  auto registered = run([&](WebHandler h) { web.RegisterUser(JsonParser::GetSignUpJson(&info), h); });
  ASSERT_TRUE(registered.Usable()) << registered.Text();
  std::string token = JsonParser::GetAccessTokenInfoJson(registered.Text()).value_or("");
  SignUpInfo back =
      JsonParser::GetUserInfo(run([&](WebHandler h) { web.GetUserWithAccessToken(token, h); }).Text());
  EXPECT_EQ(back.FirstName, "Jörg");
  EXPECT_FALSE(back.UniqueID.value_or("").empty());

  // The only run of the only account, so it must rank first and its score of 12 is also the high
  // score.
  std::string body = fmt::format(
      R"({{"score":"12","duration":"30.5","access_token":"{}","session":"0","application_id":"4","game_type":"CountDown","challenge_code":"","created_date":"{}","baseline_level":"0","baseline_level_status":"0"}})",
      token, web.LocalNow(WebServiceManager::DatePattern::Dashes));
  auto posted = run([&](WebHandler h) { web.CreateExercise(body, h); });
  EXPECT_EQ(JsonParser::GetExerciseInfoInfoJson(posted.Text()).rank, "1");
  EXPECT_EQ(JsonParser::GetGameOverInfoScoreList(posted.Text()).HighScore, "12");

  // The asset server and the probe, through the same port.
  std::optional<HttpResponse> file, probe;
  // Goes to the port directly and not through the manager. Both requests are started before the
  // loop below, so they may be under way at the same time, and the loop waits until both have
  // answered.
  http.Send({"GET", fmt::format("http://127.0.0.1:{}/AssetBundles/2.5/Android/ui/home", port)},
            [&](const HttpResponse& r) { file = r; });
  http.Send({"HEAD", fmt::format("http://127.0.0.1:{}/probe", port)},
            [&](const HttpResponse& r) { probe = r; });
  for (auto start = std::chrono::steady_clock::now();
       !(file && probe) && std::chrono::steady_clock::now() - start < std::chrono::seconds(10);) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    http.Deliver();
  }
  ASSERT_TRUE(file && probe);
  EXPECT_EQ(file->status, 200);
  // Compares all ten bytes: a body cut at the zero byte, or one treated as text and changed at
  // 0xff, would fail here.
  EXPECT_EQ(file->body, bundle);
  EXPECT_EQ(probe->status, 200);

  port_.reset();  // closes the kept-alive connections, so the service stops at once
  QCoreApplication::processEvents();
  // ServeBound returns only after Stop, so the join has to follow it. The thread uses server by
  // reference, and destroying a std::thread that was not joined would end the program.
  server.Stop();
  serving.join();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace corvane
