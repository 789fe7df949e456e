#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace engine {

// What a widget draws: images and text labels. Its colour's alpha is multiplied by
// the groups above it when drawn.
class Graphic : public Component {
  ENGINE_COMPONENT(Graphic)
 public:
  ~Graphic() override = 0;

  Color color = Color::White();
  // Takes clicks (and so hides widgets below it from them).
  bool raycastTarget = true;
};

}  // namespace engine
