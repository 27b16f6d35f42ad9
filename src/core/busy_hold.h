#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace corvane {

/// One request's claim on the busy indicator. It lets go at `Release` or when its last copy goes, so a
/// screen that closes while its request is out cannot leave the indicator up. Copies share the one claim,
/// since a reply handler that carries it may be copied.
class BusyHold {
 public:
  BusyHold() = default;
  explicit BusyHold(std::function<void()> letGo) : claim_(std::make_shared<Claim>(std::move(letGo))) {}

  /// Lets go now; later calls, on this hold or its copies, do nothing.
  void Release() {
    if (claim_) claim_->LetGo();
    claim_.reset();
  }

 private:
  struct Claim {
    explicit Claim(std::function<void()> f) : letGo(std::move(f)) {}
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;
    ~Claim() { LetGo(); }
    void LetGo() {
      if (auto f = std::exchange(letGo, nullptr)) f();
    }
    std::function<void()> letGo;
  };
  std::shared_ptr<Claim> claim_;
};

/// Whether the busy indicator shows: switched on, or held by any request. Switching it off hides it at
/// once whatever holds it, and the holds taken before that let go of nothing.
class BusyState : public std::enable_shared_from_this<BusyState> {
 public:
  /// `shownChanged` hears each change of what shows.
  explicit BusyState(std::function<void(bool shown)> shownChanged = {})
      : shownChanged_(std::move(shownChanged)) {}

  void Show() { Set(true, holds_); }
  void Hide() {
    ++generation_;
    Set(false, 0);
  }
  BusyHold Hold() {
    Set(on_, holds_ + 1);
    return BusyHold([state = weak_from_this(), generation = generation_] {
      if (auto self = state.lock(); self && self->generation_ == generation)
        self->Set(self->on_, self->holds_ - 1);
    });
  }
  bool Shown() const { return on_ || holds_ > 0; }

 private:
  void Set(bool on, int holds) {
    const bool was = Shown();
    on_ = on;
    holds_ = holds;
    if (Shown() != was && shownChanged_) shownChanged_(Shown());
  }
  std::function<void(bool)> shownChanged_;
  bool on_ = false;
  int holds_ = 0;
  int generation_ = 0;
};

}  // namespace corvane
