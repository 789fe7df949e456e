#pragma once

#include "platform/engine/FieldListBuilder.h"
#include "platform/engine/Ref.h"

namespace engine {
class SceneObject;
}

namespace kit {

// One kind of pooled effect: the template copied and how many copies are kept.
struct PoolEntry {
  engine::Ref<engine::SceneObject> prefab;
  int poolSize = 8;

  static void ReflectFields(engine::FieldListBuilder<PoolEntry>& f);
};

}  // namespace kit
