/*
 * Exercises the HTTP, file, secret, phone and video ports against real resources: a web server on
 * the loopback, a temporary folder, a secrets file on disk and small films. HTTP answers reach
 * their handlers from Deliver, so the network tests send first, call Deliver inside SpinUntil
 * until the expected number has come, and then check what the handlers gathered. The file, secret,
 * phone and film tests share a fixture that gives each test a folder of its own. Where lasting
 * storage matters, a second object is built on the same path, so that the answer comes from the
 * disk and not from memory.
 */
#include "platform/ports/data_folder.h"
#include "platform/ports/desktop_phone.h"
#include "platform/ports/qt_http.h"
#include "platform/ports/qt_video.h"
#include "platform/ports/secret_store.h"
#include "platform/tests/qt_test_app.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <sys/stat.h>
#include <csignal>
#include <map>
#include <thread>

namespace corvane {
namespace {

using testing::App;
using testing::SpinUntil;

// The setting widens the rule for plain http alone: file, ftp, text that is no address and an
// https address without a host stay refused with it and without it.
TEST(HttpAddress, HttpsAnywhereAndPlainHttpOnlyOnTheLoopback) {
  struct Case {
    const char* url;
    bool allowed, allowedWithSetting;
  };
  // The host has to match as a whole. "127.0.0.1.evil.test" merely begins like the loopback
  // address, so it counts as a distant host and passes only with the setting.
  const Case cases[] = {
      {"https://api.corvane.test/v1", true, true},
      {"http://api.corvane.test/v1", false, true},
      {"http://127.0.0.1:8080/x", true, true},
      {"http://localhost/x", true, true},
      {"http://[::1]:9/x", true, true},
      {"http://127.0.0.1.evil.test/x", false, true},
      {"file:///etc/passwd", false, false},
      {"ftp://a.test/x", false, false},
      {"not a url", false, false},
      {"https://", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HttpAddressAllowed(c.url, {}), c.allowed) << c.url;
    EXPECT_EQ(HttpAddressAllowed(c.url, {.allowPlainHttp = true}), c.allowedWithSetting) << c.url;
  }
}

// Built once, on first use. The server's threads and the test thread may both ask for it, and the
// initialisation of a function's static is guarded by the language.
const std::string& LargeBody() {
  static const std::string body = [] {
    std::string bytes(3 * 1024 * 1024 + 17, '\0');
    // The first term alone repeats every 256 bytes, so a lost or doubled block of 4096 would leave
    // the pattern in step. The second term shifts it by one after each 4099 bytes: byte 4099 is
    // 138 where the first term alone gives 137.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + i / 4099) & 0xff);
    return bytes;
  }();
  return body;
}

/// A web service on the loopback, in a thread of its own.
class LoopbackServer {
 public:
  // The routes are set before the thread begins to serve, and the port is bound before the
  // constructor returns, so Url gives the right address from the first call on.
  LoopbackServer() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Answer", "42");
      res.set_content("hi", "text/plain");
    });
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // The delay makes this reply the last of several sent together, outlasts the 0.05 second
      // timeout of another test, and leaves time to destroy a port while its request is still
      // under way.
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      res.set_content("slow", "text/plain");
    });
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.status = 201;
      // Token and body come back in one text, so a single comparison shows that both the header
      // and the body were sent: "t" and {"a":1} give t:{"a":1}.
      res.set_content(req.get_header_value("X-Token") + ":" + req.body, "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // A download of several megabytes, with its length and without (in chunks), in pieces that are
    // not a power of two.
    server_.Get("/large", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(LargeBody(), "application/octet-stream");
    });
    server_.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
      // The library calls the provider again with the offset moved on by what was written: 0,
      // 7919, 15838 and so on. The body has 3145745 bytes, so the 398th piece carries the last
      // 1902, and the call after it ends the reply.
      res.set_chunked_content_provider(
          "application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
            const std::string& body = LargeBody();
            if (offset < body.size())
              return sink.write(body.data() + offset, std::min<size_t>(7919, body.size() - offset));
            sink.done();
            return true;
          });
    });
    // Port 0 stands in the member until here; the system picks a free one, so test programs
    // running side by side do not collide.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  // Stopping makes listen_after_bind return, which lets the join end. The join has to come before
  // the members go: the thread uses the server, and destroying a std::thread that is still
  // joinable ends the program.
  ~LoopbackServer() {
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

TEST(QtHttp, RepliesComeThroughDeliverInCompletionOrder) {
  App();
  LoopbackServer server;
  QtHttp http;
  std::vector<std::string> got;
  // Status and body go into one string, so that a reply can be searched for as a whole whatever
  // its place in the list.
  auto record = [&](const HttpResponse& r) { got.push_back(std::to_string(r.status) + " " + r.body); };
  http.Send({.url = server.Url("/slow")}, record);
  http.Send({.url = server.Url("/hello")}, [&](const HttpResponse& r) {
    EXPECT_EQ(r.headers.at("x-answer"), "42") << "header names come in lower case";
    record(r);
  });
  http.Send(
      {.method = "POST", .url = server.Url("/echo"), .headers = {{"X-Token", "t"}}, .body = "{\"a\":1}"},
      record);
  http.Send({.url = server.Url("/missing")}, record);
  // The list needs no lock, because the handlers run inside Deliver, on this thread.
  ASSERT_TRUE(SpinUntil([&] {
    http.Deliver();
    return got.size() == 4;
  }));
  EXPECT_EQ(got.back(), "200 slow") << "the slow reply completes last";
  // The three quick replies may finish in any order, so they are looked up by content; only the
  // slow one has a known place.
  EXPECT_NE(std::find(got.begin(), got.end(), "201 t:{\"a\":1}"), got.end());
  // A 404 without a body is recorded as the status and the space after it, hence the blank at the
  // end.
  EXPECT_NE(std::find(got.begin(), got.end(), "404 "), got.end());
  EXPECT_EQ(http.Outstanding(), 0);
}

// The handler takes the response by non-const reference and moves the body out, so the port must
// not need the body again after the call.
TEST(QtHttp, ALargeBodyArrivesWholeAndTheHandlerMayTakeIt) {
  App();
  LoopbackServer server;
  QtHttp http;
  std::map<std::string, std::string> got;
  for (const std::string path : {"/large", "/chunked"})
    http.Send({.url = server.Url(path)}, [&got, path](HttpResponse& r) {
      EXPECT_EQ(r.status, 200) << path;
      got[path] = std::move(r.body);
    });
  ASSERT_TRUE(SpinUntil([&] {
    http.Deliver();
    return got.size() == 2;
  }));
  // Compared inside EXPECT_TRUE, so a mismatch prints the path and the size and not two bodies of
  // three megabytes.
  const std::string& expected = LargeBody();
  for (const auto& [path, body] : got)
    EXPECT_TRUE(body == expected) << path << ": " << body.size() << " bytes";
}

TEST(QtHttp, ABodyBoundForAFileIsWrittenThereAndNotHandedOver) {
  App();
  LoopbackServer server;
  QTemporaryDir dir;
  // The folder "a" does not exist yet, so this path also checks that the port makes the folders
  // above the file.
  const std::string chunked = dir.filePath("a/chunked.part").toStdString();
  const std::string large = dir.filePath("large.part").toStdString();
  QtHttp http;
  std::map<std::string, HttpResponse> got;
  for (const auto& [path, file] : {std::pair{"/chunked", chunked},
                                   {"/large", large},
                                   {"/missing", dir.filePath("missing.part").toStdString()}})
    http.Send({.url = server.Url(path), .bodyFile = file}, [&got, path](HttpResponse& r) { got[path] = r; });
  ASSERT_TRUE(SpinUntil([&] {
    http.Deliver();
    return got.size() == 3;
  }));
  // A failing status still comes through as it is when a file was asked for; it is not turned into
  // status 0, which stands for a request that got no usable answer.
  EXPECT_EQ(got["/missing"].status, 404);
  for (const auto& [path, file] : {std::pair{"/chunked", chunked}, {"/large", large}}) {
    EXPECT_EQ(got[path].status, 200) << path;
    // The body must be in one place only: a handler that finds it empty has to read the file.
    EXPECT_TRUE(got[path].body.empty()) << path;
    QFile written(QString::fromStdString(file));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "its folder is made: " << file;
    EXPECT_TRUE(written.readAll().toStdString() == LargeBody()) << path;
  }
}

TEST(QtHttp, ADownloadWhoseFileCannotBeWrittenFailsInsteadOfStalling) {
  App();
  LoopbackServer server;
  QTemporaryDir dir;
  QtHttp http;
  // A folder stands where the file should go. The reply holds only a little unread, so a download
  // that nobody takes would wait for its reader for ever.
  std::vector<HttpResponse> got;
  // Both kinds of reply are tried, since one announces its length and the other does not, and each
  // must notice that its bytes cannot be stored.
  for (const char* path : {"/large", "/chunked"})
    http.Send({.url = server.Url(path), .bodyFile = dir.path().toStdString()},
              [&got](HttpResponse& r) { got.push_back(r); });
  ASSERT_TRUE(SpinUntil([&] {
    http.Deliver();
    return got.size() == 2;
  }));
  for (const HttpResponse& r : got) {
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find("could not write"), std::string::npos) << r.error;
    EXPECT_TRUE(r.body.empty());
  }
  EXPECT_EQ(http.Outstanding(), 0);
}

