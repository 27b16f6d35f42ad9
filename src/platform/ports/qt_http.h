#pragma once

#include "engine/ports/http.h"

#include <memory>
#include <string_view>

namespace corvane {

struct HttpSettings {
  /// Allows plain http to any host (a development service on another machine). Loopback hosts are
  /// always allowed.
  bool allowPlainHttp = false;
};

/// Whether the address may be fetched: https anywhere, http only on the loopback unless allowed.
bool HttpAddressAllowed(std::string_view url, const HttpSettings& settings);

/// HTTP over Qt's network access manager, on the thread that made it. Certificates are checked and
/// never ignored. Replies are queued as they complete and handed over by Deliver() in that order.
class QtHttp : public HttpPort {
 public:
  explicit QtHttp(HttpSettings settings = {});
  ~QtHttp() override;

  void Send(HttpRequest request, Callback done) override;
  void Deliver() override;
  /// Requests sent and not yet handed over.
  int Outstanding() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace corvane
