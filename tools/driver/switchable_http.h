#pragma once

#include "driver/drive.h"
#include "engine/ports/http.h"

#include <deque>
#include <memory>
#include <vector>

namespace corvane::drive {

/// Stands between the app and its HTTP port: notes every request for the script, and when the network
/// is "off" fails them as a phone without a connection would, in the order they were sent.
class SwitchableHttp : public HttpPort {
 public:
  explicit SwitchableHttp(std::shared_ptr<HttpPort> inner) : inner_(std::move(inner)) {}

  void SetOnline(bool online) { online_ = online; }
  bool Online() const { return online_; }
  std::vector<HttpExchange> TakeExchanges();

  void Send(HttpRequest request, Callback done) override;
  void Deliver() override;

 private:
  std::shared_ptr<HttpPort> inner_;
  bool online_ = true;
  std::shared_ptr<std::vector<HttpExchange>> exchanges_ = std::make_shared<std::vector<HttpExchange>>();
  std::deque<Callback> refused_;
};

}  // namespace corvane::drive
