#pragma once

#include "platform/ui/Vec2.h"

namespace engine {

class Button;
class Engine;
class Graphic;

// Finds what a click at a window point lands on: canvases by sort order (later ones
// first among equals), and within a canvas the widget drawn last. Points are in pixels
// from the window's bottom left.
class UiRaycaster {
 public:
  // The topmost graphic taking clicks there, or nullptr.
  static Graphic* GraphicAt(const Engine& engine, Vec2 point, Vec2 screenSize);
  // The button that graphic belongs to (itself or a parent), if it takes the click now.
  // A non-interactable button still swallows the click: nothing below it is pressed.
  static Button* ButtonAt(const Engine& engine, Vec2 point, Vec2 screenSize);
};

}  // namespace engine
