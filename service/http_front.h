#pragma once

#include <httplib.h>

#include <cstddef>
#include <memory>
#include <string>

namespace corvane::service {

/// The routes of an HTTP server, answered one whole request at a time from any stream.
class Routes : public httplib::Server {
 public:
  /// Reads one request from the stream and writes its reply; false when the stream failed.
  bool Answer(httplib::Stream& stream, bool closeAfter, bool& clientCloses) {
    return process_request(stream, closeAfter, clientCloses, nullptr);
  }
};

struct FrontLimits {
  /// Threads that answer requests. Requests only reach them whole, so few are needed.
  int workers = 8;
  /// Connections kept open at once by one address, and by all. Past either, the oldest connection that
  /// is waiting for bytes is closed to make room; one that a worker is answering is never closed.
  std::size_t connectionsPerClient = 64;
  std::size_t connections = 512;
  /// From a request's first byte: until its head has come, and until all of it has.
  double headSeconds = 10;
  double requestSeconds = 30;
  /// A kept-alive connection with no request.
  double idleSeconds = 5;
  /// Writing one reply.
  double replySeconds = 60;
  std::size_t maxHeadBytes = 64 * 1024;
  /// Bytes of requests still coming, over all connections; past it, the connection that brings more is
  /// closed.
  std::size_t bufferedBytes = 128 * 1024 * 1024;
  std::size_t maxBodyBytes = 8 * 1024 * 1024;
  /// Requests on one connection before it is closed.
  int requestsPerConnection = 100;
};

/// Puts Routes on the network so that slow and idle clients cost no worker. One thread takes every
/// connection's bytes as they come and hands a request to a worker only once it has arrived whole;
/// a request that comes too slowly, or a connection idle for too long, is closed, and one address can
/// hold only so many connections.
class Front {
 public:
  Front(Routes& routes, FrontLimits limits);
  ~Front();
  Front(const Front&) = delete;
  Front& operator=(const Front&) = delete;

  /// Binds to the host and port; false when that fails.
  bool Bind(const std::string& host, int port);
  /// Binds to a free port of the host and returns it, or -1.
  int BindAnyPort(const std::string& host);
  /// Serves until Stop(); false when nothing is bound.
  bool Run();
  void Stop();
  bool Running() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace corvane::service
