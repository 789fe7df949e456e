#pragma once

namespace engine {

// The size of the game's view in pixels. The window backend sets it; headless runs keep
// whatever a test or script sets (1280 by 720 at start).
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
};

}  // namespace engine
