#include "platform/scenefile/JsonDocument.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/SceneFileReader.h"
#include "platform/scenefile/JsonFile.h"

namespace engine {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using Element = simdjson::dom::element;

class ElementSource final : public FieldValueSource {
 public:
  static Element Of(Node node) { return node.As<Element>(); }

  void Walk(Node node, Visitor& visitor) const override {
    const Element value = Of(node);
    if (value.is_array()) {
      for (Element item : JsonDocument::Items(value)) visitor.Visit({}, JsonDocument::Value(item));
      return;
    }
    // In key order, the last of a repeated key counting, as a JSON document keeps them.
    // Records here are small (a call's three keys), so they are sorted where they lie.
    constexpr size_t kInPlace = 16;
    using Field = std::pair<std::string_view, Element>;
    const simdjson::dom::object fields = JsonDocument::Fields(value);
    Field inPlace[kInPlace];
    std::vector<Field> spilled;
    Field* sorted = inPlace;
    if (fields.size() > kInPlace) {
      spilled.resize(fields.size());
      sorted = spilled.data();
    }
    size_t count = 0;
    for (auto field : fields) sorted[count++] = {field.key, field.value};
    auto byKey = [](const Field& a, const Field& b) { return a.first < b.first; };
    if (count > kInPlace) {
      std::stable_sort(sorted, sorted + count, byKey);
    } else {
      // Insertion keeps equal keys in file order too, and borrows no buffer as a stable sort does.
      for (size_t i = 1; i < count; ++i) {
        const Field field = sorted[i];
        size_t j = i;
        for (; j > 0 && byKey(field, sorted[j - 1]); --j) sorted[j] = sorted[j - 1];
        sorted[j] = field;
      }
    }
    for (size_t i = 0; i < count; ++i) {
      if (i + 1 < count && sorted[i + 1].first == sorted[i].first) continue;
      visitor.Visit(sorted[i].first, JsonDocument::Value(sorted[i].second));
    }
  }
  size_t Size(Node node) const override {
    const Element value = Of(node);
    return value.is_array() ? JsonDocument::Items(value).size() : JsonDocument::Fields(value).size();
  }
  FieldValue At(Node list, size_t index) const override {
    Element item;
    if (JsonDocument::Items(Of(list)).at(index).get(item)) return {};
    return JsonDocument::Value(item);
  }
  std::optional<FieldValue> Find(Node record, std::string_view key) const override {
    const std::optional<Element> found = JsonDocument::Member(Of(record), key);
    if (!found) return std::nullopt;
    return JsonDocument::Value(*found);
  }
  nlohmann::json ToJson(Node node) const override { return JsonDocument::ToJson(Of(node)); }
};

const ElementSource kElementSource;

}  // namespace

JsonDocument::JsonDocument(const std::filesystem::path& file, const std::string& shown, simdjson::dom::parser* shared) {
  // Read once, straight into the padded buffer the fast parser reads in place.
  simdjson::padded_string padded;
  JsonFile::ReadInto(file, shown, [&](size_t bytes) {
    padded = simdjson::padded_string(bytes);
    return padded.data();
  });
  const std::string_view text(padded.data(), padded.size());
  bytes_ = text.size();
  std::string_view body = text;
  // The fast parser leaves the byte order mark to its caller.
  if (body.starts_with(kByteOrderMark)) body.remove_prefix(kByteOrderMark.size());
  simdjson::dom::parser own;
  simdjson::dom::parser& parser = shared ? *shared : own;
  if (!parser.parse_into_document(document_, body.data(), body.size(), false).get(root_)) return;
  // The fast parser gives no position: find it, or the depth, in one plain pass.
  const JsonFile::Syntax check = JsonFile::Check(text);
  if (check.problem) throw SceneLoadError(shown + ":" + *check.problem);
  if (check.depth > kMaxDepth)
    throw SceneLoadError(shown + ": nested more than " + std::to_string(kMaxDepth) + " levels deep");
  // What is left is what nlohmann takes and the fast parser declines (integers beyond
  // 64 bits): write the document out plainly for a second try.
  const nlohmann::json doc = JsonFile::Parse(text, shown);
  if (auto error = parser.parse_into_document(document_, doc.dump()).get(root_); error)
    throw SceneLoadError(shown + ": " + simdjson::error_message(error));
}