TEST(QtHttp, RefusedAndFailedRequestsAnswerWithStatusZeroOnDelivery) {
  App();
  LoopbackServer server;
  QtHttp http;
  std::vector<HttpResponse> got;
  auto record = [&](const HttpResponse& r) { got.push_back(r); };
  // Plain http to a distant host without the setting, so the port refuses it by the address rule
  // tested above.
  http.Send({.url = "http://api.corvane.test/v1/users"}, record);
  EXPECT_TRUE(got.empty()) << "a refusal is delivered like any reply, never inside Send";
  http.Send({.url = server.Url("/slow"), .timeoutSeconds = 0.05}, record);
  // Nothing is expected to listen on port 1, so the connection itself fails; together with the
  // refusal and the timeout this gives three ways to reach status 0.
  http.Send({.url = "http://127.0.0.1:1/closed"}, record);
  ASSERT_TRUE(SpinUntil([&] {
    http.Deliver();
    return got.size() == 3;
  }));
  for (const HttpResponse& r : got) {
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
  }
}

TEST(QtHttp, AnUntrustedCertificateIsRefused) {
  // A service on the loopback with a certificate that no authority signed.
  QTemporaryDir dir;
  const QString cert = dir.path() + "/cert.pem", key = dir.path() + "/key.pem";
  QProcess openssl;
  openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1",
                            "-days", "1", "-keyout", key, "-out", cert});
  // Asserted before the server thread exists, so an early return here leaves no thread behind. The
  // test needs the openssl program on the path.
  ASSERT_TRUE(openssl.waitForFinished(20000) && openssl.exitCode() == 0) << "openssl makes a certificate";
  httplib::SSLServer server(cert.toStdString().c_str(), key.toStdString().c_str());
  server.Get("/hello",
             [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });

  QtHttp http;
  std::optional<HttpResponse> got;
  http.Send({.url = "https://127.0.0.1:" + std::to_string(port) + "/hello"},
            [&](const HttpResponse& r) { got = r; });
  // The result is kept in a variable and not asserted here: an assertion returns from the test at
  // once, and the running thread would then be destroyed unjoined, which ends the program.
  const bool answered = SpinUntil([&] {
    http.Deliver();
    return got.has_value();
  });
  server.stop();
  thread.join();
  ASSERT_TRUE(answered);
  EXPECT_EQ(got->status, 0);
  EXPECT_EQ(got->body, "") << "nothing from an untrusted peer is handed over";
  // The wording of the error depends on the TLS library beneath Qt, so it is lowered and one of
  // three words is enough.
  const QString why = QString::fromStdString(got->error).toLower();
  EXPECT_TRUE(why.contains("certificate") || why.contains("ssl") || why.contains("tls")) << got->error;
}

