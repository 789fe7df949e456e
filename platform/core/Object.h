#pragma once

#include <cstdint>

namespace engine {

// Identity of a live engine object: a slot index plus the slot's generation, so an id
// of a destroyed object never matches the object that later reuses the slot.
struct ObjectId {
  uint32_t index = 0;  // 0 is never a live object
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
  explicit operator bool() const { return index != 0; }
};

// Base of everything a weak handle can point at: scene objects and components.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }

  // The live object behind an id, or nullptr once it was destroyed.
  static Object* Resolve(ObjectId id);

 protected:
  // From here on handles to this object read empty, though its memory lives on until
  // the engine frees it at the end of the frame.
  void ReleaseId();

 private:
  ObjectId id_;
};

}  // namespace engine
