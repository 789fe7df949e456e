/*
 * Lends out reusable effect copies, one slot of copies per registry entry. Spawn checks the index,
 * has TakeCopy choose or make a copy, then places and activates it. A serial that rises with each
 * hand-out is stamped on the copy, and comparing stamps tells which was used longest ago.
 */
#include "kit/effects/EffectsPool.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace kit {
namespace {

engine::Ref<EffectsPool>& Current() {
  static engine::Ref<EffectsPool> current;
  return current;
}

}  // namespace

void PoolEntry::ReflectFields(engine::FieldListBuilder<PoolEntry>& f) {
  f.Field("prefab", &PoolEntry::prefab).Field("poolSize", &PoolEntry::poolSize);
}

ENGINE_DEFINE_COMPONENT(EffectsPool, engine::Component)

void EffectsPool::Reflect(engine::TypeBuilder<EffectsPool>& t) { t.Field("registry", &EffectsPool::registry); }

EffectsPool* EffectsPool::Instance() { return Current().Get(); }

void EffectsPool::OnEnable() { Current() = this; }

void EffectsPool::OnDisable() {
  // Clears the reference only if it is still this pool, so disabling an older pool does not drop a
  // newer one.
  if (Current() == this) Current() = nullptr;
}

engine::SceneObject* EffectsPool::Spawn(int index, engine::Vec3 position, engine::Quat rotation) {
  if (index < 0 || static_cast<size_t>(index) >= registry.size() || !registry[index].prefab) return nullptr;
  // Slots share the registry's indexes and are added when the registry has grown.
  if (slots_.size() < registry.size()) slots_.resize(registry.size());
  engine::SceneObject* copy = TakeCopy(slots_[index], registry[index]);
  // A copy still showing is restarted, so its hooks see a fresh spawn.
  copy->SetActive(false);
  // The copy may have been hung on another object since its last use. Parent and pose are set
  // while it is inactive, so its enable hooks already see the right place.
  copy->transform().SetParent(&transform());
  copy->transform().SetPosition(position);
  copy->transform().SetRotation(rotation);
  copy->SetActive(true);
  return copy;
}

engine::SceneObject* EffectsPool::TakeCopy(Slot& slot, const PoolEntry& entry) {
  // Copies destroyed with what they stuck to are made again.
  for (Copy& c : slot.copies) {
    if (!c.object) c = {&MakeCopy(entry), 0};
  }
  Copy* chosen = nullptr;
  for (Copy& c : slot.copies) {
    if (!c.object->activeSelf() && (!chosen || c.handedOut < chosen->handedOut)) chosen = &c;
  }
  // A pool size below 1 counts as 1, so the fallback below has a front copy to start from.
  if (!chosen && slot.copies.size() < static_cast<size_t>(std::max(entry.poolSize, 1))) {
    slot.copies.push_back({&MakeCopy(entry), 0});
    chosen = &slot.copies.back();
  }
  if (!chosen) {
    // All copies are showing, so the oldest is taken back: with stamps 5 and 6 and a serial of 6,
    // the copy stamped 5 is reused and becomes 7.
    chosen = &slot.copies.front();
    for (Copy& c : slot.copies) {
      if (c.handedOut < chosen->handedOut) chosen = &c;
    }
  }
  chosen->handedOut = ++serial_;
  return chosen->object.Get();
}

engine::SceneObject& EffectsPool::MakeCopy(const PoolEntry& entry) {
  engine::SceneObject& copy = gameObject().engine().Clone(*entry.prefab, &gameObject());
  copy.SetActive(false);
  return copy;
}

void EffectsPool::Recycle(engine::SceneObject& copy) {
  copy.SetActive(false);
  copy.transform().SetParent(&transform());
}

size_t EffectsPool::CopiesOf(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= slots_.size()) return 0;
  size_t n = 0;
  for (const Copy& c : slots_[index].copies) n += c.object ? 1 : 0;
  return n;
}

}  // namespace kit
