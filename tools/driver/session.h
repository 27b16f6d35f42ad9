#pragma once

#include "driver/drive.h"
#include "driver/paced_ports.h"

#include <chrono>
#include <optional>
#include <string_view>
#include <utility>

namespace corvane::drive {

struct SessionPaths {
  std::string data;         // the app's data folder
  std::string serviceData;  // the local service's, "" when none runs
  std::string service;      // its base address, "" when none runs
};

/// The session over a real run of the app, windowed (drawn off screen) or headless.
class AppSession : public Session {
 public:
  AppSession(AppRuntime& app, std::ostream& out, SessionPaths paths, PacedHttp* http, PacedVideo* video);

  AppRuntime& App() override { return app_; }
  std::ostream& Out() override { return out_; }
  void Frames(int frames) override;
  std::vector<Target> Targets() override;
  void Tap(Vec2 at) override;
  void Press(Target target) override;
  void Drag(Vec2 from, Vec2 by) override;
  void Hover(Vec2 at) override;
  void Type(const std::string& text) override;
  void Shot(const std::string& path) override;
  std::string ServiceAddress() override { return paths_.service; }
  std::string DataFolder() override { return paths_.data; }
  std::string ServiceDataFolder() override { return paths_.serviceData; }
  std::vector<HttpExchange> TakeRequests() override;
  void SetNetwork(bool on) override;
  PacedHttp& Network() override;
  std::string Loading() override;
  void SetMeasuring(bool on) override;
  const std::vector<double>& StepMilliseconds() const override { return steps_; }
  double DrawMilliseconds(int frames) override;
  double DrawNowMilliseconds() override;

 private:
  /// Lays the window out and draws it once, so that what the last frames changed is on screen.
  void Settle();
  /// Lets the network and the players work, in real time, until the next frame has all it is due.
  void HoldForNextFrame();
  /// While a network session runs, holds each frame back until the wall clock has reached it.
  void KeepToWallClock();

  AppRuntime& app_;
  std::ostream& out_;
  SessionPaths paths_;
  PacedHttp* http_;
  PacedVideo* video_;
  bool measuring_ = false;
  std::vector<double> steps_;
  std::optional<std::chrono::steady_clock::time_point> pacedFrom_;
  long long pacedFrames_ = 0;
};

const Command* FindCommand(std::string_view name);
/// Every command's name and usage, for help.
std::vector<std::pair<std::string, std::string>> CommandUsages();

}  // namespace corvane::drive
