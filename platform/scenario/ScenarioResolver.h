#pragma once

#include "platform/core/Engine.h"
#include "platform/core/ReferenceResolver.h"

namespace engine {

// References a script passes as values ("Canvas/Panel") name active objects by path
// from the roots of the loaded scenes; with `hiddenToo`, hidden ones as well (a field
// given back its own value may point at an object the scene keeps hidden).
class ScenarioResolver : public ReferenceResolver {
 public:
  explicit ScenarioResolver(Engine& engine, bool hiddenToo = false) : engine_(engine), hiddenToo_(hiddenToo) {}
  SceneObject* Resolve(std::string_view path) override {
    if (SceneObject* found = engine_.FindObject(path)) return found;
    if (!hiddenToo_) return nullptr;
    for (SceneObject* o : engine_.AllObjects()) {
      if (!o->IsDestroying() && o->Path() == path) return o;
    }
    return nullptr;
  }

 private:
  Engine& engine_;
  bool hiddenToo_;
};

}  // namespace engine
