/*
 * Turns a window size into pixels per canvas unit, blending the two axis ratios and multiplying by
 * one process-wide user scale unless the canvas opts out.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Canvas, Component)

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Field("sortOrder", &Canvas::sortOrder)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("followsUiScale", &Canvas::followsUiScale)
      .Field("worldSpace", &Canvas::worldSpace)
      .Field("worldUnitsPerUnit", &Canvas::worldUnitsPerUnit);
}

namespace {
float uiScale = 1;
}  // namespace

float Canvas::UiScale() { return uiScale; }

// Zero, negative, infinite and NaN scales fall back to 1, so the multiplier in ScaleFactor stays
// positive and finite.
void Canvas::SetUiScale(float scale) { uiScale = std::isfinite(scale) && scale > 0 ? scale : 1; }

float Canvas::ScaleFactor(Vec2 screenSize) const {
  float user = followsUiScale ? uiScale : 1;
  // Guards the logarithms below, which need positive ratios.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return user;
  // Blending in log space keeps a window twice as wide and half as tall at scale 1.
  float logWidth = std::log2(screenSize.x / referenceResolution.x);
  float logHeight = std::log2(screenSize.y / referenceResolution.y);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // For reference 800x600, window 1600x600 and match 0.5, the logs are 1 and 0, the blend is 0.5
  // and the result about 1.41 times user.
  return user * std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
