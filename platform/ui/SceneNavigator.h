#pragma once

#include "platform/core/Component.h"

namespace engine {

// Scene changes for buttons and scene events to call: the next or previous screen of
// the build list, the active scene again, or a scene by build index. Screens that are
// still stand-ins and test ranges go on with it; a screen's controller loads its own.
class SceneNavigator : public Component {
  ENGINE_COMPONENT(SceneNavigator)
 public:
  void LoadNext();
  void LoadPrevious();
  void ReloadActive();
  void Load(int buildIndex);
};

}  // namespace engine
