#pragma once

#include <functional>
#include <map>
#include <string>

namespace corvane {

struct HttpRequest {
  std::string method = "GET";  // GET, POST, HEAD, PUT, DELETE
  std::string url;
  std::map<std::string, std::string> headers;
  std::string body;
  double timeoutSeconds = 0;  // 0: none
  /// When set (an absolute path), a reply's body is written to this file as it arrives and not kept in
  /// the response; a port that cannot stream (a test's) may still hand the body over in memory.
  std::string bodyFile;
};

struct HttpResponse {
  int status = 0;    // 0 when no reply came (no network, refused, timed out, bad certificate)
  std::string body;  // bytes as they came
  std::map<std::string, std::string> headers;  // names in lower case
  std::string error;                           // why no reply came
  bool Ok() const { return status == 200; }
};

/// Sends HTTP requests. Replies are handed over on the main thread, during a frame, in the order in
/// which they complete. Certificates are checked; plain http is refused unless the address is on the
/// loopback or the port allows it.
class HttpPort {
 public:
  /// The handler may take the reply's body: a download is handed over once, not copied.
  using Callback = std::function<void(HttpResponse&)>;
  virtual ~HttpPort() = default;
  virtual void Send(HttpRequest request, Callback done) = 0;
  /// Hands over the replies that have completed; the engine's owner calls it once a frame.
  virtual void Deliver() {}
};

}  // namespace corvane
