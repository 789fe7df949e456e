/*
 * Builds the tagged value that field reading works on, from a plain C++ value or a JSON value, and
 * turns it back into JSON. Numbers and bools are held inline, while text and containers stay in
 * their document and are reached through a view or a source and node pair. For JSON documents the
 * node is a pointer to the JSON value, and one stateless source answers the questions about it.
 * Nothing here owns the document, so it must outlive the values read from it.
 */
#include "platform/core/FieldValue.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodecFwd.h"

namespace engine {
namespace {

using Json = nlohmann::json;

class JsonSource final : public FieldValueSource {
 public:
  static const Json& Of(Node node) { return *node.As<const Json*>(); }

  void Walk(Node node, Visitor& visitor) const override {
    const Json& j = Of(node);
    if (j.is_object()) {
      for (auto it = j.begin(); it != j.end(); ++it) visitor.Visit(it.key(), FieldValue(it.value()));
    } else {
      for (const Json& item : j) visitor.Visit({}, FieldValue(item));
    }
  }
  size_t Size(Node node) const override { return Of(node).size(); }
  // The const operator[] checks no bounds, so the index must be below Size().
  FieldValue At(Node list, size_t index) const override { return FieldValue(Of(list)[index]); }
  std::optional<FieldValue> Find(Node record, std::string_view key) const override {
    const Json& j = Of(record);
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    return FieldValue(*it);
  }
  Json ToJson(Node node) const override { return Of(node); }
};

const JsonSource kJsonSource;

}  // namespace

FieldValue::FieldValue(const Json& json) {
  switch (json.type()) {
    case Json::value_t::boolean: *this = Bool(json.get<bool>()); break;
    case Json::value_t::number_integer:
      // Set directly, not through Integer(), which turns a non-negative value Unsigned; a JSON
      // value built from a signed 3 thus stays Integer here.
      kind_ = Kind::Integer;
      n_.i = json.get<int64_t>();
      break;
    case Json::value_t::number_unsigned: *this = Unsigned(json.get<uint64_t>()); break;
    case Json::value_t::number_float: *this = Number(json.get<double>()); break;
    // get_ref gives the string inside the document; get<std::string>() would make a temporary and
    // leave the view dangling.
    case Json::value_t::string: *this = Text(json.get_ref<const std::string&>()); break;
    case Json::value_t::array: *this = Container(Kind::List, kJsonSource, FieldValueSource::Node::Of(&json)); break;
    case Json::value_t::object: *this = Container(Kind::Record, kJsonSource, FieldValueSource::Node::Of(&json)); break;
    // Null, binary and discarded values stay the default null.
    default: break;
  }
}

FieldValue FieldValue::Bool(bool v) {
  FieldValue value;
  value.kind_ = Kind::Bool;
  value.n_.b = v;
  return value;
}

FieldValue FieldValue::Integer(int64_t v) {
  if (v >= 0) return Unsigned(static_cast<uint64_t>(v));
  FieldValue value;
  value.kind_ = Kind::Integer;
  value.n_.i = v;
  return value;
}

FieldValue FieldValue::Unsigned(uint64_t v) {
  FieldValue value;
  value.kind_ = Kind::Unsigned;
  value.n_.u = v;
  return value;
}

FieldValue FieldValue::Number(double v) {
  FieldValue value;
  value.kind_ = Kind::Number;
  value.n_.d = v;
  return value;
}

FieldValue FieldValue::Text(std::string_view v) {
  FieldValue value;
  value.kind_ = Kind::Text;
  value.text_ = v;
  return value;
}

FieldValue FieldValue::Container(Kind kind, const FieldValueSource& source, FieldValueSource::Node node) {
  FieldValue value;
  value.kind_ = kind;
  // Only the address is kept, so the source must outlive the value, as the static kJsonSource
  // does.
  value.source_ = &source;
  value.node_ = node;
  return value;
}

Json FieldValue::ToJson() const {
  switch (kind_) {
    case Kind::Null: return nullptr;
    case Kind::Bool: return n_.b;
    case Kind::Integer: return n_.i;
    case Kind::Unsigned: return n_.u;
    case Kind::Number: return n_.d;
    case Kind::Text: return std::string(text_);
    case Kind::List:
    case Kind::Record: return source_->ToJson(node_);
  }
  return nullptr;
}

std::string FieldValue::Describe() const {
  // Containers are answered first, so naming one does not copy its contents through ToJson().
  if (is_array()) return "a list";
  if (is_object()) return "an object";
  return DescribeJson(ToJson());
}

std::string FieldValue::Dump() const { return ToJson().dump(); }

}  // namespace engine
