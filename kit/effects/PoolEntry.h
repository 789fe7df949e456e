#pragma once

#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
template <class T>
class FieldListBuilder;
}  // namespace engine

namespace kit {

// One kind of pooled effect: the template copied and how many copies are kept.
struct PoolEntry {
  engine::Ref<engine::SceneObject> prefab;
  int poolSize = 8;

  static void ReflectFields(engine::FieldListBuilder<PoolEntry>& f);
};

}  // namespace kit
