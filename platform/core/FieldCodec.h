/*
 * Defines how each supported field type is read from a FieldValue, written as JSON and copied for
 * a clone. The compiler picks the codec by type, and list codecs call the codec of their item
 * type, so nested types combine freely. Read reports a misfit by throwing FieldError, and an outer
 * codec catches it to put the item's position in front. Codecs marked kPlain ignore the resolver;
 * references need it, and on copying they need the clone map as well.
 */
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodecFwd.h"

namespace engine {

// A codec that reads a value alone, naming no object: a file's value for it can be set
// as soon as it is read, before the objects it could name exist.
template <class T>
constexpr bool PlainCodec = requires { requires FieldCodec<T>::kPlain; };

template <>
struct FieldCodec<bool> : FieldCodecBase<bool> {
  static constexpr const char* kKind = "bool";
  static constexpr bool kPlain = true;
  static void Read(const FieldValue& j, bool& out, ReferenceResolver&) {
    if (!j.is_boolean()) throw FieldError("expected true or false, found " + j.Describe());
    out = j.boolean();
  }
  static nlohmann::json Write(const bool& v) { return v; }
};

// Accepts integers only, so 2.0 stored as a floating-point number is refused rather than rounded.
// The range is checked before the narrowing cast: for uint8_t, 255 is stored while 256 and -1
// throw and leave out unchanged.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : FieldCodecBase<T> {
  static constexpr const char* kKind = "int";
  static constexpr bool kPlain = true;
  static void Read(const FieldValue& j, T& out, ReferenceResolver&) {
    if (!j.is_number_integer()) throw FieldError("expected an integer, found " + j.Describe());
    // Every integer without a sign is kept unsigned, up to 2^64 - 1.
    if (j.is_number_unsigned()) {
      auto u = j.unsigned_integer();
      // Compared as unsigned long long because the maximum of a 64-bit unsigned T does not fit a
      // long long.
      if (u > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
        throw FieldError("integer " + std::to_string(u) + " is out of range");
      out = static_cast<T>(u);
      return;
    }
    auto v = j.integer();
    // The v > 0 guard keeps negative values out of the unsigned comparison, where -1 would turn
    // into 2^64 - 1 and look too large. For an unsigned T the minimum is 0, so the first test
    // already refuses every negative value.
    if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
        (v > 0 && static_cast<unsigned long long>(v) > static_cast<unsigned long long>(std::numeric_limits<T>::max())))
      throw FieldError("integer " + std::to_string(v) + " is out of range");
    out = static_cast<T>(v);
  }
  static nlohmann::json Write(const T& v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : FieldCodecBase<T> {
  static constexpr const char* kKind = "float";
  static constexpr bool kPlain = true;
  static void Read(const FieldValue& j, T& out, ReferenceResolver&) {
    if (!j.is_number()) throw FieldError("expected a number, found " + j.Describe());
    const double v = j.number();
    // Catches a finite number that becomes infinite in T: 1e39 fits a double but not a float. A
    // value that is already not finite passes through unchanged.
    if (std::isfinite(v) && !std::isfinite(static_cast<T>(v)))
      throw FieldError("number " + j.Dump() + " is out of range");
    out = static_cast<T>(v);
  }
  static nlohmann::json Write(const T& v) { return v; }
};

template <>
struct FieldCodec<std::string> : FieldCodecBase<std::string> {
  static constexpr const char* kKind = "text";
  static constexpr bool kPlain = true;
  static void Read(const FieldValue& j, std::string& out, ReferenceResolver&) {
    if (!j.is_string()) throw FieldError("expected a text, found " + j.Describe());
    out.assign(j.text());
  }
  static nlohmann::json Write(const std::string& v) { return v; }
};

// Reads a number or a name from EnumNames. An enumeration without its own EnumNames has an empty
// table, so it reads and writes numbers only.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : FieldCodecBase<E> {
  static constexpr const char* kKind = "enum";
  static constexpr bool kPlain = true;
  static void Read(const FieldValue& j, E& out, ReferenceResolver&) {
    if (j.is_number_integer()) {
      // Any number the type holds: the game reads values beyond the named ones.
      using U = std::underlying_type_t<E>;
      // The limits are those of the underlying type, not of the named values: an enumeration over
      // uint8_t takes 200 even if nothing is named so, but refuses 256 and -1.
      const bool fits = j.is_number_unsigned()
                            ? j.unsigned_integer() <= static_cast<unsigned long long>(std::numeric_limits<U>::max())
                            : j.integer() >= static_cast<long long>(std::numeric_limits<U>::min());
      if (!fits) throw FieldError("the number " + j.Dump() + " is out of range");
      const long long v = j.integer();
      out = static_cast<E>(v);
      return;
    }
    if (j.is_string()) {
      for (auto& [name, value] : EnumNames<E>::Get()) {
        if (name == j.text()) {
          out = static_cast<E>(value);
          return;
        }
      }
    }
    throw FieldError("expected one of the names or a number, found " + j.Describe());
  }
  static nlohmann::json Write(const E& v) {
    // The first matching entry wins, so when two names share a value both can be read but the
    // earlier one is written. A value without a name is written as a number, which Read accepts.
    for (auto& [name, value] : EnumNames<E>::Get()) {
      if (value == static_cast<int>(v)) return std::string(name);
    }
    return static_cast<int>(v);
  }
};

// Three numbers, as [x, y, z].
void ReadVec3(const FieldValue& j, Vec3& out);
void ReadColor(const FieldValue& j, Color& out);

template <>
struct FieldCodec<Vec3> : FieldCodecBase<Vec3> {
  static constexpr const char* kKind = "vec3";
  static constexpr bool kPlain = true;
  static void Read(const FieldValue& j, Vec3& out, ReferenceResolver&) { ReadVec3(j, out); }
  static nlohmann::json Write(const Vec3& v) { return {v.x, v.y, v.z}; }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> : FieldCodecBase<Quat> {
  static constexpr const char* kKind = "rotation";
  static constexpr bool kPlain = true;
  // The angles are parsed into a local first, so a malformed list throws before the rotation is
  // touched. Only the quaternion is kept; Write derives its angles from that, not from the numbers
  // once read.
  static void Read(const FieldValue& j, Quat& out, ReferenceResolver&) {
    Vec3 e;
    ReadVec3(j, e);
    out = Quat::Euler(e);
  }
  static nlohmann::json Write(const Quat& q) {
    Vec3 e = q.EulerAngles();
    return {e.x, e.y, e.z};
  }
};

// Colours as [r, g, b] or [r, g, b, a] from 0 to 1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> : FieldCodecBase<Color> {
  static constexpr const char* kKind = "color";
  static constexpr bool kPlain = true;
  static void Read(const FieldValue& j, Color& out, ReferenceResolver&) { ReadColor(j, out); }
  // Writes four numbers whichever form was read, so a colour given as "#RRGGBB" comes back as a
  // list with its alpha.
  static nlohmann::json Write(const Color& c) { return {c.r, c.g, c.b, c.a}; }
};

std::string ObjectPathOf(const Object* target);
SceneObject* ResolveObjectRef(const FieldValue& j, ReferenceResolver& refs);
SceneObject* ResolveObjectPath(std::string_view path, ReferenceResolver& refs);

// References are written as an object path; a component reference names the object
// that carries the component, whose first component of that type is taken.
template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr const char* kKind = "ref";
  static void Read(const FieldValue& j, Ref<T>& out, ReferenceResolver& refs) {
    Take(ResolveObjectRef(j, refs), j.text(), out);
  }
  static nlohmann::json Write(const Ref<T>& r) {
    if (!r) return nullptr;
    return ObjectPathOf(r.Get());
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) {
    // The cast is unchecked, so Remap must return an object of the same type as the one it is
    // given.
    to = static_cast<T*>(map.Remap(from.Get()));
  }