TEST(QtHttp, NoCallbackRunsAfterThePortIsGone) {
  App();
  LoopbackServer server;
  bool called = false;
  {
    // The port lives only in this block and is destroyed with its request unanswered, while the
    // flag outside lives on, so a late call could still be seen.
    QtHttp http;
    http.Send({.url = server.Url("/slow")}, [&](const HttpResponse&) { called = true; });
  }
  // The condition never comes true, so this waits for its whole limit, long enough for the slow
  // reply to have been due.
  SpinUntil([] { return false; }, 500);
  EXPECT_FALSE(called);
}

class DataFolderTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::string Root() const { return dir.path().toStdString(); }
};

TEST_F(DataFolderTest, RefusesPathsThatLeaveTheFolder) {
  // The root is a folder below the temporary one, so that "../outside.txt" names a real file. A
  // refused read then comes from the path and not from a missing file.
  DataFolder files(Root() + "/data");
  ASSERT_TRUE(QFile(dir.path() + "/outside.txt").open(QIODevice::WriteOnly));
  // The third path goes down one folder and up two, which ends outside although it does not begin
  // with dots; the last one has a backslash, refused as well.
  for (const char* bad : {"../outside.txt", "/etc/hostname", "a/../../outside.txt", "a\\b"}) {
    EXPECT_FALSE(files.Write(bad, "x")) << bad;
    EXPECT_FALSE(files.Read(bad)) << bad;
    EXPECT_FALSE(files.Remove(bad)) << bad;
    EXPECT_FALSE(files.Rename("x", bad)) << bad;
    EXPECT_EQ(files.AbsolutePath(bad), "") << bad;
  }
  EXPECT_TRUE(QFile::exists(dir.path() + "/outside.txt"));
}

