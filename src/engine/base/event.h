#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace corvane {

/// A list of subscribers. Each subscription may name an owner; it is skipped and dropped once the owner
/// is gone, so a handler never runs on a destroyed object. The list is a plain value: it can be saved
/// and given back, which is how a covered screen keeps the subscribers of its events.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  struct Subscriber {
    int id = 0;
    std::weak_ptr<const void> owner;
    bool owned = false;
    Handler handler;
  };
  using SubscriberList = std::vector<Subscriber>;

  /// Adds a handler that lives as long as the event. Returns an id for Unsubscribe.
  int Subscribe(Handler handler) { return Add({NextId(), {}, false, std::move(handler)}); }

  /// Adds a handler that dies with its owner.
  template <class Owner>
  int Subscribe(const std::shared_ptr<Owner>& owner, Handler handler) {
    return Add({NextId(), std::static_pointer_cast<const void>(owner), true, std::move(handler)});
  }

  void Unsubscribe(int id) {
    std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
  }
  void Clear() { subscribers_.clear(); }
  bool HasSubscribers() const { return !subscribers_.empty(); }

  const SubscriberList& Subscribers() const { return subscribers_; }
  void SetSubscribers(SubscriberList list) { subscribers_ = std::move(list); }

  /// Calls every live subscriber in order. A handler may subscribe or unsubscribe while it runs;
  /// those changes apply from the next call.
  void operator()(Args... args) {
    SubscriberList snapshot = subscribers_;
    for (const Subscriber& s : snapshot) {
      if (s.owned && s.owner.expired()) {
        Unsubscribe(s.id);
        continue;
      }
      s.handler(args...);
    }
  }

 private:
  static int NextId() {
    static int next = 0;
    return ++next;
  }
  int Add(Subscriber s) {
    subscribers_.push_back(std::move(s));
    return subscribers_.back().id;
  }

  SubscriberList subscribers_;
};

}  // namespace corvane
