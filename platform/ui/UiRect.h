#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PixelRect.h"
#include "platform/ui/Vec2.h"

namespace engine {

// A widget's rectangle relative to its parent's: anchors are fractions of the parent
// (0,0 bottom left, 1,1 top right), the pivot a fraction of this rectangle, and
// sizeDelta and anchoredPosition are in canvas units. The transform's rotation and
// scale play no part in the layout.
class UiRect : public Component {
  ENGINE_COMPONENT(UiRect)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  // Size beyond the span between the anchors.
  Vec2 sizeDelta{100, 100};
  // The pivot's offset from the anchors' reference point.
  Vec2 anchoredPosition{0, 0};

  // This rectangle in pixels inside its parent's, at `scale` pixels per canvas unit.
  PixelRect Place(const PixelRect& parent, float scale = 1) const;
};

}  // namespace engine
