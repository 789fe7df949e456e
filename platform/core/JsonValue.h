#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// A JSON value held behind a pointer, so a widely included header can carry one (a wired
// call's argument) without the JSON library's header; reading it needs that header.
// Immutable and shared, so copies are cheap.
class JsonValue {
 public:
  JsonValue() = default;  // JSON null
  JsonValue(const nlohmann::json& value);  // NOLINT: a JSON value converts implicitly
  JsonValue(nlohmann::json&& value);       // NOLINT
  // Anything a JSON value is made from ({obj, "SetActive", true}); the caller's file
  // includes <nlohmann/json.hpp>.
  template <class T, class J = nlohmann::json>
    requires(!std::is_same_v<std::remove_cvref_t<T>, JsonValue> && !std::is_same_v<std::remove_cvref_t<T>, J> &&
             std::is_constructible_v<J, T>)
  JsonValue(T&& value) : JsonValue(J(std::forward<T>(value))) {}  // NOLINT

  const nlohmann::json& get() const;
  operator const nlohmann::json&() const { return get(); }  // NOLINT
  bool is_null() const;

  bool operator==(const JsonValue& other) const;

 private:
  std::shared_ptr<const nlohmann::json> value_;  // empty for null
};

}  // namespace engine