 private:
  static void Take(SceneObject* object, std::string_view path, Ref<T>& out) {
    if (!object) {
      out = nullptr;
      return;
    }
    if constexpr (std::is_same_v<T, SceneObject>) {
      out = object;
    } else {
      T* c = object->GetComponent<T>();
      // Thrown before out is assigned, so a path to an object lacking the component leaves the old
      // reference in place.
      if (!c) throw FieldError("object \"" + std::string(path) + "\" has no " + T::StaticType().name);
      out = c;
    }
  }
};

// A list is plain exactly when its items are, so a list of references waits for the objects just
// as a single reference does.
template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr const char* kKind = "list";
  static constexpr bool kPlain = PlainCodec<T>;
  static void Read(const FieldValue& j, std::vector<T>& out, ReferenceResolver& refs) {
    if (!j.is_array()) throw FieldError("expected a list, found " + j.Describe());
    // Items are collected aside and moved into out at the end, so one bad item leaves the old list
    // whole.
    std::vector<T> result;
    result.reserve(j.size());
    j.ForEach([&](std::string_view, const FieldValue& item) {
      try {
        FieldCodec<T>::Read(item, result.emplace_back(), refs);
      } catch (const FieldError& e) {
        // The failing item was already appended by emplace_back, so size() - 1 is its index from
        // zero: a fault in the third item reads "item 2: ...". Nested lists add one such prefix
        // for each level.
        throw FieldError("item " + std::to_string(result.size() - 1) + ": " + e.what());
      }
    });
    out = std::move(result);
  }
  static nlohmann::json Write(const std::vector<T>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const T& item : v) a.push_back(FieldCodec<T>::Write(item));
    return a;
  }
  static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& map) {
    to.resize(from.size());
    // Items are copied one by one through their codec, because assigning the whole vector would
    // skip the remapping of references inside it.
    for (size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(from[i], to[i], map);
  }
};

}  // namespace engine
