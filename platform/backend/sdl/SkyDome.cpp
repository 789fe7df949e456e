#include "platform/backend/sdl/SkyDome.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "platform/backend/sdl/GlBuffers.h"

namespace engine {
namespace {

// Both parts are placed by direction from the eye; clip depth equals w, so the sky lies on
// the far plane at any near or far clip.
constexpr const char* kVertexPrelude = R"(#version 330 core
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
vec4 OnFarPlane(vec3 direction) { return (uViewProjection * vec4(uCameraPosition + direction, 1.0)).xyww; }
)";

constexpr const char* kDomeVertex = R"(
layout(location = 0) in vec3 aDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec3 vColor;
void main() {
  float y = aDirection.y;
  vColor = y >= 0.0 ? mix(uHorizon, uZenith, pow(y, 0.6)) : mix(uHorizon, uGround, pow(min(-y * 4.0, 1.0), 0.5));
  gl_Position = OnFarPlane(aDirection);
}
)";

constexpr const char* kDomeFragment = R"(#version 330 core
in vec3 vColor;
out vec4 oColor;
void main() { oColor = vec4(vColor, 1.0); }
)";

// A square facing the eye round the sun, wide enough for the faintest of its glow.
constexpr const char* kSunVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform vec3 uSunDirection;
out vec3 vDirection;
void main() {
  vec3 s = uSunDirection;
  vec3 across = normalize(cross(abs(s.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0), s));
  vec3 up = cross(s, across);
  vDirection = s + (across * aCorner.x + up * aCorner.y) * 0.45;
  gl_Position = OnFarPlane(vDirection);
}
)";

// Premultiplied over the dome: disc and glow as one colour, the disc's cover as alpha.
constexpr const char* kSunFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 oColor;
void main() {
  float facing = max(dot(normalize(vDirection), uSunDirection), 0.0);
  float disc = smoothstep(0.9993, 0.9996, facing);
  // facing to the 64th by squaring: cheaper than pow on a software renderer.
  float glow = facing * facing;
  glow *= glow;
  glow *= glow;
  glow *= glow;
  glow *= glow;
  glow *= glow * 0.35;
  oColor = vec4(uSunColor * (disc + glow * (1.0 - disc)), disc);
}
)";

// Rings of the dome by height: above the horizon evenly in the colour's own measure,
// pow(y, 0.6), so the gradient interpolates smoothly between them; below, evenly in the
// ground blend's, down to where it is all ground colour.
constexpr int kBelow = 6, kAbove = 14, kAround = 48;

std::vector<float> RingHeights() {
  std::vector<float> heights;
  for (int k = kBelow; k >= 1; --k) {
    float t = static_cast<float>(k) / kBelow;
    heights.push_back(-t * t / 4);
  }
  for (int k = 0; k <= kAbove; ++k) {
    heights.push_back(std::pow(static_cast<float>(k) / kAbove, 1 / 0.6f));
  }
  return heights;
}

}  // namespace

SkyDome::SkyDome() {
  dome_ = std::make_unique<GlProgram>((std::string(kVertexPrelude) + kDomeVertex).c_str(), kDomeFragment);
  sun_ = std::make_unique<GlProgram>((std::string(kVertexPrelude) + kSunVertex).c_str(), kSunFragment);

  std::vector<float> heights = RingHeights();
  std::vector<float> directions;
  for (float y : heights) {
    float across = std::sqrt(std::max(0.0f, 1 - y * y));
    for (int i = 0; i < kAround; ++i) {
      float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kAround;
      directions.insert(directions.end(), {across * std::cos(a), y, across * std::sin(a)});
    }
  }
  std::vector<uint32_t> indices;
  auto at = [&](size_t ring, int i) { return static_cast<uint32_t>(ring * kAround + static_cast<size_t>(i % kAround)); };
  for (size_t ring = 0; ring + 1 < heights.size(); ++ring) {
    for (int i = 0; i < kAround; ++i) {
      indices.insert(indices.end(), {at(ring, i), at(ring + 1, i), at(ring + 1, i + 1),
                                     at(ring, i), at(ring + 1, i + 1), at(ring, i + 1)});
    }
  }
  domeIndexCount_ = static_cast<GLsizei>(indices.size());
  glGenVertexArrays(1, &domeVao_);
  glBindVertexArray(domeVao_);
  domeVertices_ = StaticBuffer(GL_ARRAY_BUFFER, directions.data(), directions.size() * sizeof(float));
  FloatAttribute(0, 3);
  domeIndices_ = StaticBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.data(), indices.size() * sizeof(uint32_t));

  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenVertexArrays(1, &sunVao_);
  glBindVertexArray(sunVao_);
  sunCorners_ = StaticBuffer(GL_ARRAY_BUFFER, corners, sizeof corners);
  FloatAttribute(0, 2);
  glBindVertexArray(0);
}

SkyDome::~SkyDome() {
  GLuint buffers[] = {domeVertices_, domeIndices_, sunCorners_};
  glDeleteBuffers(3, buffers);
  GLuint arrays[] = {domeVao_, sunVao_};
  glDeleteVertexArrays(2, arrays);
}

void SkyDome::Draw(const Mat4& viewProjection, Vec3 eye, const Colours& c) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // Its rings are seen from inside, in either winding.
  glDisable(GL_CULL_FACE);
  auto use = [&](GlProgram& program) {
    program.Use();
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
    glUniform3f(program.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
  };
  use(*dome_);
  glUniform3f(dome_->Uniform("uZenith"), c.zenith.x, c.zenith.y, c.zenith.z);
  glUniform3f(dome_->Uniform("uHorizon"), c.horizon.x, c.horizon.y, c.horizon.z);
  glUniform3f(dome_->Uniform("uGround"), c.ground.x, c.ground.y, c.ground.z);
  glBindVertexArray(domeVao_);
  // With the ground the horizon's colour (fog), all below the horizon is the clear's.
  const GLsizei below = c.ground == c.horizon ? kBelow * kAround * 6 : 0;
  glDrawElements(GL_TRIANGLES, domeIndexCount_ - below, GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<size_t>(below) * sizeof(uint32_t)));

  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  use(*sun_);
  glUniform3f(sun_->Uniform("uSunDirection"), c.toSun.x, c.toSun.y, c.toSun.z);
  glUniform3f(sun_->Uniform("uSunColor"), c.sun.x, c.sun.y, c.sun.z);
  glBindVertexArray(sunVao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace engine
