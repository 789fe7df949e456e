/*
 * Finds a widget's pixel rectangle by collecting its parents on the way up, then placing each
 * inside the one before on the way down.
 */
#include "platform/ui/UiLayout.h"

#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace engine {

Canvas* UiLayout::RootCanvasOf(const SceneObject& object) {
  Canvas* root = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    // The walk goes on after a match, so a canvas further out replaces a nearer one.
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  }
  return root;
}

PixelRect UiLayout::ChildRect(const SceneObject& child, const PixelRect& parent, float scale) {
  const UiRect* rect = child.GetComponent<UiRect>();
  return rect ? rect->Place(parent, scale) : parent;
}

PixelRect UiLayout::ScreenRect(const SceneObject& object, Vec2 screenSize) {
  Canvas* canvas = RootCanvasOf(object);
  std::vector<const SceneObject*> chain;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const SceneObject* o = &t->gameObject();
    // The canvas stays out of the chain: it fills the window, whatever UiRect its own object has.
    if (canvas && o == &canvas->gameObject()) break;
    chain.push_back(o);
  }
  float scale = canvas ? canvas->ScaleFactor(screenSize) : 1;
  PixelRect rect{0, 0, screenSize.x, screenSize.y};
  // The chain starts at the object itself, so it is read backwards to place parents before
  // children.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) rect = ChildRect(**it, rect, scale);
  return rect;
}

}  // namespace engine
