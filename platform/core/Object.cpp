/*
 * Hands every Object an id at construction and lets Resolve turn that id back into a pointer while
 * the object is live. Released slots are reused, the last freed first, under a higher generation:
 * after {5, 1} is released, the next owner of slot 5 gets {5, 2} and the old id resolves to
 * nullptr.
 */
#include "platform/core/Object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots{1};  // slot 0 stays empty
  std::vector<uint32_t> freeList;
};

Table& Objects() {
  static Table table;
  return table;
}

}  // namespace

Object::Object() {
  Table& t = Objects();
  uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  assert(t.slots[index].object == nullptr && "a free slot still holds an object");
  t.slots[index].object = this;
  id_ = {index, t.slots[index].generation};
}

Object::~Object() { ReleaseId(); }

void Object::ReleaseId() {
  // Already released: the destructor calls this again after an early release, and freeing the slot
  // twice could hand it to two objects.
  if (id_.index == 0) return;
  Table& t = Objects();
  Slot& slot = t.slots[id_.index];
  // The table and the object agree, or some handle already reads a stranger.
  assert(slot.object == this && slot.generation == id_.generation);
  slot.object = nullptr;
  ++slot.generation;
  t.freeList.push_back(id_.index);
  id_ = {};
}

Object* Object::Resolve(ObjectId id) {
  const Table& t = Objects();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
