#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/FieldValueSource.h"

namespace engine {

// A value of a field as a file or script writes it, read in place from whatever document
// holds it (a JSON value, the scene reader's parsed file), so setting a field builds no
// copy of it. Its queries read as the JSON value's do. Valid while its document lives.
class FieldValue {
 public:
  enum class Kind : uint8_t { Null, Bool, Integer, Unsigned, Number, Text, List, Record };

  FieldValue() = default;  // null
  FieldValue(const nlohmann::json& json);  // NOLINT: a JSON value reads as a field value
  // Plain values read as they would from a file (read(self, 3, refs)).
  template <class T>
    requires std::is_arithmetic_v<T>
  FieldValue(T v) {  // NOLINT
    if constexpr (std::is_same_v<T, bool>) {
      *this = Bool(v);
    } else if constexpr (std::is_floating_point_v<T>) {
      *this = Number(v);
    } else if constexpr (std::is_signed_v<T>) {
      *this = Integer(v);
    } else {
      *this = Unsigned(v);
    }
  }
  FieldValue(std::nullptr_t) {}                                     // NOLINT: null
  FieldValue(const char* text) : FieldValue(Text(text)) {}          // NOLINT
  FieldValue(const std::string& text) : FieldValue(Text(text)) {}   // NOLINT

  static FieldValue Bool(bool v);
  static FieldValue Integer(int64_t v);  // kept unsigned when not negative, as JSON parsers do
  static FieldValue Unsigned(uint64_t v);
  static FieldValue Number(double v);
  static FieldValue Text(std::string_view v);
  static FieldValue Container(Kind kind, const FieldValueSource& source, FieldValueSource::Node node);

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::Null; }
  bool is_boolean() const { return kind_ == Kind::Bool; }
  bool is_number_integer() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned; }
  bool is_number_unsigned() const { return kind_ == Kind::Unsigned; }
  bool is_number() const { return is_number_integer() || kind_ == Kind::Number; }
  bool is_string() const { return kind_ == Kind::Text; }
  bool is_array() const { return kind_ == Kind::List; }
  bool is_object() const { return kind_ == Kind::Record; }

  bool boolean() const { return n_.b; }
  // Numbers converted as a JSON value's get<T>() converts them.
  int64_t integer() const { return kind_ == Kind::Unsigned ? static_cast<int64_t>(n_.u) : kind_ == Kind::Number ? static_cast<int64_t>(n_.d) : n_.i; }
  uint64_t unsigned_integer() const { return kind_ == Kind::Integer ? static_cast<uint64_t>(n_.i) : kind_ == Kind::Number ? static_cast<uint64_t>(n_.d) : n_.u; }
  double number() const { return kind_ == Kind::Number ? n_.d : kind_ == Kind::Unsigned ? static_cast<double>(n_.u) : static_cast<double>(n_.i); }
  std::string_view text() const { return text_; }

  // Items of a list or fields of a record; 0 for anything else.
  size_t size() const { return is_array() || is_object() ? source_->Size(node_) : 0; }
  // A list's item (a walk for some documents: for short fixed lists; ForEach reads long ones).
  FieldValue operator[](size_t index) const { return source_->At(node_, index); }
  bool contains(std::string_view key) const { return find(key).has_value(); }
  std::optional<FieldValue> find(std::string_view key) const {
    return is_object() ? source_->Find(node_, key) : std::nullopt;
  }

  // f(key, value) for a record's fields in key order, f("", item) for a list's items.
  template <class F>
  void ForEach(F&& f) const {
    if (!is_array() && !is_object()) return;
    struct Call final : FieldValueSource::Visitor {
      explicit Call(F& fn) : fn(fn) {}
      void Visit(std::string_view key, const FieldValue& value) override { fn(key, value); }
      F& fn;
    } call(f);
    source_->Walk(node_, call);
  }

  // The value as a JSON document, for values kept as they are written (call arguments).
  nlohmann::json ToJson() const;
  // As DescribeJson: "the text \"a\"", "the integer 3", "a list", ...
  std::string Describe() const;
  // The value as JSON text, for messages.
  std::string Dump() const;

 private:
  Kind kind_ = Kind::Null;
  union {
    bool b;
    int64_t i;
    uint64_t u;
    double d;
  } n_{};
  std::string_view text_;
  const FieldValueSource* source_ = nullptr;
  FieldValueSource::Node node_;
};

}  // namespace engine
