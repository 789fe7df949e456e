/*
 * Turns a type's members and accessor pairs into FieldInfo entries whose functions work on an
 * untyped pointer. The builder picks a FieldCodec by the member's type and wraps it in lambdas
 * that cast the pointer back to T. Records use the same builder: RecordFields builds a record's
 * list once, and the record codec walks it to read, write and copy. Records can therefore nest in
 * lists and in other records, with each level adding its name to an error.
 */
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/TypeInfo.h"

namespace engine {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
// Tells MakeField to add the functions for walking a list of references, as IsRef does for a
// single one.
template <class T>
struct IsRefList : std::false_type {};
template <class T>
struct IsRefList<std::vector<Ref<T>>> : std::true_type {};

// Appends fields of T (a component or a plain record) to a list, from member pointers
// or getter/setter pairs. `self` in the FieldInfo functions is a T*.
template <class T>
class FieldListBuilder {
 public:
  // Keeps a reference to the list, which must outlive the builder.
  explicit FieldListBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}

  template <class M, class C>
  FieldListBuilder& Field(std::string name, M C::*member) {
    // The member may belong to a base of T. The pointer is cast to T* first and the member applied
    // after, so self must point to the T itself, not to one of its bases.
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f = MakeField<M>(
        std::move(name), [member](void* s) -> M& { return static_cast<T*>(s)->*member; });
    f.plain = PlainCodec<M>;
    fields_.push_back(std::move(f));
    return *this;
  }

  // A field read and written through functions, for values with side effects or limits.
  template <class V>
  FieldListBuilder& Property(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldCodec<V>::kKind;
    f.read = [set](void* s, const FieldValue& j, ReferenceResolver& refs) {
      // Read fills a temporary, so the setter runs only for a value that parsed.
      V v{};
      FieldCodec<V>::Read(j, v, refs);
      set(*static_cast<T*>(s), v);
    };
    f.write = [get](const void* s) { return FieldCodec<V>::Write(get(*static_cast<const T*>(s))); };
    // Copying goes through the setter too, so its limits and side effects also apply to the clone;
    // the clone map is not used.
    f.copy = [get, set](const void* from, void* to, const CloneMap&) {
      set(*static_cast<T*>(to), get(*static_cast<const T*>(from)));
    };
    fields_.push_back(std::move(f));
    return *this;
  }

 protected:
  template <class M, class Access>
  static FieldInfo MakeField(std::string name, Access access) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldCodec<M>::kKind;
    f.read = [access](void* s, const FieldValue& j, ReferenceResolver& refs) {
      FieldCodec<M>::Read(j, access(s), refs);
    };
    // One accessor returning a mutable reference serves reading, writing and copying, hence the
    // const_cast; the codec's Write takes the value as const.
    f.write = [access](const void* s) { return FieldCodec<M>::Write(access(const_cast<void*>(s))); };
    f.copy = [access](const void* from, void* to, const CloneMap& map) {
      FieldCodec<M>::Copy(access(const_cast<void*>(from)), access(to), map);
    };
    if constexpr (IsRef<M>::value) {
      f.deref = [access](const void* s) -> Object* { return access(const_cast<void*>(s)).Get(); };
    }
    if constexpr (IsRefList<M>::value) {
      f.size = [access](const void* s) { return access(const_cast<void*>(s)).size(); };
      f.derefAt = [access](const void* s, size_t i) -> Object* {
        auto& list = access(const_cast<void*>(s));
        // An index past the end gives nullptr, the same as an empty reference in the list.
        return i < list.size() ? list[i].Get() : nullptr;
      };
    }
    return f;
  }

  std::vector<FieldInfo>& fields_;
};

// Plain records used as field values (catalogue entries and the like) declare
//   static void ReflectFields(engine::FieldListBuilder<Record>& f);
template <class T>
concept ReflectedRecord = requires(FieldListBuilder<T>& b) { T::ReflectFields(b); };

// Built on the first call for each T and kept for the rest of the program, so the returned
// reference and pointers to its entries stay valid.
template <class T>
const std::vector<FieldInfo>& RecordFields() {
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> list;
    FieldListBuilder<T> b(list);
    T::ReflectFields(b);
    return list;
  }();
  return fields;
}

// Declares no kPlain, so records, and lists of them, do not count as plain even when every field
// is.
template <ReflectedRecord T>
struct FieldCodec<T> {
  static constexpr const char* kKind = "record";
  static void Read(const FieldValue& j, T& out, ReferenceResolver& refs) {
    if (!j.is_object()) throw FieldError("expected an object with fields, found " + j.Describe());
    // Only the keys present are applied, and a field left out keeps the value it had in out.
    // Fields are set as they are met, so those before a failing key stay changed.
    j.ForEach([&](std::string_view key, const FieldValue& value) {
      const FieldInfo* f = nullptr;
      for (const FieldInfo& candidate : RecordFields<T>()) {
        if (candidate.name == key) f = &candidate;
      }
      if (!f) throw FieldError("unknown field \"" + std::string(key) + "\"");
      try {
        f->read(&out, value, refs);
      } catch (const FieldError& e) {
        // Prefixes build up outwards: a bad cost in the third record of a list reads "item 2:
        // cost: ...".
        throw FieldError(std::string(key) + ": " + e.what());
      }
    });
  }
  static nlohmann::json Write(const T& v) {
    nlohmann::json o = nlohmann::json::object();
    for (const FieldInfo& f : RecordFields<T>()) o[f.name] = f.write(&v);
    return o;
  }
  static void Copy(const T& from, T& to, const CloneMap& map) {
    // The map is handed on to every field, so references held inside a record are remapped as
    // well.
    for (const FieldInfo& f : RecordFields<T>()) f.copy(&from, &to, map);
  }
};

}  // namespace engine