TEST_F(DataFolderTest, WritesReadsListsAndRenames) {
  DataFolder files(Root());
  // The length is given because a string made from the literal alone would stop at the zero byte
  // and hold just "b".
  ASSERT_TRUE(files.Write("saves/b.krv", std::string("b\0b", 3)));
  ASSERT_TRUE(files.Write("saves/a.krv", "a"));
  EXPECT_EQ(files.Read("saves/b.krv"), std::string("b\0b", 3));
  // "b.krv" was written first, so this order shows that the names come sorted; they are relative
  // to the folder listed.
  EXPECT_EQ(files.List("saves"), (std::vector<std::string>{"a.krv", "b.krv"}));
  // The target exists already: a rename replaces it, and the list below holds one file with the
  // content "a".
  ASSERT_TRUE(files.Rename("saves/a.krv", "saves/b.krv"));
  EXPECT_EQ(files.Read("saves/b.krv"), "a");
  EXPECT_EQ(files.List("saves"), (std::vector<std::string>{"b.krv"}));
  EXPECT_TRUE(files.Remove("saves/b.krv"));
  EXPECT_FALSE(files.Exists("saves/b.krv"));
}

TEST_F(DataFolderTest, AMappedFileKeepsItsBytesWhenTheFileIsReplacedOrRemoved) {
  DataFolder files(Root());
  // 12293 bytes: with pages of 4 KiB the last page is only partly filled, so the view must end at
  // the file's length and not at the page's.
  const std::string first(3 * 4096 + 5, 'a');
  ASSERT_TRUE(files.Write("cache/b.v1", first));
  auto mapped = files.Map("cache/b.v1");
  ASSERT_TRUE(mapped);
  EXPECT_EQ(mapped->View(), first);
  // The bundle cache writes a new copy over the old one, or removes it, while a mapping stands.
  ASSERT_TRUE(files.Write("cache/b.v1", std::string(10, 'b')));
  mapped->ForgetRead();  // given back to the system, and read again from the file it mapped
  // This holds only if Write puts a new file in the old one's place. Had it cut the mapped file
  // down to 10 bytes, reading its later pages would raise SIGBUS.
  EXPECT_EQ(mapped->View(), first);
  ASSERT_TRUE(files.Remove("cache/b.v1"));
  EXPECT_EQ(mapped->View(), first);
  EXPECT_FALSE(files.Map("cache/b.v1"));
  EXPECT_FALSE(files.Map("../outside.txt"));
  // The system refuses to map zero bytes, so an empty file needs a path of its own: the caller
  // still gets an object, whose view is empty, and can tell it from a missing file.
  ASSERT_TRUE(files.Write("empty", ""));
  ASSERT_TRUE(files.Map("empty"));
  EXPECT_TRUE(files.Map("empty")->View().empty());
}

