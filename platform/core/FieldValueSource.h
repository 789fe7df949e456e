#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class FieldValue;

// How one kind of document walks its lists and records for FieldValue. A node is the
// document's own handle for a value, kept as plain bytes so this header names no parser.
class FieldValueSource {
 public:
  struct Node {
    alignas(8) unsigned char bytes[16] = {};
    template <class T>
    static Node Of(const T& handle) {
      static_assert(sizeof(T) <= sizeof(bytes) && std::is_trivially_copyable_v<T>);
      Node node;
      std::memcpy(node.bytes, &handle, sizeof(T));
      return node;
    }
    template <class T>
    T As() const {
      T handle;
      std::memcpy(&handle, bytes, sizeof(T));
      return handle;
    }
  };
  class Visitor {
   public:
    virtual void Visit(std::string_view key, const FieldValue& value) = 0;

   protected:
    ~Visitor() = default;
  };

  // A list's items in order (key empty); a record's fields in key order, the last of a
  // repeated key counting, as a JSON document holds them.
  virtual void Walk(Node node, Visitor& visitor) const = 0;
  virtual size_t Size(Node node) const = 0;
  virtual FieldValue At(Node list, size_t index) const = 0;
  virtual std::optional<FieldValue> Find(Node record, std::string_view key) const = 0;
  virtual nlohmann::json ToJson(Node node) const = 0;

 protected:
  ~FieldValueSource() = default;
};

}  // namespace engine
