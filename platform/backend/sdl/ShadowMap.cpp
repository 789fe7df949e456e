#include "platform/backend/sdl/ShadowMap.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Depth the map spans along the light on either side of the square's centre, metres:
// towers and gunships well above the player still cast.
constexpr float kDepthRange = 160;
// How far ahead of the eye the square is centred: most of what the player looks at.
constexpr float kAhead = 0.6f * ShadowMap::kReach;
// The square moves in steps of this many texels (2 m): a walking or turning player
// has the whole map drawn again every few steps, not every frame, and the shift is
// far inside the faded edge.
constexpr float kStepTexels = 64;

}  // namespace

ShadowMap::ShadowMap() {
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  // 16 bits keep 5 mm over the map's depth and halve what each lookup reads.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  // Linear filtering of the comparison gives each lookup a 2 by 2 percentage-closer filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float lit[] = {1, 1, 1, 1};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, lit);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &depth_);
}

bool ShadowMap::Fit(Vec3 lightDirection, Vec3 eye, Vec3 forward) {
  Vec3 flat{forward.x, 0, forward.z};
  flat = flat.Length() > 1e-4f ? flat.Normalized() : Vec3::Forward();
  Vec3 centre = eye + flat * kAhead;
  Vec3 d = lightDirection.Normalized();
  // A light straight down has no horizontal heading: any up will do that is not d.
  Quat turn = Quat::LookRotation(d, std::fabs(d.y) > 0.99f ? Vec3::Forward() : Vec3::Up());
  Mat4 view = Mat4::View({}, turn);
  // The centre in light space, snapped to whole steps of texels.
  const float step = 2 * kReach / kSize * kStepTexels;
  const auto& v = view.m;
  float x = v[0] * centre.x + v[4] * centre.y + v[8] * centre.z;
  float y = v[1] * centre.x + v[5] * centre.y + v[9] * centre.z;
  float z = v[2] * centre.x + v[6] * centre.y + v[10] * centre.z;
  x = std::round(x / step) * step;
  y = std::round(y / step) * step;
  z = std::round(z / step) * step;
  Mat4 fitted = Mat4::Ortho(x - kReach, x + kReach, y - kReach, y + kReach, -z - kDepthRange, -z + kDepthRange) * view;
  bool moved = fitted.m != lightViewProjection_.m;
  lightViewProjection_ = fitted;
  return moved;
}

ShadowMap::Region ShadowMap::RegionOf(const std::array<float, 4>& sphere) const {
  const auto& m = lightViewProjection_.m;
  float x = m[0] * sphere[0] + m[4] * sphere[1] + m[8] * sphere[2] + m[12];
  float y = m[1] * sphere[0] + m[5] * sphere[1] + m[9] * sphere[2] + m[13];
  // A texel or two more, for the filter and for edges the rasteriser rounds.
  float r = sphere[3] / kReach + 4.0f / kSize;
  auto texel = [](float ndc) { return static_cast<int>(std::floor((ndc * 0.5f + 0.5f) * kSize)); };
  int x0 = std::max(texel(x - r), 0), y0 = std::max(texel(y - r), 0);
  int x1 = std::min(texel(x + r) + 1, kSize), y1 = std::min(texel(y + r) + 1, kSize);
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

Mat4 ShadowMap::Narrowed(const Region& region) const {
  // Stretches the region's part of the light's view to the whole of it.
  float hx = static_cast<float>(region.width) / kSize, hy = static_cast<float>(region.height) / kSize;
  float cx = (region.x + region.width * 0.5f) / kSize * 2 - 1, cy = (region.y + region.height * 0.5f) / kSize * 2 - 1;
  Mat4 stretch;
  stretch.m[0] = 1 / hx, stretch.m[5] = 1 / hy, stretch.m[12] = -cx / hx, stretch.m[13] = -cy / hy;
  return stretch * lightViewProjection_;
}

void ShadowMap::Begin(const Region& region) {
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer_);
  glGetIntegerv(GL_VIEWPORT, previousViewport_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, kSize, kSize);
  glEnable(GL_SCISSOR_TEST);
  Also(region);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  // Both faces: ground planes and thin walls have one side only.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
}

void ShadowMap::Also(const Region& region) {
  glScissor(region.x, region.y, region.width, region.height);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::End() {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

void ShadowMap::Bind(GLenum unit) const {
  glActiveTexture(unit);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
