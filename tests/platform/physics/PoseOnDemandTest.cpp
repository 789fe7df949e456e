#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "PhysicsFixture.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PoseOnDemand.h"

namespace physicstest {
namespace {

using engine::LayerMask;
using engine::QueryTriggerInteraction;
using engine::Vec3;

constexpr int kCharacters = 13;

// A kinematic box on the characters' layer that a pretend clip has moved from x = 3 to
// the line x = 0; it goes there only when the world asks.
class PretendClip : public engine::PoseOnDemand {
 public:
  PretendClip(engine::PhysicsWorld& world, engine::Rigidbody& body) : world_(world), body_(body) {}
  Reach PoseReach() const override { return {{1.5f, 0, 10}, 2, LayerMask::Bit(kCharacters), &body_.gameObject()}; }
  void PoseNow() override {
    ++poses;
    if (moves) body_.transform().SetPosition({0, 0, 10});
    world_.SyncTransform(body_);
  }
  void Ask() { RequestPose(world_); }
  void AskHolding() {
    engine::Rigidbody* hold[] = {&body_};
    RequestPose(world_, hold);
  }

  int poses = 0;
  bool moves = true;  // or it only follows where its transform was taken

 private:
  engine::PhysicsWorld& world_;
  engine::Rigidbody& body_;
};

class PoseOnDemandTest : public PhysicsTest {
 protected:
  void SetUp() override {
    part = &Box("Part", {3, 0, 10}, {1, 1, 1}, kCharacters).gameObject();
    part->AddComponent<engine::Rigidbody>()->isKinematic = true;
    clip = std::make_unique<PretendClip>(physics, *part->GetComponent<engine::Rigidbody>());
    Frames(1);
    clip->Ask();
  }
  static std::string Name(const std::optional<engine::RaycastHit>& hit) {
    return hit ? hit->collider->gameObject().name : "-";
  }

