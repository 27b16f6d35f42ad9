#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace corvane {

/// Hashes bytes (SHA-256) on a thread of its own, one job at a time in the order they were asked for,
/// so that a large bundle is not hashed inside a frame. The one who asked reads the digest once the job
/// is done; waiting for it is allowed at any time. Jobs still queued or under way when the worker goes
/// are dropped (a job under way stops at its next chunk); their digests stay empty.
class HashWorker {
 public:
  class Job {
   public:
    /// True once the digest is in (or the worker went without it); safe from any thread.
    bool Done() const { return done_.load(std::memory_order_acquire); }
    /// The SHA-256 as 64 lower-case hex digits, "" when the job was dropped. Only once Done().
    const std::string& Digest() const { return digest_; }

   private:
    friend class HashWorker;
    std::shared_ptr<const void> keep_;  // holds the bytes for as long as the job does
    std::string_view bytes_;
    std::string digest_;
    std::atomic<bool> done_{false};
  };

  HashWorker() = default;
  ~HashWorker();
  HashWorker(const HashWorker&) = delete;
  HashWorker& operator=(const HashWorker&) = delete;

  /// Queues the bytes, which `keep` holds alive and unchanged until the job is done.
  std::shared_ptr<const Job> Hash(std::string_view bytes, std::shared_ptr<const void> keep);
  /// Blocks until the job is done.
  void Wait(const Job& job);

 private:
  void Run();
  /// The hex digest of the bytes, or "" when the worker was told to stop while it hashed them.
  std::string Digest(std::string_view bytes) const;

  std::mutex mutex_;
  std::condition_variable wake_;  // a job was queued, or the worker is to stop
  std::condition_variable done_;  // a job is done
  std::deque<std::shared_ptr<Job>> queue_;
  std::atomic<bool> stop_{false};
  std::thread thread_;  // started with the first job
};

}  // namespace corvane
