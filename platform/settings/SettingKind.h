#pragma once

#include <string_view>

namespace engine {

// The kinds a setting can have; the shipped file fixes each key's kind.
enum class SettingKind { Text, Integer, Float, Boolean, TextList };

// "a text", "an integer", ...: the words used in settings messages.
constexpr std::string_view DescribeKind(SettingKind kind) {
  switch (kind) {
    case SettingKind::Text: return "a text";
    case SettingKind::Integer: return "an integer";
    case SettingKind::Float: return "a float";
    case SettingKind::Boolean: return "a boolean";
    case SettingKind::TextList: return "a list of texts";
  }
  return "an unknown kind";
}

}  // namespace engine
