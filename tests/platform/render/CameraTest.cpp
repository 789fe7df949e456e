/*
 * Checks how a camera maps between world and screen, what ray it casts through a pixel, which
 * settings survive a frame and a clone, and which camera counts as the main one. Each test gets
 * its own engine from the fixture and makes cameras in it through Make. Screen points are in
 * pixels with y growing upward, and their z is the distance along the camera's forward axis.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each axis, so it also covers pixel values up to 800,
// where neighbouring floats lie about 0.00006 apart.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraFixture : public ::testing::Test {
 protected:
  Camera& Make(const char* name, const char* tag = "Untagged") {
    SceneObject& o = engine.CreateObject(name);
    o.tag = tag;
    return *o.AddComponent<Camera>();
  }
  Engine engine;
};

TEST_F(CameraFixture, WorldToScreenPointProjectsByFieldOfViewAndAspect) {
  Camera& cam = Make("cam");
  cam.SetPixelSize(800, 600);
  // Half the view's height at distance 1, about 0.577. At distance 10 the top edge is therefore
  // 5.77 up and, with an aspect of 4:3, the right edge 7.70 across.
  const float t = std::tan(std::numbers::pi_v<float> / 6);  // half of 60 degrees
  const float a = 800.0f / 600.0f;
  // In the fourth case x would reach the right edge at depth 10 but lies at depth 20, so it gets
  // only halfway: 400 + 400 / 2 = 600. A yaw of 90 turns forward to +x and right to -z.
  struct Case {
    Vec3 cameraEuler;
    Vec3 world;
    Vec3 screen;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 10}, {400, 300, 10}},
      {{0, 0, 0}, {0, 10 * t, 10}, {400, 600, 10}},
      {{0, 0, 0}, {-10 * t * a, -10 * t, 10}, {0, 0, 10}},
      {{0, 0, 0}, {10 * t * a, 0, 20}, {600, 300, 20}},
      {{0, 0, 0}, {0, 0, -5}, {400, 300, -5}},
      {{0, 90, 0}, {10, 0, 0}, {400, 300, 10}},
      {{0, 90, 0}, {10, 0, -10 * t * a}, {800, 300, 10}},
      {{0, 180, 0}, {0, 0, 10}, {400, 300, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "world " << c.world.x << "," << c.world.y << "," << c.world.z << " yaw "
                                    << c.cameraEuler.y);
    cam.transform().SetEulerAngles(c.cameraEuler);
    ExpectNear(cam.WorldToScreenPoint(c.world), c.screen);
    // Points behind the camera keep a negative depth; the way back is checked only for those in
    // front.
    if (c.screen.z > 0) ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world);
  }
}

TEST_F(CameraFixture, ScreenPointToRayStartsOnTheNearPlaneThroughThePoint) {
  Camera& cam = Make("cam");
  cam.SetPixelSize(640, 480);
  cam.transform().SetPosition({1, 2, 3});
  Ray centre = cam.ScreenPointToRay({320, 240, 0});
  ExpectNear(centre.origin, {1, 2, 3 + cam.nearClipPlane});
  ExpectNear(centre.direction, {0, 0, 1});
  // Position, near plane point and any deeper point of one pixel lie on one line, so a depth of 50
  // is as good as another for the expected direction.
  Vec3 far = cam.ScreenToWorldPoint({0, 480, 50});
  Ray corner = cam.ScreenPointToRay({0, 480, 0});
  ExpectNear(corner.direction, (far - Vec3(1, 2, 3)).Normalized());
}

TEST_F(CameraFixture, FarPlaneAndFieldOfViewAreKeptAndCloned) {
  Camera& cam = Make("cam");
  EXPECT_FLOAT_EQ(cam.farClipPlane, 1000);
  cam.farClipPlane = 5;
  cam.fieldOfView = 40;
  cam.SetAspect(2);
  engine.Step(0.02);
  EXPECT_FLOAT_EQ(cam.farClipPlane, 5);
  Camera* copy = engine.Clone(cam.gameObject()).GetComponent<Camera>();
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->farClipPlane, 5);
  EXPECT_FLOAT_EQ(copy->fieldOfView, 40);
  EXPECT_FLOAT_EQ(copy->aspect(), 2);
  const FieldInfo* far = Camera::StaticType().FindField("farClipPlane");
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(far->write(&cam), 5.0);
}

TEST_F(CameraFixture, MainIsTheFirstEnabledActiveCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Make("plain");
  Camera& disabled = Make("disabled", "MainCamera");
  disabled.SetEnabled(false);
  Camera& hidden = Make("hidden", "MainCamera");
  hidden.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = Make("first", "MainCamera");
  Camera& second = Make("second", "MainCamera");
  EXPECT_EQ(Camera::main(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  // Becoming active again does not give hidden its earlier place back: second stays main, though
  // made later, until it is destroyed.
  hidden.gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), &second);
  engine.Destroy(second.gameObject());
  engine.Step(0.02);
  EXPECT_EQ(Camera::main(), &hidden);
}

TEST_F(CameraFixture, AspectFollowsTheViewportUntilSet) {
  Camera& cam = Make("cam");
  cam.SetPixelSize(1000, 500);
  EXPECT_FLOAT_EQ(cam.aspect(), 2);
  cam.SetAspect(1.5f);
  // 400 by 400 would give 1, but the set value holds until ResetAspect, which takes up the
  // viewport's current size.
  cam.SetPixelSize(400, 400);
  EXPECT_FLOAT_EQ(cam.aspect(), 1.5f);
  cam.ResetAspect();
  EXPECT_FLOAT_EQ(cam.aspect(), 1);
}

}  // namespace
