#pragma once

// Forms of the phone's ports that keep everything in memory, for tests and headless runs. Tests drive
// them (answer a request, fail a disk, send the app to the background) and read what the app did.

#include "engine/ports/http.h"
#include "engine/ports/phone.h"
#include "engine/ports/storage.h"
#include "engine/ports/video.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// Answers requests from a table. A route matches on the method and the address, or on an address
/// prefix when its pattern ends in '*'; the newest matching route wins; no match answers 404. Replies
/// wait for Deliver(), like those of the network.
class FakeHttp : public HttpPort {
 public:
  using Responder = std::function<HttpResponse(const HttpRequest&)>;

  void Answer(std::string method, std::string urlPattern, HttpResponse response);
  void Answer(std::string method, std::string urlPattern, Responder responder);
  void Answer(std::string method, std::string urlPattern, int status, std::string body = {});
  void ClearAnswers() { routes_.clear(); }

  /// Offline: every request fails with status 0, as with no network.
  void SetOnline(bool online) { online_ = online; }
  bool Online() const { return online_; }
  /// While held, replies stay pending; Deliver() hands over nothing.
  void SetHeld(bool held) { held_ = held; }

  void Send(HttpRequest request, Callback done) override;
  void Deliver() override;

  /// Every request since the start or the last TakeRequests().
  const std::vector<HttpRequest>& Requests() const { return requests_; }
  std::vector<HttpRequest> TakeRequests();
  int PendingCount() const { return static_cast<int>(pending_.size()); }

 private:
  struct Route {
    std::string method, pattern;
    Responder responder;
  };
  struct Pending {
    HttpResponse response;
    Callback done;
  };
  std::vector<Route> routes_;
  std::vector<HttpRequest> requests_;
  std::deque<Pending> pending_;
  bool online_ = true;
  bool held_ = false;
};

/// Files in memory, with the same path rules as the device's data folder. SetFull() makes writes fail
/// as a full disk does, leaving the old contents whole.
class MemoryFiles : public FilePort {
 public:
  std::optional<std::string> Read(std::string_view path) const override;
  bool Write(std::string_view path, std::string_view bytes) override;
  bool Exists(std::string_view path) const override;
  bool Remove(std::string_view path) override;
  bool Rename(std::string_view from, std::string_view to) override;
  std::vector<std::string> List(std::string_view folder) const override;
  std::string AbsolutePath(std::string_view path) const override;

  void SetFull(bool full) { full_ = full; }
  void Clear() { files_.clear(); }
  int WriteCount() const { return writes_; }
  const std::map<std::string, std::string, std::less<>>& Files() const { return files_; }

 private:
  std::map<std::string, std::string, std::less<>> files_;
  bool full_ = false;
  int writes_ = 0;
};

class MemorySecrets : public SecretPort {
 public:
  std::optional<std::string> Get(std::string_view key) const override;
  void Set(std::string_view key, std::string_view value) override;
  void Remove(std::string_view key) override;
  void Clear() override { secrets_.clear(); }
  const std::map<std::string, std::string, std::less<>>& All() const { return secrets_; }

 private:
  std::map<std::string, std::string, std::less<>> secrets_;
};

/// A wall clock that stands still until told: 2026-01-05 09:00 UTC at first.
class FakeWallClock : public WallClockPort {
 public:
  static constexpr double kDefaultNow = 1767603600;

  double NowUtc() const override { return now_; }
  int UtcOffsetSeconds(double utc) const override { return utc >= changeAt_ ? offsetAfter_ : offset_; }
  std::string TimeZoneName() const override { return zone_; }

  void SetNow(double utc) { now_ = utc; }
  void Advance(double seconds) { now_ += seconds; }
  void SetZone(std::string name, int offsetSeconds) {
    zone_ = std::move(name);
    offset_ = offsetAfter_ = offsetSeconds;
    changeAt_ = kNever;
  }
  /// From that moment on, the zone's offset is another (summer time begins or ends).
  void SetOffsetChange(double atUtc, int offsetAfter) {
    changeAt_ = atUtc;
    offsetAfter_ = offsetAfter;
  }