TEST_F(DataFolderTest, SaysWhyAFolderCannotHoldTheData) {
  ASSERT_TRUE(QFile(dir.path() + "/file").open(QIODevice::WriteOnly));
  struct Case {
    std::string root;
    bool usable;
  } cases[] = {
      {Root() + "/new/nested", true},  // made as it is needed
      {Root(), true},
      {Root() + "/file", false},       // a file, not a folder
      {Root() + "/file/data", false},  // below a file
      {"/proc/corvane-data", false},   // a file system that takes no folders, even from root
      {"", false},
  };
  for (const Case& c : cases) {
    // The answer is the reason in words, and an empty string means the folder can be used. Asking
    // is not free of effects: it makes the folder, as the checks below the loop show.
    const std::string why = DataFolder::Unusable(c.root);
    EXPECT_EQ(why.empty(), c.usable) << c.root << ": " << why;
  }
  EXPECT_TRUE(QDir(dir.path() + "/new/nested").exists());
  EXPECT_EQ(
      QDir(dir.path() + "/new/nested").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
      QStringList())
      << "the test file is removed";
}

TEST_F(DataFolderTest, AFullDiskLeavesTheOldFileWhole) {
  DataFolder files(Root());
  const std::string old(1000, 'o');
  ASSERT_TRUE(files.Write("prefs.bin", old));
  // A file size limit makes the disk "full" after 4 KiB, for this process only.
  std::signal(SIGXFSZ, SIG_IGN);
  // Going over the limit sends SIGXFSZ, whose default action ends the process. Ignored, it leaves
  // the write call to fail with an error, as on a full disk.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limit = saved;
  // Only the soft limit is lowered. The hard one stays, so that the process may raise the soft
  // limit again without special rights.
  limit.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &limit);
  const bool wrote = files.Write("prefs.bin", std::string(100000, 'n'));
  // Put back before the first check, since the limit would also hold for files the test program
  // itself writes.
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(wrote);
  EXPECT_EQ(files.Read("prefs.bin"), old);
  EXPECT_EQ(files.List(""), (std::vector<std::string>{"prefs.bin"})) << "no temporary file is left behind";
}

TEST_F(DataFolderTest, SecretsFileIsOwnerOnlyAndSurvivesARestart) {
  const std::string path = Root() + "/secrets";
  {
    SecretStore secrets("corvane-test", path, false);
    EXPECT_EQ(secrets.InUse(), SecretStore::Backend::File);
    // The line break and the quote would break a file that wrote its values unescaped.
    secrets.Set("token", "abc\n\"def");
    secrets.Set("refresh", "r");
    secrets.Remove("refresh");
  }
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the bits for the file's type and leaves the permissions: read and write for the
  // owner, nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  SecretStore again("corvane-test", path, false);
  EXPECT_EQ(again.Get("token"), "abc\n\"def");
  EXPECT_FALSE(again.Get("refresh"));
  again.Clear();
  // A third store reads the file anew, which shows that Clear reached the disk.
  EXPECT_FALSE(SecretStore("corvane-test", path, false).Get("token"));
}

TEST_F(DataFolderTest, ADamagedSecretsFileIsSetAside) {
  const std::string path = Root() + "/secrets";
  ASSERT_TRUE(WriteFileAtomically(path, "{not json", 0600));
  SecretStore secrets("corvane-test", path, false);
  EXPECT_FALSE(secrets.Get("token"));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(path + ".damaged")));
  // After the damaged file is moved aside the store must go on working, and a fresh one must read
  // back what was set.
  secrets.Set("token", "t");
  EXPECT_EQ(SecretStore("corvane-test", path, false).Get("token"), "t");
}

