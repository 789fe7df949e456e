/*
 * Turns a window point into the graphic, and then the button, that a click reaches. GraphicAt
 * tries the outermost screen canvases front to back and stops at the first with a hit. For each,
 * Visit walks the tree, passing down the rectangle and the groups' verdict. ButtonAt then climbs
 * from the graphic found to the nearest enabled button.
 */
#include "platform/ui/UiRaycaster.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiLayout.h"

namespace engine {
namespace {

bool BlocksHere(const SceneObject& o) {
  for (UiGroup* g : o.GetComponents<UiGroup>()) {
    if (g->enabled() && !g->blocksRaycasts) return false;
  }
  return true;
}

// Walks in drawing order, so the last hit is the one on top.
void Visit(const SceneObject& o, const PixelRect& rect, float scale, Vec2 point, bool raycasts, Graphic*& top) {
  if (!o.activeInHierarchy()) return;
  raycasts = raycasts && BlocksHere(o);
  // A miss here doesn't end the walk: children may reach outside their parent's rectangle and are
  // still tested.
  if (raycasts && rect.Contains(point)) {
    for (Graphic* g : o.GetComponents<Graphic>()) {
      if (g->enabled() && g->raycastTarget) top = g;
    }
  }
  for (Transform* child : o.transform().children()) {
    const SceneObject& c = child->gameObject();
    Visit(c, UiLayout::ChildRect(c, rect, scale), scale, point, raycasts, top);
  }
}

}  // namespace

Graphic* UiRaycaster::GraphicAt(const Engine& engine, Vec2 point, Vec2 screenSize) {
  std::vector<Canvas*> roots;
  for (Canvas* c : engine.FindObjectsOfType<Canvas>()) {
    if (c->enabled() && !c->worldSpace && UiLayout::RootCanvasOf(c->gameObject()) == c) roots.push_back(c);
  }
  // Reversing before a stable sort puts later canvases first among equals: A(1), B(0), C(0) become
  // C, B, A and then A, C, B.
  std::reverse(roots.begin(), roots.end());
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder > b->sortOrder; });
  for (Canvas* canvas : roots) {
    Graphic* top = nullptr;
    // Visit checks groups from the canvas object down, so the start value brings in those on its
    // parents.
    Visit(canvas->gameObject(), {0, 0, screenSize.x, screenSize.y}, canvas->ScaleFactor(screenSize), point,
          UiGroup::AllowsRaycasts(canvas->gameObject()), top);
    if (top) return top;
  }
  return nullptr;
}

Button* UiRaycaster::ButtonAt(const Engine& engine, Vec2 point, Vec2 screenSize) {
  Graphic* hit = GraphicAt(engine, point, screenSize);
  if (!hit) return nullptr;
  for (const Transform* t = &hit->gameObject().transform(); t; t = t->parent()) {
    for (Button* b : t->gameObject().GetComponents<Button>()) {
      if (b->enabled()) return b->IsInteractable() ? b : nullptr;
    }
  }
  return nullptr;
}

}  // namespace engine
