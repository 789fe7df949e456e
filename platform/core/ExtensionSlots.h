#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace engine {

// What the layers above keep per engine rather than per process (the kit keeps the
// game's hook table here), so two engines in one process never share it: at most one
// value of each type, owned here and gone with the engine.
class ExtensionSlots {
 public:
  // nullptr while none is set.
  template <class T>
  T* Find() const {
    for (const auto& [key, slot] : slots_) {
      if (key == Key<T>()) return &static_cast<Holder<T>&>(*slot).value;
    }
    return nullptr;
  }

  // Replaces the one held before, if any.
  template <class T>
  T& Set(T value) {
    Clear<T>();
    auto holder = std::make_unique<Holder<T>>(std::move(value));
    T& out = holder->value;
    slots_.emplace_back(Key<T>(), std::move(holder));
    return out;
  }

  template <class T>
  void Clear() {
    std::erase_if(slots_, [](const auto& entry) { return entry.first == Key<T>(); });
  }

 private:
  struct Slot {
    virtual ~Slot() = default;
  };
  template <class T>
  struct Holder : Slot {
    explicit Holder(T v) : value(std::move(v)) {}
    T value;
  };
  // One address per type, the same in every library of the program.
  template <class T>
  static const void* Key() {
    static const char key = 0;
    return &key;
  }

  std::vector<std::pair<const void*, std::unique_ptr<Slot>>> slots_;
};

}  // namespace engine
