#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/effects/PoolEntry.h"
#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace kit {

// Keeps copies of short-lived effects (bullet marks, bursts) and hands them out by
// their index in the registry, so no object is made per shot. Copies live inactive
// under the pool's object; a spawn takes a free one, else the one handed out longest
// ago. Copies are made on the first spawn of their kind.
class EffectsPool : public engine::Component {
  ENGINE_COMPONENT(EffectsPool)
 public:
  std::vector<PoolEntry> registry;

  // The pool enabled last, or nullptr.
  static EffectsPool* Instance();

  // An active copy of registry entry `index` at the pose, under the pool's object;
  // nullptr for an index outside the registry or an entry without a template.
  engine::SceneObject* Spawn(int index, engine::Vec3 position, engine::Quat rotation = engine::Quat::Identity());
  // Puts a copy back: inactive, under the pool's object again.
  void Recycle(engine::SceneObject& copy);
  // Copies made so far of an entry.
  size_t CopiesOf(int index) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Copy {
    engine::Ref<engine::SceneObject> object;
    uint64_t handedOut = 0;  // spawn serial of its last hand-out
  };
  struct Slot {
    std::vector<Copy> copies;
  };

  engine::SceneObject* TakeCopy(Slot& slot, const PoolEntry& entry);
  engine::SceneObject& MakeCopy(const PoolEntry& entry);

  std::vector<Slot> slots_;
  uint64_t serial_ = 0;
};

}  // namespace kit
