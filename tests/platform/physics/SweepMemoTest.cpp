/*
 * Checks when a repeated capsule sweep may be answered from a memo. The tests look down once to
 * fill the memo, change the world or the sweep, and look again, comparing both the object found
 * and the count of reused answers. The frames run in between let the world step with each change.
 */
#include <functional>
#include <string>

#include "PhysicsFixture.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SweepMemo.h"

namespace physicstest {
namespace {

using engine::QueryTriggerInteraction;
using engine::Vec3;

// A capsule looking for the ground under it, as a standing player does every step,
// while something else changes in the world.
class SweepMemoTest : public PhysicsTest {
 protected:
  void SetUp() override {
    ground = &Box("Ground", {0, -0.5f, 0}, {10, 1, 10}).gameObject();
    Frames(1);
  }
  // The capsule's lowest point is at 0.6 - 0.3 = 0.3, so the ground is met after 0.3 and a box
  // with its top at 0.2 after 0.1. Triggers and layer 5 are left out of the sweep, so changes
  // there need not spoil the memo.
  std::string LookDown(float distance = 1) {
    auto hit = physics.SweepCapsule({0, 0.6f, 0}, {0, 1.5f, 0}, 0.3f, {0, -1, 0}, distance, ~engine::LayerMask::Of({5}),
                                    QueryTriggerInteraction::Ignore, nullptr, &memo);
    return hit ? hit->collider->gameObject().name : "-";
  }

  engine::SceneObject* ground = nullptr;
  engine::SweepMemo memo;
};

// The second look gives what a fresh sweep would, from memory only when nothing it
// could meet has come, gone or moved.
TEST_F(SweepMemoTest, AnAnswerIsKeptOnlyWhileNothingItCouldMeetChanged) {
  struct Case {
    const char* change;
    std::function<void()> make;
    bool reused;
    const char* found;
  } cases[] = {
      {"nothing", [] {}, true, "Ground"},
      {"a box moved far off", [&] { engine.FindObject("Far")->transform().SetPosition({40, 0, 0}); }, true, "Ground"},
      {"a trigger put in its way", [&] { Box("Trigger", {0, 0.1f, 0}, {1, 0.2f, 1}, 0, true); }, true, "Ground"},
      {"a box on an unseen layer put in its way", [&] { Box("Unseen", {0, 0.1f, 0}, {1, 0.2f, 1}, 5); }, true,
       "Ground"},
      {"a box put in its way", [&] { Box("Step", {0, 0.1f, 0}, {1, 0.2f, 1}); }, false, "Step"},
      {"the ground moved away", [&] { ground->transform().SetPosition({0, -3, 0}); }, false, "-"},
      {"the ground switched off", [&] { ground->SetActive(false); }, false, "-"},
      {"the ground put on an unseen layer", [&] { ground->layer = 5; }, false, "-"},
      {"a ball rolled under it",
       [&] {
         auto& ball = Sphere("Ball", {1, 0.1f, 0}, 0.1f);
         ball.gameObject().AddComponent<engine::Rigidbody>()->SetVelocity({-5, 0, 0});
         Frames(9);
       },
       false, "Ball"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Box("Far", {20, 0, 0});
    Frames(1);
    ASSERT_EQ(LookDown(), "Ground");
    // Read after the first look, so the difference below counts only the second one.
    int before = memo.reused();
    c.make();
    Frames(1);
    EXPECT_EQ(LookDown(), c.found);
    EXPECT_EQ(memo.reused() - before, c.reused ? 1 : 0);
    for (const char* name : {"Far", "Trigger", "Unseen", "Step", "Ball"}) {
      if (engine::SceneObject* o = engine.FindObject(name)) engine.DestroyImmediate(*o);
    }
    // Puts the ground back, since the next row's first look must find it again.
    ground->SetActive(true);
    ground->layer = 0;
    ground->transform().SetPosition({0, -0.5f, 0});
  }
}

// A different sweep is a new question.
TEST_F(SweepMemoTest, ALongerLookIsSweptAgain) {
  // The top is at -2.5, which is 2.8 below the capsule: too far for a look of 1 but within a look
  // of 5, so repeating the remembered miss would be wrong.
  Box("Low", {0, -3, 0}, {1, 1, 1});
  Frames(1);
  ground->SetActive(false);
  Frames(1);
  EXPECT_EQ(LookDown(1), "-");
  EXPECT_EQ(LookDown(5), "Low");
  EXPECT_EQ(memo.reused(), 0);
}

}  // namespace
}  // namespace physicstest
