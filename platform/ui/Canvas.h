#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Vec2.h"

namespace engine {

// The root of a widget tree. Widgets are laid out in canvas units, which scale to the
// window so that a layout made for the reference resolution fits any window size.
class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)
 public:
  // Higher orders draw on top and take clicks first.
  int sortOrder = 0;
  // Zero in either axis keeps one canvas unit per pixel.
  Vec2 referenceResolution{800, 600};
  // 0 scales with the window's width, 1 with its height, in between a blend.
  float matchWidthOrHeight = 0;
  // Grows and shrinks with the player's interface scale (a settings menu that must
  // always fit turns this off).
  bool followsUiScale = true;
  // Floats in the world at its object's place, facing the viewer, each canvas unit
  // `worldUnitsPerUnit` wide (a health bar over a head): drawn through the main camera,
  // sized by distance, under every screen canvas, and never takes clicks.
  bool worldSpace = false;
  float worldUnitsPerUnit = 0.01f;

  // Pixels per canvas unit for a window of the given pixel size.
  float ScaleFactor(Vec2 screenSize) const;

  // The player's interface scale, 1 unless set: process-wide, as the setting is.
  static float UiScale();
  static void SetUiScale(float scale);
};

}  // namespace engine