TEST_F(DataFolderTest, DesktopPhonePicksFromAFolderLaterAndLogsLocally) {
  App();
  DesktopPhone phone({.launchLink = "corvane://challenge/7", .dataFolder = Root()});
  EXPECT_EQ(phone.LaunchLink(), "corvane://challenge/7");

  // Three states are told apart: "unset" means no answer yet, an empty optional means an answer
  // without a picture, and a path means a picture.
  std::optional<std::string> picked = "unset";
  phone.PickPicture(false, [&](std::optional<std::string> p) { picked = std::move(p); });
  EXPECT_EQ(picked, "unset") << "the answer comes later";
  ASSERT_TRUE(SpinUntil([&] { return picked != "unset"; }));
  EXPECT_FALSE(picked);

  QDir().mkpath(dir.path() + "/pictures");
  ASSERT_TRUE(WriteFileAtomically(Root() + "/pictures/me.png", "png"));
  phone.PickPicture(true, [&](std::optional<std::string> p) { picked = std::move(p); });
  // The variable still holds the empty answer of the first request, which already differs from
  // "unset", so the wait must also ask for a value.
  ASSERT_TRUE(SpinUntil([&] { return picked && picked != "unset"; }));
  EXPECT_EQ(*picked, Root() + "/pictures/me.png");

  phone.Vibrate(40);
  phone.LogAnalytics("click", {{"button", "play"}});
  QFile log(dir.path() + "/phone.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const std::string text = log.readAll().toStdString();
  EXPECT_NE(text.find("vibrate 40 ms"), std::string::npos);
  EXPECT_NE(text.find("analytics click button=play"), std::string::npos);

  std::vector<bool> focus;
  phone.FocusChanged.Subscribe([&](bool f) { focus.push_back(f); });
  phone.SendToBackground();
  phone.SendToBackground();
  phone.BringToForeground();
  // Three calls give two events: the second move to the background changes nothing and stays
  // silent.
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  phone.SetReachable(false);
  EXPECT_FALSE(phone.NetworkReachable());
}

// A link needs one of the accepted schemes, so a bare path and an empty string are refused too.
TEST(DesktopPhone, OpensOnlyWebMailAndPhoneLinks) {
  for (const char* ok : {"https://corvane.test/shop", "mailto:help@corvane.test", "tel:+4912345"})
    EXPECT_TRUE(DesktopPhone::MayOpen(ok)) << ok;
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "", "smb://host/x"})
    EXPECT_FALSE(DesktopPhone::MayOpen(bad)) << bad;
}

/// A tiny video in the YUV4MPEG2 format, which needs no encoder: `frames` grey frames of 16 x 16.
std::string TinyVideo(int frames) {
  std::string video = "YUV4MPEG2 W16 H16 F10:1 Ip A1:1 C420jpeg\n";
  for (int i = 0; i < frames; ++i) {
    video += "FRAME\n";
    // One brightness byte for each of the 256 pixels, ten steps lighter per frame: five frames run
    // from 60 to 100.
    video += std::string(16 * 16, static_cast<char>(60 + i * 10));
    // Two colour planes at half the width and height, 64 bytes each; 128 is their neutral value,
    // which keeps the picture grey.
    video += std::string(2 * 8 * 8, static_cast<char>(128));
  }
  return video;
}

// Linux lists the libraries loaded into the process in this file. The answer is also false when
// the list cannot be opened.
bool DecodersLoaded() {
  QFile maps("/proc/self/maps");
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libavcodec");
}

