#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// One event of an ad network: handlers run in the order they subscribed, on the frame
// thread (the networks post their events there; see AdEventQueue).
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
  void Raise(const Args&... args) const {
    // A handler may subscribe more; those hear the next raise.
    auto now = handlers_;
    for (const Handler& h : now) h(args...);
  }
  size_t size() const { return handlers_.size(); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
