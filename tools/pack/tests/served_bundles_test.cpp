// This build's bundles over real HTTP from the local service, checked, cached on disk, mounted and
// drawn from; then the same again with the service gone.
#include "engine/bundles/bundle_manager.h"
#include "platform/bundles/resource_mounts.h"
#include "platform/ports/data_folder.h"
#include "platform/ports/qt_http.h"
#include "platform/ui/layouts.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace corvane {
namespace {

// Both tests share this one instance, since Qt allows a single application object per process. The
// arguments are static because QGuiApplication keeps a reference to argc and they must live as
// long as it does.
QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "served_bundles_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  return app;
}

/// Runs Qt's events and the manager's callbacks until `done` holds or ten seconds pass.
bool Settle(QtHttp& http, BundleManager& manager, const std::function<bool()>& done) {
  // The sleeps alone add up to 2000 x 5 ms = 10 s; time spent handling events comes on top.
  for (int i = 0; i < 2000 && !done(); ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    http.Deliver();
    manager.Pump();
    QThread::msleep(5);
  }
  // Asked once more so that a condition met in the very last round still counts.
  return done();
}

// Owns the service as a child process. The constructor blocks until the port accepts connections
// or its tries run out, and reports neither outcome, so a test must check Up() before relying on
// it.
class LocalService {
 public:
  explicit LocalService(const QString& data) {
    // Listening on port 0 makes the system pick a free port. The probe is closed before the
    // service starts, so that the service can bind the same number.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    port_ = probe.serverPort();
    probe.close();
    process_.setProgram(CORVANE_SERVICE_PROGRAM);
    process_.setArguments({"--port", QString::number(port_), "--data", data, "--bundles",
                           CORVANE_ASSET_FOLDER, "--quiet-mail"});
    process_.start();
    process_.waitForStarted(5000);
    for (int waited = 0; waited < 5000 && !Up(); waited += 50) QThread::msleep(50);
  }
  ~LocalService() { Stop(); }
  // Returns at once when the process has already ended, so the destructor may follow an explicit
  // call.
  void Stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(3000)) process_.kill();
  }
  bool Up() const {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port_));
    return socket.waitForConnected(50);
  }
  // The app's own version text, which need not name the build's folder: the service finds it.
  std::string BundleAddress() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/AssetBundles/2.5.0";
  }

 private:
  QProcess process_;
  int port_ = 0;
};

TEST(ServedBundles, DownloadedOnceCheckedMountedAndThenServedFromTheCacheOffline) {
  App();
  // Declared before the service so that it is destroyed after it: the process is stopped before
  // its data folder is removed.
  QTemporaryDir data;
  LocalService service(data.filePath("service"));
  ASSERT_TRUE(service.Up());
  // Outlives both blocks below, carrying the disk cache from the first manager to the second.
  DataFolder files(data.filePath("app").toStdString());
  QtResourceMounts mounts;
  const char* bundle = "examples/racquetball";
  {
    QtHttp http;
    BundleManager manager(http, files, {service.BundleAddress(), "Android"});
    manager.SetMounts(&mounts);
    std::optional<LoadedAsset> court;
    manager.LoadObject(bundle, "court", AssetKind::Texture, 1, [&](const LoadedAsset& a) { court = a; });
    manager.Initialize();
    ASSERT_TRUE(Settle(http, manager, [&] { return court.has_value(); }));
    EXPECT_EQ(manager.DownloadCount(), 1);
    QImage picture(QString::fromStdString(court->bundle->ResourcePath(court->object.file)));
    EXPECT_EQ(picture.size(), QSize(256, 154)) << "drawn by Qt from the mounted bundle";
    // The cached name is the bundle's name with "/" turned into "~", plus the requested version,
    // 1.
    EXPECT_TRUE(files.Exists("bundlecache/examples~racquetball.v1"));
  }
  service.Stop();
  {
    QtHttp http;
    BundleManager manager(http, files, {service.BundleAddress(), "Android"});
    manager.SetMounts(&mounts);
    bool ready = false, ok = false;
    manager.Initialize([&](bool success) { ready = true, ok = success; });
    std::shared_ptr<const Bundle> got;
    manager.LoadBundle(bundle, 1, [&](std::shared_ptr<const Bundle> b) { got = b; });
    // `ready` is set on failure too, so a failed Initialize shows up in the check of `ok` and not
    // as a timeout.
    ASSERT_TRUE(Settle(http, manager, [&] { return ready && got; }));
    EXPECT_TRUE(ok) << "the cached manifest, still checked against the key";
    EXPECT_EQ(manager.DownloadCount(), 0);
  }
}

TEST(ServedBundles, LayoutsBuiltIntoTheProgramAreFoundWithNoBundleAtAll) {
  App();
  // The caller gives neither folder nor ".qml" ending; the lookup supplies both.
  EXPECT_EQ(Layouts::Find("kittest/Message").toString().toStdString(),
            "qrc:/layouts/platform/tests/layouts/kittest/Message.qml");
}

}  // namespace
}  // namespace corvane
