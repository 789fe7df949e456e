#pragma once

#include <unordered_map>

#include "platform/core/Object.h"

namespace engine {

// Originals to copies during Clone; references to anything outside the copied
// hierarchy are kept as they are.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }
  Object* Remap(Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? original : it->second;
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
