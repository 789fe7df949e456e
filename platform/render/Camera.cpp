/*
 * Keeps a process-wide list of enabled cameras and converts points between world space and screen
 * pixels. OnEnable and OnDisable maintain the list, which main and DrawOrder filter by engine.
 * Both conversions use the same field of view, aspect and pixel size, so away from the camera's
 * own plane one undoes the other while these and the transform stay unchanged.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Screen.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Camera, Component)

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("clearColor", &Camera::clearColor);
  t.Property<float>("aspect", [](const Camera& c) { return c.aspect(); },
                    [](Camera& c, float v) { c.SetAspect(v); });
}

namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

// Half the angle in radians is degrees * pi / 360: 60 degrees gives tan 30, about 0.577.
float TanHalfFov(float degrees) { return std::tan(degrees * std::numbers::pi_v<float> / 360); }
}  // namespace

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

std::vector<Camera*> Camera::DrawOrder(const Engine& engine) {
  std::vector<Camera*> cameras;
  for (Camera* c : Enabled()) {
    if (&c->gameObject().engine() == &engine && c->isActiveAndEnabled()) cameras.push_back(c);
  }
  // Stability keeps enabling order among equal depths: depths 1, 0, 1 draw as second, first,
  // third.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Camera* Camera::main() {
  Engine* running = Engine::CurrentOrNull();
  for (Camera* c : Enabled()) {
    // With no running engine the pointer is null and matches no camera, so the result is nullptr.
    if (&c->gameObject().engine() == running && c->gameObject().CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() {
  auto& list = Enabled();
  // Keeps the order of the remaining cameras, which main and DrawOrder rely on.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

int Camera::pixelWidth() const { return width_ > 0 ? width_ : Screen::width(); }
int Camera::pixelHeight() const { return height_ > 0 ? height_ : Screen::height(); }

void Camera::SetPixelSize(int width, int height) {
  // Zero or less on an axis makes that axis follow the screen again.
  width_ = std::max(0, width);
  height_ = std::max(0, height);
}

float Camera::aspect() const {
  if (aspectOverride_ > 0) return aspectOverride_;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 local = transform().rotation().Inverse() * (world - transform().position());
  // A point in the camera's own plane has no projection; keep it finite.
  float z = std::fabs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
  float tanHalf = TanHalfFov(fieldOfView);
  float ndcX = local.x / (z * tanHalf * aspect());
  // At 90 degrees tanHalf is 1, so local y 5 at z 10 gives 0.5, which is pixel 450 of 600.
  float ndcY = local.y / (z * tanHalf);
  return {(ndcX + 1) * 0.5f * static_cast<float>(pixelWidth()), (ndcY + 1) * 0.5f * static_cast<float>(pixelHeight()),
          local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  float ndcX = screen.x / static_cast<float>(pixelWidth()) * 2 - 1;
  float ndcY = screen.y / static_cast<float>(pixelHeight()) * 2 - 1;
  float tanHalf = TanHalfFov(fieldOfView);
  Vec3 local(ndcX * screen.z * tanHalf * aspect(), ndcY * screen.z * tanHalf, screen.z);
  return transform().position() + transform().rotation() * local;
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  // Needs nearClipPlane above zero: at zero this point is the camera's position and leaves no
  // direction.
  Vec3 onNear = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  return {onNear, (onNear - transform().position()).Normalized()};
}

}  // namespace engine
