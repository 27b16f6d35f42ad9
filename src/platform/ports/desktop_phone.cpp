/*
 * Plays the phone's part on a desktop, with Qt services where there are some and files in the data
 * folder where there are none. Shared messages land in "shared", picked pictures come from
 * "pictures", and opened addresses, vibrations and analytics are lines in phone.log. Changes of
 * the application's state pass through SendToBackground and BringToForeground, which report a
 * change of foreground_ once. Work that must not run inside the caller, such as quitting or a
 * picker's answer, is put off to the event loop with a zero timer.
 */
#include "platform/ports/desktop_phone.h"

#include "engine/base/guarded.h"
#include "engine/base/log.h"
#include "engine/ports/storage.h"

#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkInformation>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>

namespace corvane {

// launchLink_ is taken from options_, since the parameter has been moved from by then. context_ is
// the receiver of the connection and of the picker's timer, so destroying it ends both and neither
// calls into a phone that is gone.
DesktopPhone::DesktopPhone(DesktopPhoneOptions options)
    : options_(std::move(options)), launchLink_(options_.launchLink), context_(std::make_unique<QObject>()) {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QObject::connect(app, &QGuiApplication::applicationStateChanged, context_.get(),
                     [this](Qt::ApplicationState state) {
                       // A desktop window losing focus is not a phone going to the background. The
                       // app's handlers run inside the window's loop, which nothing may leave.
                       RunGuarded(
                           [&] {
                             // The inactive state matches neither test, so foreground_ keeps its
                             // value when only the focus is lost.
                             if (state == Qt::ApplicationActive) BringToForeground();
                             if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden)
                               SendToBackground();
                           },
                           [] { return "the app's handling of going to the background"; });
                     });
  }
  // NetworkReachable() depends on this backend; if none can be loaded, it reports the network as
  // reachable.
  QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
}

DesktopPhone::~DesktopPhone() = default;

// Only these five schemes pass, whatever their case: "HTTPS" is accepted, while "file" or an
// address without a scheme is refused. Strict mode makes a malformed address invalid instead of
// repairing it.
bool DesktopPhone::MayOpen(const std::string& url) {
  const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
  const QString scheme = parsed.scheme().toLower();
  return parsed.isValid() &&
         (scheme == "https" || scheme == "http" || scheme == "mailto" || scheme == "tel" || scheme == "sms");
}

void DesktopPhone::OpenAddress(const std::string& url) {
  if (!MayOpen(url)) {
    LogWarning("phone: refused to open {}", url);
    return;
  }
  // The address is recorded before the test of opensInSystem_, so it is listed and logged even
  // when the system is not asked to open it. A refused address reaches neither record.
  opened_.push_back(url);
  AppendLog("open " + url);
  if (!opensInSystem_) return;
  Log("phone: opening {}", url);
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

void DesktopPhone::SetClipboard(const std::string& text) {
  // This copy answers Clipboard() when the system's clipboard is missing or holds no text.
  clipboardFallback_ = text;
  if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(QString::fromStdString(text));
}

// The system's text comes first, so something copied in another program wins over the last text
// set here.
std::string DesktopPhone::Clipboard() const {
  if (auto* clipboard = QGuiApplication::clipboard()) {
    const QString text = clipboard->text();
    if (!text.isEmpty()) return text.toStdString();
  }
  return clipboardFallback_;
}

// The quit waits for the event loop, so the handler that asked for it can finish first.
void DesktopPhone::Quit() { QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit); }

std::string DesktopPhone::PlatformName() const {
  QString kernel = QSysInfo::kernelType();
  // An empty name must leave here, as the next line reads its first letter. Otherwise "linux"
  // becomes "Linux".
  if (kernel.isEmpty()) return "Desktop";
  kernel[0] = kernel[0].toUpper();
  return kernel.toStdString();
}

void DesktopPhone::SetNeverSleep(bool never) {
  if (never != neverSleep_) Log("phone: the screen {} dim", never ? "will not" : "may");
  neverSleep_ = never;
}