 private:
  static constexpr double kNever = 1e300;
  double now_ = kDefaultNow;
  int offset_ = 0;
  int offsetAfter_ = 0;
  double changeAt_ = kNever;
  std::string zone_ = "UTC";
};

/// A phone that records what the app asked of it and lets a test play the user and the system.
class FakePhone : public PhonePort {
 public:
  void OpenAddress(const std::string& url) override { openedAddresses.push_back(url); }
  void SetClipboard(const std::string& text) override { clipboard = text; }
  std::string Clipboard() const override { return clipboard; }
  std::string LaunchLink() const override { return launchLink; }
  void Quit() override { quitRequested = true; }
  std::string VersionText() const override { return version; }
  std::string PlatformName() const override { return platform; }
  void SetNeverSleep(bool never) override { neverSleep = never; }
  bool NetworkReachable() const override { return reachable; }
  void ScheduleNotification(const LocalNotification& notification) override;
  void CancelAllNotifications() override { notifications.clear(); }
  std::vector<LocalNotification> PendingNotifications() const override { return notifications; }
  void Share(const ShareRequest& request) override { shares.push_back(request); }
  void PickPicture(bool camera, std::function<void(std::optional<std::string>)> done) override;
  void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
  void LogAnalytics(const std::string& event,
                    const std::vector<std::pair<std::string, std::string>>& fields) override {
    analytics.push_back({event, fields});
  }

  /// The system's side.
  void GoToBackground() { FocusChanged(false); }
  void ComeToForeground() { FocusChanged(true); }
  /// The app is opened again through a link while it runs.
  void OpenLink(const std::string& link);
  /// Answers the oldest picture request: a path, or nothing (the user cancelled). False if none waits.
  bool AnswerPicture(std::optional<std::string> path);

  struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> fields;
  };
  struct PictureRequest {
    bool camera;
    std::function<void(std::optional<std::string>)> done;
  };

  std::vector<std::string> openedAddresses;
  std::string clipboard;
  std::string launchLink;
  bool quitRequested = false;
  std::string version = "2.5.0";
  std::string platform = "Android";
  bool neverSleep = false;
  bool reachable = true;
  std::vector<LocalNotification> notifications;
  std::vector<ShareRequest> shares;
  std::deque<PictureRequest> pictureRequests;
  std::vector<int> vibrations;
  std::vector<AnalyticsEvent> analytics;
};

/// Video that plays nothing: tests say when the background is ready, when a video's description
/// arrives, how far it has played and when it ends.
class FakeVideo : public VideoPort {
 public:
  void PlayBackground(const std::string& address, bool loop) override;
  void StopBackground() override { background.clear(); }
  void Open(const std::string& address) override;
  void Resume() override { playing_ = !open.empty(); }
  void Pause() override { playing_ = false; }
  void Stop() override;
  bool IsOpen() const override { return !open.empty(); }
  bool IsPlaying() const override { return playing_; }
  double Position() const override { return position; }
  double Length() const override { return loaded_ ? length : 0; }
  int PictureWidth() const override { return loaded_ ? width : 0; }
  int PictureHeight() const override { return loaded_ ? height : 0; }
  void SetVolume(float v) override { volume_ = v; }
  float Volume() const override { return volume_; }

  /// The background video shows its first picture.
  void MakeBackgroundReady();
  /// The open video's description arrives with this length and picture size.
  void Load(double seconds, int pictureWidth = 1280, int pictureHeight = 720);
  /// The open video plays to its end.
  void Finish();
  /// The open video cannot be played.
  void Fail(const std::string& why = "cannot play");

  std::string background;
  bool backgroundLoops = false;
  std::string open;
  std::vector<std::string> opened;
  double position = 0, length = 0;
  int width = 0, height = 0;

 private:
  bool playing_ = false, loaded_ = false;
  float volume_ = 1;
};

}  // namespace corvane
