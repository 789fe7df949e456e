/*
 * Flies a camera along a three-point path and checks where it is, which way it looks and when the
 * end event fires. The fixture puts the path, its player and an event counter on one object raised
 * to y = 10, and wires the player's end event to the counter by operation name. The tests either
 * sample the path directly or start a flight, step frames of 0.1 s and compare the camera's world
 * pose, so expected positions carry that extra 10 in y.
 */
#include <gtest/gtest.h>

#include "platform/camerapath/CameraPath.h"
#include "platform/camerapath/CameraPathPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

using namespace engine;

namespace {

class EndCounter : public Behaviour {
  ENGINE_COMPONENT(EndCounter)
 public:
  int ends = 0;
  void Ended() { ++ends; }
};

// Ended has to be registered as an operation, because the event reaches it through the text
// "EndCounter.Ended".
ENGINE_DEFINE_COMPONENT(EndCounter, Behaviour)
void EndCounter::Reflect(TypeBuilder<EndCounter>& t) { t.Op("Ended", &EndCounter::Ended); }

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class Flight : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& rig = engine.CreateObject("Rig");
    rig.transform().SetPosition({0, 10, 0});  // points are relative to the path's object
    path = rig.AddComponent<CameraPath>();
    // Only the last point carries a turn of its own, a yaw of 90°.
    path->points = {{{0, 0, 0}, {}, {}}, {{10, 0, 0}, {}, {}}, {{20, 0, 0}, Quat::Euler({0, 90, 0}), {}}};
    cam = &engine.CreateObject("CutsceneCamera");
    player = rig.AddComponent<CameraPathPlayer>();
    player->camera = cam;
    counter = rig.AddComponent<EndCounter>();
    player->onEnd.Add({&rig, "EndCounter.Ended", nullptr});
    // Takes the new components through their first frame, so a test begins with a started player.
    engine.Step(0.1);
  }
  Engine engine;
  CameraPath* path = nullptr;
  CameraPathPlayer* player = nullptr;
  EndCounter* counter = nullptr;
  SceneObject* cam = nullptr;
};

TEST_F(Flight, ReachesTheLastPointWhenTheTimeIsUpAndSaysSoOnce) {
  player->Play(2);
  // Play itself puts the camera on the first point, before any frame has run.
  ExpectNear(cam->transform().position(), {0, 10, 0});
  engine.Step(0.1);  // the frame of Play: still at the start
  engine.RunFrames(10, 0.1);
  ExpectNear(cam->transform().position(), {10, 10, 0});  // halfway in time, halfway along
  EXPECT_TRUE(player->isPlaying());
  // With these nine frames 1.9 s of the 2 s are used up; the step after them completes the flight.
  engine.RunFrames(9, 0.1);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(counter->ends, 0);
  engine.Step(0.1);
  EXPECT_FALSE(player->isPlaying());
  ExpectNear(cam->transform().position(), {20, 10, 0});
  EXPECT_NEAR(Quat::Angle(cam->transform().rotation(), Quat::Euler({0, 90, 0})), 0, 0.01);
  EXPECT_EQ(counter->ends, 1);
  engine.RunFrames(10, 0.1);
  EXPECT_EQ(counter->ends, 1);
}

TEST_F(Flight, TheCurvePassesThroughEveryPointAndStaysSmoothBetween) {
  // The rig stands at y = 10, so the raised point lies at 15 in the world.
  path->points[1].position = {10, 5, 0};
  Vec3 before = path->PositionAt(0.49f), at = path->PositionAt(0.5f), after = path->PositionAt(0.51f);
  ExpectNear(path->PositionAt(0), {0, 10, 0});
  ExpectNear(path->PositionAt(1), {20, 10, 0});
  EXPECT_NEAR(at.y, 15, 0.01);  // the middle point, lying at equal distances from both ends
  // No corner at the middle point: the way in and the way out point the same way.
  EXPECT_GT(Vec3::Dot((at - before).Normalized(), (after - at).Normalized()), 0.99f);
}

TEST_F(Flight, LookTargetsTurnTheCameraAndScaledTimeHoldsIt) {
  SceneObject& target = engine.CreateObject("Target");
  target.transform().SetPosition({20, 10, 50});
  path->points[2].lookTarget = &target;
  Time::SetTimeScale(0);
  // Thirty frames would outlast a flight of 1 s three times over, but at scale 0 none of that time
  // counts.
  player->Play(1);
  engine.RunFrames(30, 0.1);
  ExpectNear(cam->transform().position(), {0, 10, 0});
  Time::SetTimeScale(1);
  // Eleven frames give 1.1 s of scaled time, past the 1 s of the flight.
  engine.RunFrames(11, 0.1);
  EXPECT_FALSE(player->isPlaying());
  // From {20, 10, 0} the target lies straight along +Z. It takes the place of the last point's own
  // yaw, which would face +X.
  ExpectNear(cam->transform().forward(), {0, 0, 1});
}

TEST_F(Flight, StopEndsTheFlightWhereItIsWithoutTheEndEvent) {
  player->Play(2);
  engine.RunFrames(6, 0.1);
  player->Stop();
  Vec3 held = cam->transform().position();
  // These 3 s would have completed the 2 s flight, end event included, had it still been running.
  engine.RunFrames(30, 0.1);
  ExpectNear(cam->transform().position(), held);
  EXPECT_EQ(counter->ends, 0);
  player->Play(0);  // no time at all: straight to the end
  // No step lies between Play and this check: both the move and the event happen inside the call.
  ExpectNear(cam->transform().position(), {20, 10, 0});
  EXPECT_EQ(counter->ends, 1);
}

}  // namespace
