#include "platform/ads/AdEventQueue.h"

#include <utility>

namespace engine {

void AdEventQueue::Post(std::function<void()> event) {
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(event));
}

void AdEventQueue::Deliver() {
  std::vector<std::function<void()>> now;
  {
    std::lock_guard lock(mutex_);
    now.swap(events_);
  }
  // Events posted by these handlers wait for the next frame.
  for (auto& event : now) event();
}

size_t AdEventQueue::pending() const {
  std::lock_guard lock(mutex_);
  return events_.size();
}

}  // namespace engine
