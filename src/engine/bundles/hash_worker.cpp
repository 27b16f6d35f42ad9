#include "engine/bundles/hash_worker.h"

#include "engine/bundles/crypto.h"

#include <sodium.h>

#include <algorithm>
#include <array>

namespace corvane {

HashWorker::~HashWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_.store(true, std::memory_order_relaxed);
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  // What never ran is done without a digest, for anyone still holding it.
  for (auto& job : queue_) job->done_.store(true, std::memory_order_release);
}

std::shared_ptr<const HashWorker::Job> HashWorker::Hash(std::string_view bytes,
                                                        std::shared_ptr<const void> keep) {
  Sha256Hex({});  // readies the hashing library on this thread, before the worker uses it
  auto job = std::make_shared<Job>();
  job->keep_ = std::move(keep);
  job->bytes_ = bytes;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(job);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
  return job;
}

void HashWorker::Wait(const Job& job) {
  if (job.Done()) return;
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return job.Done(); });
}

void HashWorker::Run() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stop_.load(std::memory_order_relaxed) || !queue_.empty(); });
      if (stop_.load(std::memory_order_relaxed)) return;
      job = queue_.front();
    }
    // The digest is written before the job is marked done and taken off the queue; readers wait for
    // the mark, so they never see it half-written.
    job->digest_ = Digest(job->bytes_);
    {
      std::lock_guard lock(mutex_);
      queue_.pop_front();
      job->keep_.reset();
      job->done_.store(true, std::memory_order_release);
    }
    done_.notify_all();
  }
}

std::string HashWorker::Digest(std::string_view bytes) const {
  // In chunks, so that a worker told to stop does not first read the rest of a large bundle.
  constexpr std::size_t kChunk = 1 << 20;
  crypto_hash_sha256_state state;
  crypto_hash_sha256_init(&state);
  for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
    if (stop_.load(std::memory_order_relaxed)) return {};
    const std::size_t n = std::min(kChunk, bytes.size() - at);
    crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(bytes.data() + at), n);
  }
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256_final(&state, digest.data());
  return ToHex({reinterpret_cast<const char*>(digest.data()), digest.size()});
}

}  // namespace corvane
