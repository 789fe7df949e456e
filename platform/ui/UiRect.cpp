/*
 * Registers the layout fields and computes a rectangle from its parent's, treating the horizontal
 * and vertical axes alike.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(UiRect, Component)

void UiRect::Reflect(TypeBuilder<UiRect>& t) {
  t.Field("anchorMin", &UiRect::anchorMin)
      .Field("anchorMax", &UiRect::anchorMax)
      .Field("pivot", &UiRect::pivot)
      .Field("sizeDelta", &UiRect::sizeDelta)
      .Field("anchoredPosition", &UiRect::anchoredPosition);
}

PixelRect UiRect::Place(const PixelRect& parent, float scale) const {
  // With a parent from 0 to 200, both anchors and the pivot at 0.5, size 100, offset 10 and scale
  // 2: lo and hi are 100, the extent is 200, the pivot lands at 120 and the start is 20.
  auto axis = [&](float origin, float extent, float aMin, float aMax, float piv, float size, float offset,
                  float& outStart, float& outExtent) {
    float lo = origin + extent * aMin;
    float hi = origin + extent * aMax;
    // A negative size insets a stretched widget.
    outExtent = (hi - lo) + size * scale;
    float pivotAt = lo + (hi - lo) * piv + offset * scale;
    outStart = pivotAt - outExtent * piv;
  };
  PixelRect r;
  axis(parent.x, parent.width, anchorMin.x, anchorMax.x, pivot.x, sizeDelta.x, anchoredPosition.x, r.x, r.width);
  axis(parent.y, parent.height, anchorMin.y, anchorMax.y, pivot.y, sizeDelta.y, anchoredPosition.y, r.y, r.height);
  return r;
}

}  // namespace engine
