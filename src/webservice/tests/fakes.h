#pragma once

#include "engine/ports/http.h"
#include "engine/ports/storage.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace corvane::testing {

/// Records what is sent and replies only when told to, in the order the test chooses.
class FakeHttp : public HttpPort {
 public:
  struct Pending {
    HttpRequest request;
    Callback done;
  };
  void Send(HttpRequest request, Callback done) override {
    sent.push_back(request);
    pending.push_back({std::move(request), std::move(done)});
  }
  /// Completes the pending request at that index.
  void Reply(std::size_t index, int status, std::string body, std::string error = {}) {
    Pending p = std::move(pending.at(index));
    pending.erase(pending.begin() + static_cast<long>(index));
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    response.error = std::move(error);
    p.done(response);
  }
  std::vector<HttpRequest> sent;
  std::deque<Pending> pending;
};

/// 2026-03-05 12:34:56 UTC, an hour ahead locally.
class FixedClock : public WallClockPort {
 public:
  double utc = 1772714096;
  int offset = 3600;
  double NowUtc() const override { return utc; }
  int UtcOffsetSeconds(double) const override { return offset; }
  std::string TimeZoneName() const override { return "Europe/Berlin"; }
};

}  // namespace corvane::testing
