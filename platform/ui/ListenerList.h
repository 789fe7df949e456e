#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

// Run-time callbacks of a widget event. A listener removed while the list is being
// invoked is not called afterwards; one added meanwhile waits for the next invocation.
template <class... Args>
class ListenerList {
 public:
  ListenerId Add(std::function<void(Args...)> fn) {
    ListenerId id = nextId_++;
    entries_.push_back({id, std::move(fn)});
    return id;
  }

  bool Remove(ListenerId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->first == id) {
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }

  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

  void Invoke(Args... args) const {
    std::vector<ListenerId> ids;
    ids.reserve(entries_.size());
    for (const auto& e : entries_) ids.push_back(e.first);
    for (ListenerId id : ids) {
      std::function<void(Args...)> fn;
      for (const auto& e : entries_) {
        if (e.first == id) fn = e.second;
      }
      if (fn) fn(args...);
    }
  }

 private:
  std::vector<std::pair<ListenerId, std::function<void(Args...)>>> entries_;
  ListenerId nextId_ = 1;
};

}  // namespace engine