void JsonDocument::Prefetch(simdjson::dom::element item, simdjson::dom::element next) const {
  // The parser tells no one where a value lies in its tape; an element holds its
  // document and its place there, and both are checked against this document first.
  struct Place {
    const simdjson::dom::document* doc;
    size_t index;
  };
  static_assert(sizeof(Place) == sizeof(simdjson::dom::element) && std::is_trivially_copyable_v<simdjson::dom::element>);
  Place a{}, b{};
  std::memcpy(&a, &item, sizeof a);
  std::memcpy(&b, &next, sizeof b);
  if (a.doc != &document_ || b.doc != &document_ || b.index <= a.index || b.index >= document_.capacity()) return;
  constexpr size_t kLine = 64, kMostBytes = 8 * 1024;
  // Twice the item's length: the next item and, as likely as not, its own first values.
  const size_t tapeBytes = std::min((b.index - a.index) * 2 * sizeof(uint64_t), kMostBytes);
  const auto* tape = reinterpret_cast<const char*>(document_.tape.get() + b.index);
  for (size_t at = 0; at < tapeBytes; at += kLine) __builtin_prefetch(tape + at);
  // Its texts lie together elsewhere, from its first key on; about half as long.
  simdjson::dom::object fields;
  if (next.get_object().get(fields) || fields.begin() == fields.end()) return;
  const char* texts = fields.begin().key_c_str();
  for (size_t at = 0; at < tapeBytes / 2; at += kLine) __builtin_prefetch(texts + at);
}

std::optional<simdjson::dom::element> JsonDocument::Member(simdjson::dom::element object, std::string_view key) {
  std::optional<simdjson::dom::element> found;
  simdjson::dom::object fields;
  if (object.get_object().get(fields)) return found;
  for (auto field : fields) {
    if (field.key == key) found = field.value;
  }
  return found;
}

nlohmann::json JsonDocument::ToJson(simdjson::dom::element value) {
  using Type = simdjson::dom::element_type;
  switch (value.type()) {
    case Type::ARRAY: {
      nlohmann::json list = nlohmann::json::array();
      for (simdjson::dom::element item : Items(value)) list.push_back(ToJson(item));
      return list;
    }
    case Type::OBJECT: {
      nlohmann::json object = nlohmann::json::object();
      for (auto field : Fields(value)) object[std::string(field.key)] = ToJson(field.value);
      return object;
    }
    case Type::INT64: {
      // nlohmann keeps every integer without a sign as unsigned.
      const int64_t v = value.get_int64().value_unsafe();
      return v >= 0 ? nlohmann::json(static_cast<uint64_t>(v)) : nlohmann::json(v);
    }
    case Type::UINT64: return value.get_uint64().value_unsafe();
    case Type::DOUBLE: return value.get_double().value_unsafe();
    case Type::STRING: return std::string(value.get_string().value_unsafe());
    case Type::BOOL: return value.get_bool().value_unsafe();
    case Type::NULL_VALUE: return nullptr;
  }
  return nullptr;
}

FieldValue JsonDocument::Value(simdjson::dom::element value) {
  using Type = simdjson::dom::element_type;
  switch (value.type()) {
    case Type::ARRAY: return FieldValue::Container(FieldValue::Kind::List, kElementSource, FieldValueSource::Node::Of(value));
    case Type::OBJECT:
      return FieldValue::Container(FieldValue::Kind::Record, kElementSource, FieldValueSource::Node::Of(value));
    case Type::INT64: return FieldValue::Integer(value.get_int64().value_unsafe());
    case Type::UINT64: return FieldValue::Unsigned(value.get_uint64().value_unsafe());
    case Type::DOUBLE: return FieldValue::Number(value.get_double().value_unsafe());
    case Type::STRING: return FieldValue::Text(value.get_string().value_unsafe());
    case Type::BOOL: return FieldValue::Bool(value.get_bool().value_unsafe());
    case Type::NULL_VALUE: return {};
  }
  return {};
}

std::string JsonDocument::Describe(simdjson::dom::element value) {
  if (value.is_array()) return "a list";
  if (value.is_object()) return "an object";
  return DescribeJson(ToJson(value));
}

}  // namespace engine
