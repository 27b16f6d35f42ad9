#include "http_front.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace corvane::service {
namespace {

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int Milliseconds(double seconds) { return static_cast<int>(std::clamp(seconds * 1000, 0.0, 1e9)); }

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

/// A short reply written by the front itself, before a request reaches the routes; the connection is
/// closed after it.
void Refuse(int fd, int status, std::string_view reason, std::string_view error) {
  std::string body = "{\"error\":\"" + std::string(error) + "\"}";
  std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) +
                      "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body;
  // Best effort: a client that reads nothing gets nothing.
  (void)::send(fd, reply.data(), reply.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

struct Connection {
  int fd = -1;
  std::string peer;
  int peerPort = 0;
  std::string local;
  int localPort = 0;
  std::string buffer;       // bytes received and not yet handed over
  std::size_t scanned = 0;  // how far the end of the head has been looked for
  bool idle = true;         // no byte of the next request yet
  double since = 0;         // when it went idle, or when its request's first byte came
  bool continued = false;   // a "100 Continue" was sent for this request
  bool peerDone = false;    // the peer has sent all it will: answer what has come, then close
  int served = 0;
  // What a worker answers.
  std::string request;
  bool readsSocket = false;  // a chunked body: the worker reads its rest from the socket
};

/// One request for the routes: its bytes as the front gathered them (and, for a chunked body, the rest
/// from the socket), and the reply written to the socket, each within its deadline.
class RequestStream : public httplib::Stream {
 public:
  RequestStream(Connection& c, double readDeadline, double writeDeadline)
      : c_(c), readDeadline_(readDeadline), writeDeadline_(writeDeadline) {}

  bool is_readable() const override { return at_ < c_.request.size() || (c_.readsSocket && Wait(POLLIN)); }
  bool is_writable() const override { return Wait(POLLOUT); }

  ssize_t read(char* ptr, size_t size) override {
    if (at_ < c_.request.size()) {
      std::size_t n = std::min(size, c_.request.size() - at_);
      std::memcpy(ptr, c_.request.data() + at_, n);
      at_ += n;
      return static_cast<ssize_t>(n);
    }
    if (!c_.readsSocket) return 0;
    for (;;) {
      ssize_t n = ::recv(c_.fd, ptr, size, MSG_DONTWAIT);
      if (n >= 0) return n;
      if (errno == EINTR) continue;
      if ((errno != EAGAIN && errno != EWOULDBLOCK) || !Wait(POLLIN)) return -1;
    }
  }

  ssize_t write(const char* ptr, size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      ssize_t n = ::send(c_.fd, ptr + done, size - done, MSG_DONTWAIT | MSG_NOSIGNAL);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && Wait(POLLOUT)) continue;
      failed_ = true;
      return -1;
    }
    return static_cast<ssize_t>(size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = c_.peer;
    port = c_.peerPort;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = c_.local;
    port = c_.localPort;
  }
  socket_t socket() const override { return c_.fd; }
  bool Failed() const { return failed_; }

 private:
  bool Wait(short events) const {
    const double deadline = events == POLLIN ? readDeadline_ : writeDeadline_;
    for (;;) {
      const double left = deadline - Now();
      if (left <= 0) return false;
      pollfd p{c_.fd, events, 0};
      int n = ::poll(&p, 1, Milliseconds(left) + 1);
      if (n < 0 && errno == EINTR) continue;
      return n > 0 && (p.revents & (events | POLLHUP | POLLERR)) != 0 && (p.revents & POLLNVAL) == 0;
    }
  }

  Connection& c_;
  std::size_t at_ = 0;
  double readDeadline_, writeDeadline_;
  bool failed_ = false;
};

void Address(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = "";
  if (address.ss_family == AF_INET) {
    const auto& a = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
    port = ntohs(a.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& a = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &a.sin6_addr, text, sizeof text);
    port = ntohs(a.sin6_port);
  }
  ip = text;
}

}  // namespace

struct Front::Impl {
  Routes& routes;
  FrontLimits limits;
  int listener = -1;
  int wake = -1;
  std::atomic<bool> stopping = false;
  std::atomic<bool> running = false;
  /// Bytes received and not yet handed to a worker, over all connections.
  std::atomic<std::size_t> buffered = 0;

