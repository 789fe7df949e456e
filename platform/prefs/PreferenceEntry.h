#pragma once

#include <string>
#include <variant>

namespace engine {

enum class PreferenceKind { Int, Float, String };

// The variant's alternatives follow PreferenceKind's order.
using PreferenceValue = std::variant<int, float, std::string>;

// One stored key, as listed by PreferenceStore::Entries.
struct PreferenceEntry {
  std::string key;
  PreferenceKind kind;
  PreferenceValue value;

  // The value as printed by the demo and the scenario runner: integers in decimal,
  // floats in their shortest exact form, texts unchanged.
  std::string Text() const;
};

PreferenceKind KindOf(const PreferenceValue& value);
const char* KindName(PreferenceKind kind);

}  // namespace engine
