/*
 * Wraps JSON in a shared immutable allocation, with JSON null stored as an empty pointer so that
 * is_null() needs no look at the content. For nulls, get() refers to one static null value, so its
 * reference is valid either way and comparison works on contents.
 */
#include "platform/core/JsonValue.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

const nlohmann::json& Null() {
  static const nlohmann::json null;
  return null;
}

}  // namespace

JsonValue::JsonValue(const nlohmann::json& value)
    : value_(value.is_null() ? nullptr : std::make_shared<const nlohmann::json>(value)) {}

JsonValue::JsonValue(nlohmann::json&& value)
    : value_(value.is_null() ? nullptr : std::make_shared<const nlohmann::json>(std::move(value))) {}

const nlohmann::json& JsonValue::get() const { return value_ ? *value_ : Null(); }

bool JsonValue::is_null() const { return !value_; }

bool JsonValue::operator==(const JsonValue& other) const { return get() == other.get(); }

}  // namespace engine
