#pragma once

#include <cstdint>

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace engine {

struct TypeInfo;
template <class T>
class TypeBuilder;

// Declares a component type's registry entry. Put ENGINE_COMPONENT(Name) in the class
// body and ENGINE_DEFINE_COMPONENT(Name, Base) in its source file; the fields and
// operations go in `static void Reflect(engine::TypeBuilder<Name>& t)`.
#define ENGINE_COMPONENT(Class)                                              \
 public:                                                                     \
  static const ::engine::TypeInfo& StaticType();                             \
  const ::engine::TypeInfo& GetType() const override { return StaticType(); } \
  static void Reflect(::engine::TypeBuilder<Class>& t);                      \
  using EngineComponentType = Class;                                         \
                                                                             \
 private:

// A part of a scene object. Non-behaviour components (colliders, widgets) use the
// creation, enable, disable and destroy hooks to join and leave their subsystem.
class Component : public Object {
 public:
  Component() = default;

  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  virtual const TypeInfo& GetType() const = 0;
  static const TypeInfo& StaticType();

  template <class T>
  T* GetComponent() const { return owner_->GetComponent<T>(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class Engine;
  friend class Behaviour;

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enableCalled_ = false;  // OnEnable has run since the last OnDisable
  bool destroying_ = false;
  uint32_t typeSlot_ = 0;  // in the engine's list of its type
};

}  // namespace engine
