/*
 * Turns the presses, moves and releases of each pointer into button clicks and slider or scrollbar
 * values. Press stores what lay under the pointer as a Grab under the pointer's id; Move and
 * Release work from that Grab, wherever the pointer is now, and ignore an id that has none.
 */
#include "platform/input/UiPointer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRaycaster.h"

namespace engine {
namespace {

template <class T>
T* Usable(T* widget) {
  // Null is accepted, so a failed parent lookup or an empty Ref can be passed straight in.
  if (!widget || !widget->isActiveAndEnabled() || !UiGroup::AllowsInteraction(widget->gameObject())) return nullptr;
  return widget;
}

// Where along a widget's long side the point lies, 0 at the left or bottom.
float Along(const PixelRect& r, Vec2 point, float handle) {
  bool vertical = r.height > r.width;
  float start = vertical ? r.y : r.x;
  float length = (vertical ? r.height : r.width) - handle;
  // A handle as long as its track has nowhere to go, and the division below would be by zero.
  if (length <= 0) return 0;
  // Half the handle is taken off so that its centre follows the pointer: on a track from 100, 200
  // long, with a handle of 50, a point at 200 gives 75 / 150 = 0.5.
  float at = (vertical ? point.y : point.x) - start - handle / 2;
  return std::clamp(at / length, 0.0f, 1.0f);
}

}  // namespace

bool UiPointer::Press(int pointer, Vec2 point, Vec2 screen) {
  Graphic* hit = UiRaycaster::GraphicAt(engine_, point, screen);
  if (!hit) return false;
  Grab grab;
  grab.button = UiRaycaster::ButtonAt(engine_, point, screen);
  grab.slider = Usable(hit->gameObject().GetComponentInParent<Slider>());
  grab.scrollbar = Usable(hit->gameObject().GetComponentInParent<Scrollbar>());
  // Stored even when no widget was found: any graphic hit claims the press and counts as dragging
  // until it is released or cancelled.
  grabs_[pointer] = grab;
  Drag(grab, point, screen);
  return true;
}

void UiPointer::Move(int pointer, Vec2 point, Vec2 screen) {
  auto it = grabs_.find(pointer);
  if (it != grabs_.end()) Drag(it->second, point, screen);
}

void UiPointer::Release(int pointer, Vec2 point, Vec2 screen) {
  auto it = grabs_.find(pointer);
  if (it == grabs_.end()) return;
  // Copied out and erased first, so the grab is already gone while SetValue and Click run.
  Grab grab = it->second;
  grabs_.erase(it);
  Drag(grab, point, screen);
  Button* pressed = grab.button.Get();
  if (pressed && UiRaycaster::ButtonAt(engine_, point, screen) == pressed) pressed->Click();
}

void UiPointer::Drag(const Grab& grab, Vec2 point, Vec2 screen) {
  // Usability is checked again on each call, so a widget disabled in mid-drag stops following. A
  // slider takes precedence over a scrollbar.
  if (Slider* s = Usable(grab.slider.Get())) {
    PixelRect r = UiLayout::ScreenRect(s->gameObject(), screen);
    s->SetValue(s->min + Along(r, point, 0) * (s->max - s->min));
  } else if (Scrollbar* b = Usable(grab.scrollbar.Get())) {
    PixelRect r = UiLayout::ScreenRect(b->gameObject(), screen);
    float handle = b->size() * std::max(r.width, r.height);
    b->SetValue(Along(r, point, handle));
  }
}

bool UiPointer::HasPointerWidgets(const Engine& engine) {
  for (Button* b : engine.FindObjectsOfType<Button>()) {
    if (b->IsInteractable()) return true;
  }
  for (Slider* s : engine.FindObjectsOfType<Slider>()) {
    if (Usable(s)) return true;
  }
  for (Scrollbar* s : engine.FindObjectsOfType<Scrollbar>()) {
    if (Usable(s)) return true;
  }
  return false;
}

}  // namespace engine
