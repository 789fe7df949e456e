#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeInfo.h"

namespace engine {

// Every component type by name. A type registers the first time its StaticType() is
// asked for; each module offers a function that asks for all of its types, which the
// programs call at start-up so scene files and scripts can name them.
class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  const TypeInfo* Find(std::string_view name) const;
  std::vector<const TypeInfo*> All() const;
  // Every type's statics that belong to a scene, back to their start values.
  void ResetSceneStatics() const;
  // What puts the scene's statics back as they are now: a load that fails after the
  // reset leaves the scene still running with its own look.
  std::vector<std::function<void()>> KeepSceneStatics() const;

  template <class T, class Base>
  const TypeInfo& Register(std::string name);

 private:
  TypeInfo& Add(std::unique_ptr<TypeInfo> info);
  // Found by a file's text as it lies, without copying it into a string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>, NameHash, std::equal_to<>> types_;
  std::vector<const TypeInfo*> order_;
};

template <class T, class Base>
const TypeInfo& TypeRegistry::Register(std::string name) {
  static_assert(std::is_base_of_v<Base, T>);
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->base = &Base::StaticType();
  if constexpr (!std::is_abstract_v<T>) {
    info->create = [] { return std::unique_ptr<Component>(new T()); };
  }
  info->cast = [](Component& c) -> void* { return static_cast<T*>(&c); };
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    // A hook counts as overridden when the name resolves in a class below Behaviour.
    info->hasStart = !std::is_same_v<decltype(&T::OnStart), void (Behaviour::*)()>;
    info->hasUpdate = !std::is_same_v<decltype(&T::OnUpdate), void (Behaviour::*)()>;
    info->hasLateUpdate = !std::is_same_v<decltype(&T::OnLateUpdate), void (Behaviour::*)()>;
    info->hasPhysicsStep = !std::is_same_v<decltype(&T::OnPhysicsStep), void (Behaviour::*)()>;
  }
  TypeInfo& added = Add(std::move(info));
  TypeBuilder<T> builder(added);
  T::Reflect(builder);
  return added;
}

}  // namespace engine

#define ENGINE_DEFINE_COMPONENT(Class, Base)                                               \
  const ::engine::TypeInfo& Class::StaticType() {                                          \
    static const ::engine::TypeInfo& info = ::engine::TypeRegistry::Instance().Register<Class, Base>(#Class); \
    return info;                                                                           \
  }