  engine::SceneObject* part = nullptr;
  std::unique_ptr<PretendClip> clip;
};

// Only a query that could reach the part poses it, and then it finds the part posed.
TEST_F(PoseOnDemandTest, AQueryThatCouldReachItPosesItFirst) {
  const int all = LayerMask::kAll, noCharacters = ~LayerMask::Of({kCharacters});
  const Vec3 z{0, 0, 1}, x{1, 0, 0};
  struct Case {
    const char* query;
    std::function<std::string(engine::PhysicsWorld&, const engine::SceneObject*)> run;
    bool poses;
    const char* found;
  } cases[] = {
      {"ray through it", [&](auto& w, auto*) { return Name(w.Raycast({}, z, 100, all)); }, true, "Part"},
      {"every hit on the ray", [&](auto& w, auto*) { return std::to_string(w.RaycastAll({}, z, 100, all).size()); },
       true, "1"},
      {"ray stopping short", [&](auto& w, auto*) { return Name(w.Raycast({}, z, 5, all)); }, false, "-"},
      {"ray far past", [&](auto& w, auto*) { return Name(w.Raycast({-10, 0, 20}, x, 100, all)); }, false, "-"},
      {"ray blind to its layer", [&](auto& w, auto*) { return Name(w.Raycast({}, z, 100, noCharacters)); }, false, "-"},
      {"ray passing its owner by",
       [&](auto& w, auto* owner) {
         const engine::SceneObject* ignore[] = {owner};
         return Name(w.Raycast({}, z, 100, all, QueryTriggerInteraction::UseGlobal, ignore));
       },
       false, "-"},
      {"thin sweep beside it", [&](auto& w, auto*) { return Name(w.SphereCast({-3, 0, 0}, 0.4f, z, 100, all)); }, false,
       "-"},
      {"wide sweep", [&](auto& w, auto*) { return Name(w.SphereCast({-3, 0, 0}, 2.8f, z, 100, all)); }, true, "Part"},
      {"capsule sweep", [&](auto& w, auto*) { return Name(w.SweepCapsule({0, -3, 0}, {0, 3, 0}, 0.3f, z, 100, all)); },
       true, "Part"},
      {"blast round it", [&](auto& w, auto*) { return std::to_string(w.OverlapSphere({0, 0, 10}, 0.2f, all).size()); },
       true, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    part->transform().SetPosition({3, 0, 10});
    Frames(1);
    clip->poses = 0;
    clip->Ask();
    EXPECT_EQ(c.run(physics, part), c.found);
    EXPECT_EQ(clip->poses, c.poses ? 1 : 0);
    EXPECT_EQ(clip->poseRequested(), !c.poses);
  }
}

// Asked once, posed once: later queries find it as it was posed, until it asks again.
TEST_F(PoseOnDemandTest, OnePoseAnswersARequestAndTheNextRequestWaitsForTheNextQuery) {
  for (int i = 0; i < 3; ++i) physics.Raycast({}, {0, 0, 1});
  EXPECT_EQ(clip->poses, 1);
  part->transform().SetPosition({3, 0, 10});
  physics.Raycast({}, {0, 0, 1});
  EXPECT_EQ(clip->poses, 1);
  clip->Ask();
  clip->Ask();
  EXPECT_EQ(physics.Raycast({}, {0, 0, 1})->collider->gameObject().name, "Part");
  EXPECT_EQ(clip->poses, 2);
}

// A body falling towards it has it posed before the step that could bring them
// together; one falling far off does not.
TEST_F(PoseOnDemandTest, ABodyMovingNearItHasItPosedBeforeTheStep) {
  engine::SceneObject& far = Sphere("Far", {30, 3, 10}).gameObject();
  far.AddComponent<engine::Rigidbody>();
  Frames(10);
  EXPECT_EQ(clip->poses, 0) << "nothing near";
  engine::SceneObject& near = Sphere("Near", {0, 1.5f, 10}).gameObject();
  near.AddComponent<engine::Rigidbody>();
  Frames(1);  // its first step, from which its travel is known
  EXPECT_EQ(clip->poses, 0);
  Frames(1);
  EXPECT_EQ(clip->poses, 1);
}

// While a request holds the body, the steps leave it where it was: carried along by its
// transform frame after frame it falls asleep, as a still body does, and a query that
// could reach it finds it where it was carried. Not held, it is moved and kept awake.
TEST_F(PoseOnDemandTest, AHeldBodyWaitsForItsPoseWhereverItIsCarried) {
  clip->moves = false;
  for (bool held : {true, false}) {
    SCOPED_TRACE(held ? "held" : "not held");
    part->transform().SetPosition({0, 0, 10});
    physics.Raycast({}, {0, 0, 1});  // the standing request answered
    if (held) clip->AskHolding();
    for (int i = 0; i < 40; ++i) {
      part->transform().SetPosition({0, 0.01f * static_cast<float>(i % 2), 10});
      Frames(1);
    }
    EXPECT_EQ(physics.Count().awake, held ? 0 : 1);
    part->transform().SetPosition({0.8f, 0, 10});
    Frames(1);
    auto hit = physics.Raycast({0.8f, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->point.x, 0.8f);
    EXPECT_FALSE(clip->poseRequested());
  }
}

// A request outliving its world, or a world outliving its request, is let go of cleanly.
TEST(PoseOnDemandLifetime, EitherSideMayGoFirst) {
  engine::Engine engine;
  auto world = std::make_unique<engine::PhysicsWorld>(engine);
  engine::SceneObject& o = engine.CreateObject("Part");
  o.AddComponent<engine::BoxCollider>();
  auto& body = *o.AddComponent<engine::Rigidbody>();
  auto first = std::make_unique<PretendClip>(*world, body);
  auto second = std::make_unique<PretendClip>(*world, body);
  first->Ask();
  second->Ask();
  first.reset();
  EXPECT_TRUE(second->poseRequested());
  world->Raycast({1.5f, 0, 0}, {0, 0, 1});
  EXPECT_EQ(second->poses, 1);
  second->Ask();
  world.reset();
  EXPECT_FALSE(second->poseRequested());
}

}  // namespace
}  // namespace physicstest
