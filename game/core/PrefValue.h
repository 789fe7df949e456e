#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/prefs/PlayerPrefs.h"

namespace game {

// One preference key used like a variable: reading converts to the stored value (or the
// default while the key is absent), assigning writes at once. T is int or std::string.
template <class T>
class PrefValue {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, std::string>);

 public:
  using Arg = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

  constexpr PrefValue(std::string_view key, Arg def) : key_(key), def_(def) {}
  PrefValue(const PrefValue&) = delete;

  T Get() const {
    if constexpr (std::is_same_v<T, int>) {
      return engine::PlayerPrefs::GetInt(key_, def_);
    } else {
      return engine::PlayerPrefs::GetString(key_, def_);
    }
  }

  void Set(Arg value) const {
    if constexpr (std::is_same_v<T, int>) {
      engine::PlayerPrefs::SetInt(key_, value);
    } else {
      engine::PlayerPrefs::SetString(key_, value);
    }
  }

  operator T() const { return Get(); }
  const PrefValue& operator=(Arg value) const {
    Set(value);
    return *this;
  }
  // Copies the value, not the key.
  const PrefValue& operator=(const PrefValue& other) const {
    Set(other.Get());
    return *this;
  }

  // One saved read-modify-write that stops at the 32-bit limits.
  const PrefValue& operator+=(long long delta) const
    requires std::is_same_v<T, int>
  {
    engine::PlayerPrefs::AddInt(key_, delta, def_);
    return *this;
  }
  const PrefValue& operator-=(long long delta) const
    requires std::is_same_v<T, int>
  {
    return *this += -delta;
  }

  friend bool operator==(const PrefValue& pref, Arg value) { return pref.Get() == value; }

  std::string_view key() const { return key_; }
  Arg defaultValue() const { return def_; }

 private:
  std::string_view key_;
  Arg def_;
};

}  // namespace game
