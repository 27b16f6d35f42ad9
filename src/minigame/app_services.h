#pragma once

#include "minigame/services.h"

#include <memory>

namespace corvane {

class Engine;

/// The run services of the real app: the app state, the web-service client's exercise post, the
/// navigator, the message dialog and busy indicator, and the wall clock. Each is looked up when used,
/// so the services may start in any order.
class AppRunServices : public RunServices {
 public:
  explicit AppRunServices(Engine& engine) : engine_(engine) {}

  GameState& Run() override;
  bool IsOnline() const override;
  std::string AccessToken() const override;
  std::string UserId() const override;
  std::string LocalDateTime() const override;
  void PostExercise(std::string body, std::function<void(const ServiceReply&)> done) override;
  void ShowMessage(const std::string& title, const std::string& text, std::function<void()> closed) override;
  BusyHold HoldBusy() override;
  void HideBusy() override;
  void LoadScene(const std::string& scene, std::any argument) override;
  int StreakMessageFlag() const override;
  void SetStreakMessageFlag(int value) override;

 protected:
  Engine& AppEngine() const { return engine_; }

 private:
  Engine& engine_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

/// Registers the framework's long-lived services with the engine: the run services, the offline
/// queue (on the data folder) and the exercise post.
void InstallMiniGameServices(Engine& engine, std::shared_ptr<RunServices> services = {});

}  // namespace corvane
