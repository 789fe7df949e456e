#pragma once

#include <memory>

#include <epoxy/gl.h>

#include "platform/backend/sdl/GlProgram.h"
#include "platform/backend/sdl/Mat4.h"

namespace engine {

// The sky round the eye, at the far plane behind everything drawn: a dome whose colour,
// zenith to horizon and a short way below it to the ground's, is worked out at its
// vertices, and a patch round the sun (or moon) for its disc and glow. A software
// renderer shades each pixel of it with little more than a copy; whatever lies below the
// dome's rim is left to the clear, which takes the ground's colour.
class SkyDome {
 public:
  struct Colours {
    Vec3 zenith, horizon, ground;
    Vec3 toSun;  // unit
    Vec3 sun;    // black for none
  };

  SkyDome();
  ~SkyDome();
  SkyDome(const SkyDome&) = delete;
  SkyDome& operator=(const SkyDome&) = delete;

  // With depth testing against what is drawn, into the bound framebuffer.
  void Draw(const Mat4& viewProjection, Vec3 eye, const Colours& colours);
  // Draw calls a Draw makes.
  static constexpr int kDrawCalls = 2;

 private:
  std::unique_ptr<GlProgram> dome_, sun_;
  GLuint domeVao_ = 0, domeVertices_ = 0, domeIndices_ = 0;
  GLsizei domeIndexCount_ = 0;
  GLuint sunVao_ = 0, sunCorners_ = 0;
};

}  // namespace engine
