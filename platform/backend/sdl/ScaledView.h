#pragma once

#include <epoxy/gl.h>

namespace engine {

// Where the 3D view is drawn when the player lowers the resolution scale: a colour and
// depth target of that share of the window, stretched over the window afterwards.
class ScaledView {
 public:
  ScaledView() = default;
  ~ScaledView();
  ScaledView(const ScaledView&) = delete;
  ScaledView& operator=(const ScaledView&) = delete;

  void SetScale(float scale) { scale_ = scale; }
  // Binds the target for a window of this size and gives the size to draw at; at
  // scale 1 it leaves the window's framebuffer bound.
  void Begin(int width, int height, int& drawWidth, int& drawHeight);
  // Stretches what was drawn over the window's framebuffer and binds that again.
  void End(int width, int height);

 private:
  void Release();

  float scale_ = 1;
  bool active_ = false;
  int width_ = 0, height_ = 0;
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
};

}  // namespace engine
