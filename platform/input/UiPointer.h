#pragma once

#include <unordered_map>

#include "platform/core/Ref.h"
#include "platform/ui/Vec2.h"

namespace engine {

class Button;
class Engine;
class Scrollbar;
class Slider;

// Routes a pointer (the mouse, or each finger of a touch screen) to the widgets under
// it: a button clicks when pressed and released on it, sliders and scrollbars follow
// a drag that began on them. Points are window pixels from the bottom left, as the
// layout places widgets.
class UiPointer {
 public:
  explicit UiPointer(Engine& engine) : engine_(engine) {}

  // True when the press landed on a widget (so it is not also a shot).
  bool Press(int pointer, Vec2 point, Vec2 screen);
  void Move(int pointer, Vec2 point, Vec2 screen);
  void Release(int pointer, Vec2 point, Vec2 screen);
  // Forgets a pointer without clicking (focus lost, touch cancelled).
  void Cancel(int pointer) { grabs_.erase(pointer); }
  bool IsDragging() const { return !grabs_.empty(); }

  // Some active widget on screen can be pressed or dragged: menus want a free cursor.
  static bool HasPointerWidgets(const Engine& engine);

 private:
  struct Grab {
    Ref<Button> button;
    Ref<Slider> slider;
    Ref<Scrollbar> scrollbar;
  };

  void Drag(const Grab& grab, Vec2 point, Vec2 screen);

  Engine& engine_;
  std::unordered_map<int, Grab> grabs_;
};

}  // namespace engine
