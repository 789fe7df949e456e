/*
 * Gives a stored value its kind, a kind its name, and an entry its printable text.
 */
#include "platform/prefs/PreferenceEntry.h"

#include <charconv>

namespace engine {

PreferenceKind KindOf(const PreferenceValue& value) {
  // Relies on the shared order: a value holding a float has index 1, which is Float.
  return static_cast<PreferenceKind>(value.index());
}

// These names are also saved in the kind column, so changing one would make existing rows
// unreadable.
const char* KindName(PreferenceKind kind) {
  switch (kind) {
    case PreferenceKind::Int:
      return "int";
    case PreferenceKind::Float:
      return "float";
    case PreferenceKind::String:
      return "text";
  }
  return "?";
}

std::string PreferenceEntry::Text() const {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  char buffer[32];
  char* end = buffer + sizeof buffer;
  auto result = std::holds_alternative<int>(value)
                    ? std::to_chars(buffer, end, std::get<int>(value))
                    : std::to_chars(buffer, end, std::get<float>(value));
  return std::string(buffer, result.ptr);
}

}  // namespace engine
