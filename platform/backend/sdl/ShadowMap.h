#pragma once

#include <array>

#include <epoxy/gl.h>

#include "platform/backend/sdl/Mat4.h"

namespace engine {

// Texels of a shadow map, from its lower left corner; the default is all of it.
struct ShadowRegion {
  int x = 0, y = 0, width = 2048, height = 2048;
};

// The depth of the scene as the sun (or moon) sees it, over a square of ground round
// the player's view. The square moves in steps of whole texels, so standing still or
// turning on the spot leaves the map as it was and shadow edges do not crawl.
class ShadowMap {
 public:
  using Region = ShadowRegion;
  static constexpr int kSize = 2048;
  // Half the side of the square, metres: the shadows reach this far round the view.
  static constexpr float kReach = 32;

  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;
  static_assert(Region{}.width == kSize && Region{}.height == kSize);

  // Aims the map along `lightDirection` (where the light travels) at the ground ahead of
  // `eye`. True when the square moved or turned, so the map must be drawn again.
  bool Fit(Vec3 lightDirection, Vec3 eye, Vec3 forward);
  const Mat4& lightViewProjection() const { return lightViewProjection_; }
  // The texels a sphere's shadow may fall on (cut to the map; empty when off it).
  Region RegionOf(const std::array<float, 4>& sphere) const;
  // The light's view narrowed to a region, for culling what is drawn into it.
  Mat4 Narrowed(const Region& region) const;

  // Into the map, the depth of `region` cleared and drawing held to it, with the depth
  // bias that keeps lit faces lit; End restores the framebuffer and viewport.
  void Begin(const Region& region = {});
  // Between Begin and End: drawing moves on to another region, its depth cleared.
  void Also(const Region& region);
  void End();
  // For sampling with depth comparison at texture unit `unit`.
  void Bind(GLenum unit) const;

 private:
  GLuint framebuffer_ = 0, depth_ = 0;
  GLint previousFramebuffer_ = 0;
  GLint previousViewport_[4] = {};
  Mat4 lightViewProjection_;
};

}  // namespace engine
