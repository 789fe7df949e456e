#pragma once

#include <string>
#include <tuple>
#include <type_traits>

#include "platform/core/FieldListBuilder.h"
#include "platform/core/TypeInfo.h"

namespace engine {

// What a component's Reflect declares: fields, static fields and operations, by the
// names files, scene events and scripts use.
template <class T>
class TypeBuilder : public FieldListBuilder<T> {
 public:
  explicit TypeBuilder(TypeInfo& info) : FieldListBuilder<T>(info.fields), info_(info) {}

  // As the record builder's, returning this builder so fields and operations chain.
  template <class M, class C>
  TypeBuilder& Field(std::string name, M C::*member) {
    FieldListBuilder<T>::Field(std::move(name), member);
    return *this;
  }
  template <class V>
  TypeBuilder& Property(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set) {
    FieldListBuilder<T>::template Property<V>(std::move(name), std::move(get), std::move(set));
    return *this;
  }

  // A process-wide value shown as a field of the type (the run-state record).
  template <class M>
  TypeBuilder& Static(std::string name, M* variable) {
    FieldInfo f = FieldListBuilder<T>::template MakeField<M>(std::move(name), [variable](void*) -> M& { return *variable; });
    f.isStatic = true;
    f.keep = [variable]() -> std::function<void()> {
      return [variable, kept = *variable] { *variable = kept; };
    };
    info_.statics.push_back(std::move(f));
    return *this;
  }

  // The statics belong to the scene: a load in place of everything calls `reset` first.
  TypeBuilder& StaticsResetWithScene(void (*reset)()) {
    info_.resetStaticsWithScene = reset;
    return *this;
  }

  // An operation callable from scene events and scripts: no argument or one argument.
  template <class C, class R>
  TypeBuilder& Op(std::string name, R (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    info_.operations.push_back({std::move(name), "", [fn](void* s, const nlohmann::json&, ReferenceResolver&) {
                                  (static_cast<T*>(s)->*fn)();
                                }});
    return *this;
  }

  template <class C, class R, class A>
  TypeBuilder& Op(std::string name, R (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    using Arg = std::remove_cvref_t<A>;
    info_.operations.push_back({std::move(name), FieldCodec<Arg>::kKind,
                                [fn](void* s, const nlohmann::json& j, ReferenceResolver& refs) {
                                  Arg arg{};
                                  FieldCodec<Arg>::Read(j, arg, refs);
                                  (static_cast<T*>(s)->*fn)(arg);
                                }});
    return *this;
  }

  TypeInfo& info() { return info_; }

 private:
  TypeInfo& info_;
};

}  // namespace engine
