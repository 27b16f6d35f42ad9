#pragma once

#include "engine/ports/phone.h"

#include <QObject>

#include <memory>
#include <optional>
#include <string>

namespace corvane {

struct DesktopPhoneOptions {
  /// The link given on the command line, as a phone would open the app with it.
  std::string launchLink;
  std::string version = "2.5";  // two parts: the start-up compares versions as decimal numbers
  /// The data folder: shared pictures go to "shared/", pictures are picked from "pictures/", and
  /// vibrations and analytics are appended to "phone.log".
  std::string dataFolder;
};

/// The phone's services on a desktop: links open in the browser, the share sheet writes into a folder,
/// pictures are picked from a folder, notifications are kept in a list and printed.
class DesktopPhone : public PhonePort {
 public:
  explicit DesktopPhone(DesktopPhoneOptions options);
  ~DesktopPhone() override;

  void OpenAddress(const std::string& url) override;
  void SetClipboard(const std::string& text) override;
  std::string Clipboard() const override;
  std::string LaunchLink() const override { return launchLink_; }
  void Quit() override;
  std::string VersionText() const override { return options_.version; }
  std::string PlatformName() const override;
  void SetNeverSleep(bool never) override;
  bool NetworkReachable() const override;
  void ScheduleNotification(const LocalNotification& notification) override;
  void CancelAllNotifications() override;
  std::vector<LocalNotification> PendingNotifications() const override { return notifications_; }
  void Share(const ShareRequest& request) override;
  void PickPicture(bool camera, std::function<void(std::optional<std::string>)> done) override;
  void Vibrate(int milliseconds) override;
  void LogAnalytics(const std::string& event,
                    const std::vector<std::pair<std::string, std::string>>& fields) override;

  /// What the desktop cannot tell on its own, for the development tools: reachability (none: ask the
  /// system), going to the background, and a link that reopens the app.
  void SetReachable(std::optional<bool> reachable) { reachable_ = reachable; }
  void SendToBackground();
  void BringToForeground();
  void OpenLink(const std::string& link);

  /// Whether an address may be handed to the system: web, mail and phone links only.
  static bool MayOpen(const std::string& url);
  /// Every address the app asked to open, in order, whether or not the system was there to take it.
  const std::vector<std::string>& OpenedAddresses() const { return opened_; }
  /// Whether addresses go on to the system's apps; tools that only look at them keep them.
  void SetOpensInSystem(bool opens) { opensInSystem_ = opens; }

 private:
  void AppendLog(const std::string& line);

  DesktopPhoneOptions options_;
  std::string launchLink_;
  std::string clipboardFallback_;
  bool neverSleep_ = false;
  bool foreground_ = true;
  std::optional<bool> reachable_;
  std::vector<LocalNotification> notifications_;
  std::vector<std::string> opened_;
  bool opensInSystem_ = true;
  std::unique_ptr<QObject> context_;  // ends the callbacks that are still queued when the phone goes
};

}  // namespace corvane
