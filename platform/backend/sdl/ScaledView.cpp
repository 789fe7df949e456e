/*
 * Renders the 3D view into a smaller offscreen target and stretches it over the window. Begin and
 * End bracket the drawing, and active_ carries Begin's choice over to End. The target is kept
 * between frames and rebuilt when its size changes.
 */
#include "platform/backend/sdl/ScaledView.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScaledView::~ScaledView() { Release(); }

void ScaledView::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names and sizes make a second Release do nothing and force the next scaled Begin to
  // build anew.
  framebuffer_ = colour_ = depth_ = 0;
  width_ = height_ = 0;
}

void ScaledView::Begin(int width, int height, int& drawWidth, int& drawHeight) {
  drawWidth = width;
  drawHeight = height;
  active_ = scale_ < 0.999f && width > 0 && height > 0;
  if (!active_) return;
  // At 0.75 a 1920 by 1080 window is drawn at 1440 by 810; the floor of 1 keeps a tiny scale from
  // asking for an empty target.
  drawWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale_)));
  drawHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale_)));
  if (drawWidth != width_ || drawHeight != height_) {
    Release();
    width_ = drawWidth;
    height_ = drawHeight;
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // Without the target the view is drawn at full size.
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      Release();
      active_ = false;
      drawWidth = width;
      drawHeight = height;
      return;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void ScaledView::End(int width, int height) {
  if (!active_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Colour alone is copied: GL allows linear filtering for colour but not for depth.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
}

}  // namespace engine
