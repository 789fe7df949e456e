#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

// Entries in the order they joined, each with a flag (for the engine's hook lists: on
// while the behaviour may run, enabled on an active object). A frame scans the flags and
// touches only what is flagged: a mission scene holds thousands of behaviours asleep in
// levels not played. An entry that leaves leaves a gap at its slot, so leaving costs the
// same however long the list; gaps are closed once they are a quarter of the list, by
// the owner, between walks, so a walk by index never sees the list move.
template <class T>
class SlotList {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // The entry's slot, which it keeps to be flagged or removed.
  uint32_t Add(T* entry) {
    list_.push_back(entry);
    live_.push_back(0);
    return static_cast<uint32_t>(list_.size() - 1);
  }
  void SetLive(uint32_t slot, bool live) { live_[slot] = live ? 1 : 0; }
  void Remove(uint32_t slot) {
    list_[slot] = nullptr;
    live_[slot] = 0;
    ++gaps_;
  }

  size_t size() const { return list_.size(); }
  // The first flagged slot in [from, end), or end.
  size_t NextLive(size_t from, size_t end) const {
    if (from >= end) return end;
    const void* hit = std::memchr(live_.data() + from, 1, end - from);
    return hit ? static_cast<size_t>(static_cast<const uint8_t*>(hit) - live_.data()) : end;
  }
  T* at(size_t slot) const { return list_[slot]; }

  bool WantsCompacting() const { return gaps_ > 0 && gaps_ * 4 >= list_.size(); }
  // Closes every gap, keeping the order; moved(entry, newSlot) tells each one that moved.
  template <class Moved>
  void Compact(Moved moved) {
    size_t w = 0;
    for (size_t r = 0; r < list_.size(); ++r) {
      if (!list_[r]) continue;
      if (w != r) {
        list_[w] = list_[r];
        live_[w] = live_[r];
        moved(list_[w], static_cast<uint32_t>(w));
      }
      ++w;
    }
    list_.resize(w);
    live_.resize(w);
    gaps_ = 0;
  }

 private:
  std::vector<T*> list_;
  std::vector<uint8_t> live_;
  size_t gaps_ = 0;
};

}  // namespace engine
