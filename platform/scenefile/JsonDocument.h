#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "platform/core/FieldValue.h"

namespace engine {

// A content file parsed by the fast parser, for files too large to build a full
// nlohmann document of. Takes what JsonFile takes (a byte order mark, integers beyond
// 64 bits) and fails with the same messages; a file nested more than kMaxDepth levels
// deep is refused.
class JsonDocument {
 public:
  static constexpr int kMaxDepth = 1024;

  // `parser` may serve one load's files in turn, so its buffers are made once; without
  // one the document brings its own.
  JsonDocument(const std::filesystem::path& file, const std::string& shown, simdjson::dom::parser* parser = nullptr);
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;

  simdjson::dom::element root() const { return root_; }
  // The file's length, for guessing how much its reader will make of it.
  size_t bytes() const { return bytes_; }

  // Asks the processor to fetch `next`'s part of this document, sized by guess from the
  // distance between `item` and it, while `item` is read: a large file's parsed form
  // is out of the caches by the time its values are read. Anything not of this document
  // is left alone.
  void Prefetch(simdjson::dom::element item, simdjson::dom::element next) const;

  // `key` of an object, or nothing; of repeated keys the last counts, as in JsonFile.
  static std::optional<simdjson::dom::element> Member(simdjson::dom::element object, std::string_view key);
  // The items of an array and the fields of an object, which the caller has checked it is.
  static simdjson::dom::array Items(simdjson::dom::element array) { return array.get_array().value_unsafe(); }
  static simdjson::dom::object Fields(simdjson::dom::element object) { return object.get_object().value_unsafe(); }
  static nlohmann::json ToJson(simdjson::dom::element value);
  // The value read in place, for setting a field; valid while the document lives.
  static FieldValue Value(simdjson::dom::element value);
  // As DescribeJson: "the integer 3", "a list", ...
  static std::string Describe(simdjson::dom::element value);

 private:
  simdjson::dom::document document_;
  simdjson::dom::element root_;
  size_t bytes_ = 0;
};

}  // namespace engine
