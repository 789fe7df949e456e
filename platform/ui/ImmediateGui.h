#pragma once

#include <string>
#include <vector>

#include "platform/ui/PixelRect.h"

namespace engine {

class Behaviour;
class Engine;

// A label of the immediate-mode interface: screen pixels from the top-left corner, y down.
struct GuiLabel {
  PixelRect rect;
  std::string text;
};

// The immediate-mode interface: behaviours that join it get OnDrawGUI once per drawn
// frame and place labels there; the window draws what the pass gathered over the widgets.
// Headless runs gather nothing unless a test runs a pass.
class ImmediateGui {
 public:
  // On the behaviour's engine; a behaviour joins while enabled.
  static void Join(Behaviour& behaviour);
  static void Leave(Behaviour& behaviour);
  // Only during a pass; ignored outside one.
  static void Label(const PixelRect& rect, std::string text);
  // OnDrawGUI of every joined behaviour that is active and has started, in joining order.
  static std::vector<GuiLabel> Pass(const Engine& engine);
};

}  // namespace engine
