#pragma once

#include <string_view>

namespace engine {

class SceneObject;

// Turns a reference written in a file or script ("Canvas/Panel") into an object.
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  // nullptr when nothing is there; the caller reports it.
  virtual SceneObject* Resolve(std::string_view path) = 0;
};

}  // namespace engine
