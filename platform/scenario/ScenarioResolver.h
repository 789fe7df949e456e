#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/ReferenceResolver.h"

namespace engine {

// References a script passes as values ("Canvas/Panel") name active objects by path
// from the roots of the loaded scenes.
class ScenarioResolver : public ReferenceResolver {
 public:
  explicit ScenarioResolver(Engine& engine) : engine_(engine) {}
  SceneObject* Resolve(std::string_view path) override { return engine_.FindObject(path); }

 private:
  Engine& engine_;
};

}  // namespace engine
