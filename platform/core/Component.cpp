/*
 * Holds the enabled switch and the base type entry that describes it as a field. Reading a saved
 * value goes through SetEnabled, which tells the engine at once, while cloning writes the flag
 * directly.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  owner_->engine().OnEnabledChanged(*this);
}


const TypeInfo& Component::StaticType() {
  static const TypeInfo& info = [] () -> const TypeInfo& {
    static TypeInfo base;
    base.name = "Component";
    base.cast = [](Component& c) -> void* { return &c; };
    base.fields.push_back({});
    FieldInfo& enabled = base.fields.back();
    enabled.name = "enabled";
    enabled.kind = "bool";
    enabled.read = [](void* s, const FieldValue& j, ReferenceResolver& refs) {
      bool v = true;
      FieldCodec<bool>::Read(j, v, refs);
      static_cast<Component*>(s)->SetEnabled(v);
    };
    enabled.write = [](const void* s) -> nlohmann::json { return static_cast<const Component*>(s)->enabled(); };
    // No hook may run here: CloneImpl copies fields before the new objects go live, and Activate
    // then reads the flag to decide on OnEnable.
    enabled.copy = [](const void* from, void* to, const CloneMap&) {
      static_cast<Component*>(to)->enabled_ = static_cast<const Component*>(from)->enabled_;
    };
    return base;
  }();
  return info;
}

}  // namespace engine