  std::mutex mutex;  // guards everything below
  std::condition_variable work;
  std::deque<Connection*> ready;  // whole requests, for the workers
  std::vector<Connection*> back;  // connections the workers have answered, kept alive
  std::map<std::string, std::size_t> perClient;
  std::size_t open = 0;
  bool workersStop = false;

  // The front thread's own: the connections gathering a request.
  std::vector<Connection*> gathering;

  Impl(Routes& r, FrontLimits l) : routes(r), limits(l) { wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC); }
  ~Impl() {
    if (listener >= 0) ::close(listener);
    if (wake >= 0) ::close(wake);
  }

  void Wake() {
    std::uint64_t one = 1;
    (void)!::write(wake, &one, sizeof one);
  }

  void Close(Connection* c) {
    buffered -= c->buffer.size();
    ::shutdown(c->fd, SHUT_RDWR);
    ::close(c->fd);
    std::lock_guard lock(mutex);
    if (--perClient[c->peer] == 0) perClient.erase(c->peer);
    --open;
    delete c;
  }

  /// Closes the connection that has waited longest for bytes among those that `match`; false when no
  /// connection waits.
  template <class Match>
  bool CloseOldest(Match match) {
    auto oldest = gathering.end();
    for (auto it = gathering.begin(); it != gathering.end(); ++it)
      if (match(**it) && (oldest == gathering.end() || (*it)->since < (*oldest)->since)) oldest = it;
    if (oldest == gathering.end()) return false;
    Connection* c = *oldest;
    gathering.erase(oldest);
    Close(c);
    return true;
  }

  void Accept() {
    for (;;) {
      sockaddr_storage address{};
      socklen_t length = sizeof address;
      int fd =
          ::accept4(listener, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        return;  // EAGAIN, or out of descriptors until some close
      }
      auto* c = new Connection;
      c->fd = fd;
      Address(address, c->peer, c->peerPort);
      sockaddr_storage local{};
      length = sizeof local;
      if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0)
        Address(local, c->local, c->localPort);
      int on = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      std::size_t mine, all;
      {
        std::lock_guard lock(mutex);
        mine = perClient[c->peer];
        all = open;
      }
      // Room is made by closing the client's own oldest waiting connection, else anyone's: a newcomer
      // always gets in while some connection only waits.
      bool room = true;
      if (mine >= limits.connectionsPerClient)
        room = CloseOldest([&](const Connection& other) { return other.peer == c->peer; });
      else if (all >= limits.connections)
        room = CloseOldest([](const Connection&) { return true; });
      if (!room) {
        Refuse(fd, 503, "Service Unavailable", "Too many connections");
        ::close(fd);
        delete c;
        continue;
      }
      {
        std::lock_guard lock(mutex);
        ++perClient[c->peer];
        ++open;
      }
      c->since = Now();
      gathering.push_back(c);
    }
  }

  enum class Gathered { More, Whole, Closed };

  /// Reads what has come; Closed when the peer is gone or the connection must close.
  Gathered Receive(Connection& c) {
    char chunk[16 * 1024];
    const std::size_t most = limits.maxHeadBytes + limits.maxBodyBytes + 4;
    while (c.buffer.size() < most) {
      ssize_t n = ::recv(c.fd, chunk, std::min(sizeof chunk, most - c.buffer.size()), MSG_DONTWAIT);
      if (n > 0) {
        c.buffer.append(chunk, static_cast<std::size_t>(n));
        buffered += static_cast<std::size_t>(n);
        if (buffered > limits.bufferedBytes) {
          Refuse(c.fd, 503, "Service Unavailable", "Too many requests at once");
          return Gathered::Closed;
        }
        continue;
      }
      if (n == 0) {
        // A client may send its request and close its side at once: the request is still answered.
        c.peerDone = true;
        Gathered g = Examine(c);
        return g == Gathered::Whole ? g : Gathered::Closed;
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      return Gathered::Closed;
    }
    return Examine(c);
  }

  /// Whether the buffer holds a whole request; if so it becomes the connection's request.
  Gathered Examine(Connection& c) {
    // Blank lines between requests are allowed.
    while (c.buffer.starts_with("\r\n")) {
      c.buffer.erase(0, 2);
      buffered -= 2;
    }
    if (c.buffer.empty()) return Gathered::More;
    if (c.idle) {
      c.idle = false;
      c.since = Now();
      c.scanned = 0;
      c.continued = false;
    }
    std::size_t end = c.buffer.find("\r\n\r\n", c.scanned > 3 ? c.scanned - 3 : 0);
    if (end == std::string::npos) {
      c.scanned = c.buffer.size();
      if (c.buffer.size() > limits.maxHeadBytes) {
        Refuse(c.fd, 431, "Request Header Fields Too Large", "The head of the request is too large");
        return Gathered::Closed;
      }
      return Gathered::More;
    }
    const std::size_t headEnd = end + 4;
    if (headEnd > limits.maxHeadBytes) {
      Refuse(c.fd, 431, "Request Header Fields Too Large", "The head of the request is too large");
      return Gathered::Closed;
    }
    std::string_view head(c.buffer.data(), headEnd);
    std::size_t length = 0;
    bool chunked = false, expects = false;
    std::size_t expectAt = std::string::npos, expectEnd = 0;
    for (std::size_t at = head.find("\r\n") + 2; at < end;) {
      std::size_t lineEnd = head.find("\r\n", at);
      std::string_view line = head.substr(at, lineEnd - at);
      std::size_t colon = line.find(':');
      if (colon != std::string_view::npos) {
        std::string_view name = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
        if (SameText(name, "Content-Length")) {
          if (value.empty() || value.size() > 12 ||
              !std::all_of(value.begin(), value.end(), [](char d) { return d >= '0' && d <= '9'; })) {
            Refuse(c.fd, 400, "Bad Request", "Bad Content-Length");
            return Gathered::Closed;
          }
          length = std::stoull(std::string(value));
        } else if (SameText(name, "Transfer-Encoding")) {
          chunked = true;
        } else if (SameText(name, "Expect") && SameText(value, "100-continue")) {
          expects = true;
          expectAt = at;
          expectEnd = lineEnd + 2;
        }
      }
      at = lineEnd + 2;
    }
    if (length > limits.maxBodyBytes) {
      Refuse(c.fd, 413, "Payload Too Large", "Body too large");
      return Gathered::Closed;
    }
    if (!chunked && c.buffer.size() < headEnd + length) {
      // A client that asks before it sends its body is told to go on, as the body is awaited here.
      if (expects && !c.continued) {
        constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
        (void)::send(c.fd, kContinue.data(), kContinue.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        c.continued = true;
      }
      return Gathered::More;
    }
    const std::size_t whole = chunked ? c.buffer.size() : headEnd + length;
    c.request = c.buffer.substr(0, whole);
    c.buffer.erase(0, whole);
    buffered -= whole;
    // The routes would answer the expectation again: it has been answered.
    if (expects && c.continued) c.request.erase(expectAt, expectEnd - expectAt);
    c.readsSocket = chunked;
    return Gathered::Whole;
  }

  void HandOver(Connection* c) {
    {
      std::lock_guard lock(mutex);
      ready.push_back(c);
    }
    work.notify_one();
  }

  /// Closes what has waited too long: an idle connection, a request that comes too slowly.
  void Sweep() {
    const double now = Now();
    std::erase_if(gathering, [&](Connection* c) {
      const double waited = now - c->since;
      bool late = c->idle
                      ? waited > limits.idleSeconds
                      : waited > limits.requestSeconds ||
                            (c->buffer.find("\r\n\r\n") == std::string::npos && waited > limits.headSeconds);
      if (!late) return false;
      if (!c->idle) Refuse(c->fd, 408, "Request Timeout", "The request came too slowly");
      Close(c);
      return true;
    });
  }

  void Loop() {
    std::vector<pollfd> fds;
    while (!stopping) {
      fds.clear();
      fds.push_back({wake, POLLIN, 0});
      fds.push_back({listener, POLLIN, 0});
      for (Connection* c : gathering) fds.push_back({c->fd, POLLIN, 0});
      int n = ::poll(fds.data(), fds.size(), 200);
      if (n < 0 && errno != EINTR) break;
      if (stopping) break;
      // Which connections had bytes, before the list changes.
      std::vector<Connection*> readable;
      for (std::size_t i = 2; i < fds.size(); ++i)
        if (fds[i].revents) readable.push_back(gathering[i - 2]);
      if (fds[0].revents) {
        std::uint64_t count;
        (void)!::read(wake, &count, sizeof count);
      }
      std::vector<Connection*> returned;
      {
        std::lock_guard lock(mutex);
        returned.swap(back);
      }
      for (Connection* c : returned) {
        gathering.push_back(c);
        // A pipelined request may already be here.
        if (!c->buffer.empty()) readable.push_back(c);
      }
      for (Connection* c : readable) {
        auto it = std::find(gathering.begin(), gathering.end(), c);
        if (it == gathering.end()) continue;  // closed to make room
        Gathered g = Receive(*c);
        if (g == Gathered::More) continue;
        gathering.erase(it);
        if (g == Gathered::Whole)
          HandOver(c);
        else
          Close(c);
      }
      if (fds[1].revents) Accept();
      Sweep();
    }
  }

  void Worker() {
    for (;;) {
      Connection* c;
      {
        std::unique_lock lock(mutex);
        work.wait(lock, [&] { return !ready.empty() || workersStop; });
        if (ready.empty()) return;
        c = ready.front();
        ready.pop_front();
      }
      const double now = Now();
      RequestStream stream(*c, c->since + limits.requestSeconds, now + limits.replySeconds);
      const bool closeAfter =
          stopping || c->readsSocket || c->peerDone || ++c->served >= limits.requestsPerConnection;
      bool clientCloses = false;
      bool answered = false;
      try {
        answered = routes.Answer(stream, closeAfter, clientCloses);
      } catch (...) {
        answered = false;
      }
      c->request.clear();
      if (!answered || stream.Failed() || closeAfter || clientCloses || stopping) {
        Close(c);
        continue;
      }
      c->idle = true;
      c->since = Now();
      {
        std::lock_guard lock(mutex);
        back.push_back(c);
      }
      Wake();
    }
  }
};

Front::Front(Routes& routes, FrontLimits limits) : impl_(std::make_unique<Impl>(routes, limits)) {}

Front::~Front() { Stop(); }

bool Front::Bind(const std::string& host, int port) {
  if (impl_->listener >= 0) return false;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.empty() ? nullptr : host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
    return false;
  for (addrinfo* a = found; a; a = a->ai_next) {
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 128) == 0) {
      impl_->listener = fd;
      break;
    }
    ::close(fd);
  }
  ::freeaddrinfo(found);
  return impl_->listener >= 0;
}

int Front::BindAnyPort(const std::string& host) {
  if (!Bind(host, 0)) return -1;
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(impl_->listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
  std::string ip;
  int port = 0;
  Address(address, ip, port);
  return port;
}

bool Front::Run() {
  Impl& i = *impl_;
  if (i.listener < 0 || i.wake < 0) return false;
  i.running = true;
  std::vector<std::thread> workers;
  for (int n = 0; n < std::max(1, i.limits.workers); ++n) workers.emplace_back([&i] { i.Worker(); });
  i.Loop();
  // Stopping: no new connection; those being answered finish, the rest close.
  ::close(i.listener);
  i.listener = -1;
  {
    std::lock_guard lock(i.mutex);
    i.workersStop = true;
  }
  i.work.notify_all();
  for (std::thread& t : workers) t.join();
  for (Connection* c : i.gathering) i.Close(c);
  i.gathering.clear();
  for (Connection* c : i.back) i.Close(c);
  i.back.clear();
  i.running = false;
  return true;
}

void Front::Stop() {
  impl_->stopping = true;
  impl_->Wake();
}

bool Front::Running() const { return impl_->running; }

}  // namespace corvane::service
