/*
 * Forwards UDP datagrams between a client and a host on the loopback, each held for a fixed delay.
 * The client talks to the front socket and the host to the back one, so the host's answers arrive
 * apart from the client's packets. One thread does all receiving and sending through a single
 * queue, and the destructor joins it before closing the sockets.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <thread>
#include <vector>

namespace corvane::testing {

/// A UDP relay on the loopback for tests of two phones: it stands between the joining phone and the
/// host and holds every packet back for a while, each way.
class DelayingRelay {
 public:
  using Clock = std::chrono::steady_clock;

  DelayingRelay(int hostPort, double seconds)
      : delay_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds))) {
    front_ = Bound();
    back_ = Bound();
    host_ = Address(hostPort);
    // Started last, because Run uses the sockets and the host address at once.
    thread_ = std::thread([this] { Run(); });
  }
  ~DelayingRelay() {
    stop_ = true;
    thread_.join();
    close(front_);
    close(back_);
  }
  int Port() const {
    sockaddr_in a{};
    socklen_t n = sizeof a;
    getsockname(front_, reinterpret_cast<sockaddr*>(&a), &n);
    return ntohs(a.sin_port);
  }

 private:
  struct Held {
    Clock::time_point at;
    bool toHost;
    std::vector<char> bytes;
  };
  static sockaddr_in Address(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
  }
  static int Bound() {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a = Address(0);
    // Port 0 lets the system pick a free port, which Port() reads back for the front socket.
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    return s;
  }
  void Run() {
    char buffer[4096];
    while (!stop_) {
      pollfd fds[2] = {{front_, POLLIN, 0}, {back_, POLLIN, 0}};
      // The one millisecond timeout lets the loop notice stop_ and due packets even when nothing
      // arrives.
      poll(fds, 2, 1);
      if (fds[0].revents & POLLIN) {
        socklen_t n = sizeof client_;
        const ssize_t got =
            recvfrom(front_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&client_), &n);
        if (got > 0) held_.push_back({Clock::now() + delay_, true, {buffer, buffer + got}});
      }
      if (fds[1].revents & POLLIN) {
        const ssize_t got = recv(back_, buffer, sizeof buffer, 0);
        if (got > 0) held_.push_back({Clock::now() + delay_, false, {buffer, buffer + got}});
      }
      // The delay is the same both ways, so the queue stays in due order and checking its front is
      // enough. With 0.05 seconds, a packet read at 1.000 s leaves at 1.050 s or slightly later.
      while (!held_.empty() && held_.front().at <= Clock::now()) {
        const Held& h = held_.front();
        const sockaddr_in& to = h.toHost ? host_ : client_;
        sendto(h.toHost ? back_ : front_, h.bytes.data(), h.bytes.size(), 0,
               reinterpret_cast<const sockaddr*>(&to), sizeof to);
        held_.pop_front();
      }
    }
  }
  Clock::duration delay_;
  int front_ = -1, back_ = -1;
  sockaddr_in host_{}, client_{};
  std::deque<Held> held_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
}  // namespace corvane::testing
