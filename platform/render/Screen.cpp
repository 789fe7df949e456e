/*
 * Holds one process-wide view size, read back as last set.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {
int g_width = 1280;
int g_height = 720;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetSize(int width, int height) {
  // Never below 1: a 0 by 720 request stores 1 by 720.
  g_width = std::max(1, width);
  g_height = std::max(1, height);
}

}  // namespace engine