TEST_F(DataFolderTest, VideoBackgroundBecomesReadyAndThePlayerReportsItsVideo) {
  App();
  const bool decodersBefore = DecodersLoaded();
  DataFolder files(Root());
  ASSERT_TRUE(files.Write("intro.y4m", TinyVideo(5)));
  QtVideo video(Root());
  int ready = 0;
  video.BackgroundReady.Subscribe([&] { ++ready; });
  // A file that gives no picture never makes the background ready: the screen keeps its cover.
  ASSERT_TRUE(files.Write("broken.y4m", "YUV4MPEG2 W16 H16\nnot a frame"));
  video.PlayBackground("broken.y4m");
  SpinUntil([] { return false; }, 600);
  EXPECT_EQ(ready, 0);
  // Ready comes with the first picture.
  video.PlayBackground("intro.y4m");
  EXPECT_TRUE(SpinUntil([&] { return ready > 0; }));
  EXPECT_TRUE(video.BackgroundShown());
  // The background film is decoded in a process of its own: the decoders did not come into this one
  // for it (unless an earlier test in the same run had brought them).
  if (!decodersBefore) {
    EXPECT_FALSE(DecodersLoaded());
  }
  video.StopBackground();
  EXPECT_FALSE(video.BackgroundShown());

  int loaded = 0, ended = 0, failed = 0;
  video.Loaded.Subscribe([&] { ++loaded; });
  video.Ended.Subscribe([&] { ++ended; });
  video.Failed.Subscribe([&](const std::string&) { ++failed; });
  video.Open("intro.y4m");
  EXPECT_TRUE(video.IsOpen());
  EXPECT_TRUE(SpinUntil([&] { return ended > 0; }, 15000)) << "the video plays to its end";
  EXPECT_EQ(loaded, 1);
  // Five frames at ten a second last 0.5 seconds; the margin allows for one frame more or less, as
  // players count the last one differently.
  EXPECT_NEAR(video.Length(), 0.5, 0.11);
  EXPECT_EQ(video.PictureWidth(), 16);
  EXPECT_TRUE(video.IsOpen()) << "an ended video rests on its last picture";
  video.SetVolume(0.25f);
  EXPECT_FLOAT_EQ(video.Volume(), 0.25f);

  video.Open("http://video.test/plain.mp4");
  // Checked without a wait, so the failure has to be reported before Open returns.
  EXPECT_EQ(failed, 1) << "plain http away from the loopback is refused";
  video.Stop();
  EXPECT_FALSE(video.IsOpen());
  EXPECT_TRUE(video.Resolve("../x.mp4").isEmpty());
  EXPECT_FALSE(video.Resolve("http://127.0.0.1:8080/videos/1.mp4").isEmpty());
  // Resolve follows the same whole-host rule: a name that begins with the loopback address gives
  // an empty result.
  EXPECT_TRUE(video.Resolve("http://127.0.0.1.video.test/1.mp4").isEmpty());
}

TEST_F(DataFolderTest, TheCommittedInstructionClipsPlayWithinTheirLimit) {
  App();
  // The clips lie beside the source tree and not in it, so the path goes up one level first.
  const QDir clips(QString(CORVANE_SOURCE_TREE) + "/../service/videos");
  const QStringList names = clips.entryList({"*.mp4"}, QDir::Files);
  if (names.isEmpty()) GTEST_SKIP() << "no clips recorded yet";
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    // The limit is 409600 bytes for each clip.
    EXPECT_LE(QFileInfo(clips.filePath(name)).size(), 400 * 1024);
  }
  // One of them plays through the port as the app plays it, from a file of the data folder, its
  // pictures watched only once it plays (a layout comes up after the player has started).
  QFile::copy(clips.filePath(names.front()), QString::fromStdString(Root() + "/clip.mp4"));
  QtVideo video(Root());
  int loaded = 0;
  video.Loaded.Subscribe([&] { ++loaded; });
  video.Open("clip.mp4");
  EXPECT_TRUE(SpinUntil([&] { return loaded > 0; }, 15000));
  int pictures = 0;
  QObject::connect(qobject_cast<PictureFeed*>(video.PlayerFrames()), &PictureFeed::videoFrameChanged,
                   [&] { ++pictures; });
  EXPECT_GT(video.Length(), 5);
  // The longer side is measured, so upright and wide clips both pass.
  EXPECT_GE(std::max(video.PictureWidth(), video.PictureHeight()), 640);
  EXPECT_TRUE(SpinUntil([&] { return video.Position() > 0.5; }, 5000)) << "it plays on";
  EXPECT_GT(pictures, 0) << "pictures go on arriving for a late surface";
}

}  // namespace
}  // namespace corvane
