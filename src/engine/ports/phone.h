#pragma once

#include "engine/base/event.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

struct LocalNotification {
  int id = 0;
  std::string title;
  std::string body;
  double fireAtUtc = 0;
  double repeatSeconds = 0;  // 0: once
  bool repeatMonthly = false;
  std::string channel = "corvane";
};

/// What goes to the share sheet: a picture file, the subject and text of the message, and the app that
/// should take it (the sheet offers the others when that one is missing).
struct ShareRequest {
  std::string imagePath;
  std::string subject;
  std::string text;
  std::string targetApp;
};

/// What the phone offers beyond sensors and drawing. Each has a desktop form and a form that tests read.
class PhonePort {
 public:
  virtual ~PhonePort() = default;

  virtual void OpenAddress(const std::string& url) = 0;
  virtual void SetClipboard(const std::string& text) = 0;
  virtual std::string Clipboard() const = 0;
  /// The link the app was opened with ("" for none) and the one it was resumed with.
  virtual std::string LaunchLink() const = 0;
  Event<const std::string&> LinkOpened;
  /// Going to the background (false) and coming back (true).
  Event<bool> FocusChanged;
  virtual void Quit() = 0;
  virtual std::string VersionText() const = 0;
  virtual std::string PlatformName() const = 0;  // "Android", "iOS" or the desktop's
  virtual void SetNeverSleep(bool never) = 0;
  /// Platform reachability: whether any network is up (not whether the service answers).
  virtual bool NetworkReachable() const = 0;

  virtual void ScheduleNotification(const LocalNotification& notification) = 0;
  virtual void CancelAllNotifications() = 0;
  virtual std::vector<LocalNotification> PendingNotifications() const = 0;

  /// The share sheet.
  virtual void Share(const ShareRequest& request) = 0;
  /// Asks for a picture from the camera or the gallery; the callback gets a file path or nothing.
  virtual void PickPicture(bool camera, std::function<void(std::optional<std::string>)> done) = 0;
  virtual void Vibrate(int milliseconds) = 0;
  /// Analytics: an event name with text fields, kept in a local log.
  virtual void LogAnalytics(const std::string& event,
                            const std::vector<std::pair<std::string, std::string>>& fields) = 0;
};

}  // namespace corvane
