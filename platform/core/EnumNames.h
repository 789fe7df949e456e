#pragma once

#include <span>
#include <string_view>
#include <utility>

namespace engine {

// Specialise for an enumeration to let files and scripts name its values:
//   template <> struct EnumNames<Mode> { static std::span<const std::pair<std::string_view, int>> Get(); };
template <class E>
struct EnumNames {
  static std::span<const std::pair<std::string_view, int>> Get() { return {}; }
};

}  // namespace engine