bool DesktopPhone::NetworkReachable() const {
  // A value in reachable_ overrides the system's answer.
  if (reachable_) return *reachable_;
  const QNetworkInformation* info = QNetworkInformation::instance();
  if (!info || info->reachability() == QNetworkInformation::Reachability::Unknown) return true;
  // Only a plain disconnection counts as offline: a network that reaches no further than the local
  // site still gives true, as does an unknown state above.
  return info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

void DesktopPhone::ScheduleNotification(const LocalNotification& n) {
  // An id is held at most once: scheduling it again replaces the earlier notification and moves it
  // to the end of the list. This method stores and logs the notification but sets no timer for it.
  std::erase_if(notifications_, [&](const LocalNotification& old) { return old.id == n.id; });
  notifications_.push_back(n);
  const QString when = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(n.fireAtUtc)).toString(Qt::ISODate);
  Log("phone: notification {} at {}{}: {} - {}", n.id, when.toStdString(),
      n.repeatMonthly ? ", monthly"
                      : (n.repeatSeconds > 0 ? fmt::format(", every {} s", n.repeatSeconds) : ""),
      n.title, n.body);
}

void DesktopPhone::CancelAllNotifications() {
  if (!notifications_.empty()) Log("phone: {} notifications cancelled", notifications_.size());
  notifications_.clear();
}

void DesktopPhone::Share(const ShareRequest& request) {
  const std::string& imagePath = request.imagePath;
  const QString folder = QString::fromStdString(options_.dataFolder + "/shared");
  QDir().mkpath(folder);
  // One stamp, down to the millisecond, names both the picture and the note, so they sort side by
  // side and a later share gets new names.
  const QString stamp = QDateTime::currentDateTimeUtc().toString("yyyyMMdd-hhmmss-zzz");
  if (!imagePath.empty()) {
    const QString target =
        folder + "/" + stamp + "-" + QFileInfo(QString::fromStdString(imagePath)).fileName();
    // A failed copy is only logged; the note is still written.
    if (!QFile::copy(QString::fromStdString(imagePath), target))
      LogWarning("phone: cannot share {}", imagePath);
  }
  QFile note(folder + "/" + stamp + ".txt");
  // A desktop has no share sheet: the message lands beside the picture, subject first.
  if (note.open(QIODevice::WriteOnly))
    note.write(QByteArray::fromStdString(request.subject + "\n\n" + request.text));
  Log("phone: shared to {} (for {}): {}", folder.toStdString(), request.targetApp, request.subject);
}

void DesktopPhone::PickPicture(bool camera, std::function<void(std::optional<std::string>)> done) {
  // The newest picture of the folder stands for the camera's shot or the gallery's choice.
  const QDir folder(QString::fromStdString(options_.dataFolder + "/pictures"));
  // QDir::Time sorts the newest first, so the front of the list is the picture to give.
  const QFileInfoList pictures = folder.entryInfoList({"*.png", "*.jpg", "*.jpeg"}, QDir::Files, QDir::Time);
  std::optional<std::string> picked;
  if (!pictures.isEmpty()) picked = pictures.front().absoluteFilePath().toStdString();
  Log("phone: {} gave {}", camera ? "camera" : "gallery", picked.value_or("nothing"));
  // Answers come later, as a phone's picker does.
  QTimer::singleShot(0, context_.get(), [done = std::move(done), picked] {
    if (done) done(picked);
  });
}

void DesktopPhone::Vibrate(int milliseconds) { AppendLog(fmt::format("vibrate {} ms", milliseconds)); }

void DesktopPhone::LogAnalytics(const std::string& event,
                                const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string line = "analytics " + event;
  for (const auto& [name, value] : fields) line += fmt::format(" {}={}", name, value);
  AppendLog(line);
}

void DesktopPhone::SendToBackground() {
  if (!foreground_) return;
  // The flag changes before FocusChanged runs, so a handler sees the new state, and a second
  // report, such as hidden followed by suspended, returns above.
  foreground_ = false;
  FocusChanged(false);
}

void DesktopPhone::BringToForeground() {
  if (foreground_) return;
  foreground_ = true;
  FocusChanged(true);
}

void DesktopPhone::OpenLink(const std::string& link) {
  // The link is stored before LinkOpened runs, so launchLink_ already holds the new one while the
  // link is being handled.
  launchLink_ = link;
  LinkOpened(link);
}

void DesktopPhone::AppendLog(const std::string& line) {
  // Without a data folder there is nowhere to log, and the line is dropped.
  if (options_.dataFolder.empty()) return;
  QFile file(QString::fromStdString(options_.dataFolder + "/phone.log"));
  // An append-only log: a torn last line costs nothing.
  if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
    const QString stamp = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    file.write((stamp.toStdString() + " " + line + "\n").c_str());
  }
}

}  // namespace corvane
