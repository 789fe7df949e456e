#pragma once

#include "platform/core/SceneObject.h"
#include "platform/ui/PixelRect.h"
#include "platform/ui/Vec2.h"

namespace engine {

class Canvas;

// Places widgets on a window: the root canvas fills it, and each UiRect below is placed
// inside its parent's rectangle (objects without one pass their parent's through).
class UiLayout {
 public:
  // The outermost canvas on the object or its parents, or nullptr.
  static Canvas* RootCanvasOf(const SceneObject& object);
  // The object's rectangle in pixels on a window of the given pixel size.
  static PixelRect ScreenRect(const SceneObject& object, Vec2 screenSize);
  // The rectangle of `child` given its parent's, at the root canvas's scale.
  static PixelRect ChildRect(const SceneObject& child, const PixelRect& parent, float scale);
};

}  // namespace engine
