#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Where a network's events wait for the frame thread. Posting is safe from any thread;
// Deliver runs what was posted before it began, in order, on the caller's (frame) thread.
class AdEventQueue {
 public:
  void Post(std::function<void()> event);
  void Deliver();
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> events_;
};

}  // namespace engine
