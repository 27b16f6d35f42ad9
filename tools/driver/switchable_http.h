#pragma once

#include "driver/drive.h"
#include "engine/ports/http.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace corvane::drive {

/// Stands between the app and its HTTP port: notes every request for the script, and when the network
/// is "off" fails them as a phone without a connection would, in the order they were sent. A script
/// can also answer a request in the service's place, or keep replies back to bring about a race.
/// A path matches a request whose address, without its query, ends in it.
class SwitchableHttp : public HttpPort {
 public:
  explicit SwitchableHttp(std::shared_ptr<HttpPort> inner) : inner_(std::move(inner)) {}

  void SetOnline(bool online) { online_ = online; }
  bool Online() const { return online_; }
  std::vector<HttpExchange> TakeExchanges();
  /// The next request to the path gets this reply, and the service never sees it.
  void AnswerNext(std::string path, HttpResponse response);
  /// Replies to requests to the path wait until the path is let go; then they come in the order
  /// in which they arrived.
  void Hold(std::string path);
  /// Lets the held replies of the path go; false when the path was not held.
  bool Release(const std::string& path);
  /// How many replies to the path have come and are being kept back.
  int HeldReplies(const std::string& path) const;

  void Send(HttpRequest request, Callback done) override;
  void Deliver() override;

 private:
  std::shared_ptr<HttpPort> inner_;
  bool online_ = true;
  std::shared_ptr<std::vector<HttpExchange>> exchanges_ = std::make_shared<std::vector<HttpExchange>>();
  std::deque<Callback> refused_;
  struct Scripted {
    std::string path;
    HttpResponse response;
  };
  std::deque<Scripted> answers_;
  struct Ready {
    HttpResponse response;
    Callback done;
  };
  std::deque<Ready> ready_;  // answered by the script or let go, handed over at the next delivery
  struct Held {
    std::string path;
    std::shared_ptr<std::deque<Ready>> replies = std::make_shared<std::deque<Ready>>();
  };
  std::vector<Held> held_;
};

}  // namespace corvane::drive
