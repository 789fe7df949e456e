#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Ray.h"

namespace engine {

// A perspective view. Screen points are in pixels from the bottom-left corner, with z the
// distance in front of the camera along its forward axis (negative behind it).
class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // cameras draw in rising depth order
  Color clearColor{0.19f, 0.3f, 0.47f, 1};

  // Width over height: the viewport's, unless set.
  float aspect() const;
  void SetAspect(float aspect) { aspectOverride_ = aspect > 0 ? aspect : 0; }
  void ResetAspect() { aspectOverride_ = 0; }

  // The viewport follows the screen unless given a size of its own (headless tests).
  int pixelWidth() const;
  int pixelHeight() const;
  void SetPixelSize(int width, int height);

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // From the near plane through the screen point.
  Ray ScreenPointToRay(Vec3 screen) const;

  // The first enabled camera on an active object tagged "MainCamera" in the running
  // engine (earliest enabled first), or nullptr.
  static Camera* main();
  // Enabled cameras on active objects, earliest enabled first.
  static const std::vector<Camera*>& allCameras();
  // The cameras of an engine in the order they are drawn, by depth (earliest enabled
  // first among equals): the last one's view is what the player sees on top.
  static std::vector<Camera*> DrawOrder(const Engine& engine);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float aspectOverride_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
