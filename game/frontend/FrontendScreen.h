#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

// What every front-end screen does the same way: scenes forward and back by build index,
// and the menus' free cursor at normal speed.
namespace game::frontend {

// The active scene's build index plus `step` (1 forward, -1 back).
inline int SceneFromActive(int step) {
  engine::Engine& engine = engine::Engine::Current();
  return engine.scenes().GetActiveScene().buildIndex() + step;
}

inline void LoadSceneFromActive(int step) {
  engine::Engine::Current().scenes().LoadScene(SceneFromActive(step));
}

// The cursor is not locked (the window frees it over buttons) and time runs at 1.
void FreeCursorAndTime();

}  // namespace game::frontend
