#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "TestModels.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/ModelRenderer.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(Vec3 got, Vec3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, kEps) << what;
  EXPECT_NEAR(got.y, want.y, kEps) << what;
  EXPECT_NEAR(got.z, want.z, kEps) << what;
}

// A content folder with the test models, and an engine with one object drawing one.
class ModelScene : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("commando-modelscene-" + std::to_string(::getpid()));
    modeltest::SkinnedColumn().Write(root_ / "models" / "column.glb");
    modeltest::RigidGun().Write(root_ / "models" / "gun.glb");
    ModelLibrary::Clear();
    ModelLibrary::SetContentDir(root_);
  }
  void TearDown() override {
    ModelLibrary::Clear();
    fs::remove_all(root_);
  }
  ModelRenderer& Add(const char* model, SceneObject& object) {
    auto* r = object.AddComponent<ModelRenderer>();
    r->model = model;
    r->SetEnabled(false);
    r->SetEnabled(true);  // reads the model as a scene's would on enabling
    return *r;
  }
  // A kinematic body on the torso of a column standing 10 m along x.
  Rigidbody* KinematicTorso(SceneObject& torso) {
    torso.transform().SetLocalPosition({0, 1.2f, 0});
    auto* body = torso.AddComponent<Rigidbody>();
    body->isKinematic = true;
    object_.transform().SetPosition({10, 0, 0});
    return body;
  }
  // The torso's place in the model's space.
  static Vec3 Torso(ModelRenderer& r) { return r.NodeMatrices()[1].TransformPoint({0, 1, 0}); }

  fs::path root_;
  Engine engine_;
  SceneObject& object_ = engine_.CreateObject("Soldier");
};

TEST_F(ModelScene, TheClipPlaysOnTheGameClockLoopsAndStartsOverOnPlay) {
  ModelRenderer& r = Add("models/column.glb", object_);
  r.SetClip("bend");
  engine_.RunFrames(5, 0.1);
  EXPECT_NEAR(r.clipTime(), 0.5f, kEps);
  ExpectNear(Torso(r), {-0.7071f, 1.7071f, 0}, "halfway through the turn");
  engine_.RunFrames(7, 0.1);
  EXPECT_NEAR(r.clipTime(), 0.2f, kEps) << "loops";
  r.loop = false;
  engine_.RunFrames(20, 0.1);
  EXPECT_NEAR(r.clipTime(), 1, kEps) << "holds its end";
  r.Play("bend");
  engine_.RunFrames(2, 0.1);
  r.SetClipSpeed(2);
  engine_.RunFrames(2, 0.1);
  EXPECT_NEAR(r.clipTime(), 0.6f, kEps) << "from its start, then twice as fast";
  r.Play("nonesuch");
  EXPECT_EQ(r.currentClip(), nullptr);
  ExpectNear(Torso(r), {0, 2, 0}, "an unknown clip shows the rest pose");
}

TEST_F(ModelScene, AGunPlaysItsClipsOnceStretchedToTheTimeGiven) {
  ModelRenderer& r = Add("models/gun.glb", object_);
  EXPECT_FALSE(r.PlayOnce("walk"));
  EXPECT_TRUE(r.HasClip("reload"));
  ASSERT_TRUE(r.PlayOnce("reload", 2));
  engine_.RunFrames(10, 0.1);
  EXPECT_NEAR(r.clipTime(), 0.5f, kEps) << "a one-second clip over two seconds";
  EXPECT_NEAR(r.NodeMatrices()[0].position().y, -0.2f, kEps);
  ASSERT_TRUE(r.PlayOnce("fire"));
  engine_.RunFrames(10, 0.1);
  EXPECT_NEAR(r.clipTime(), 0.1f, kEps) << "ends and stays at its end";
  object_.transform().SetPosition({5, 0, 0});
  ExpectNear(r.NodePosition("Muzzle"), {5, 0, 0.5f}, "the muzzle in the world");
  ExpectNear(r.NodePosition("Nothing"), {5, 0, 0}, "an unknown node is the object");
}

TEST_F(ModelScene, TheAnimatorsStatePicksTheClipAtTheStatesTime) {
  AnimationSystem animation(engine_);
  auto* animator = object_.AddComponent<Animator>();
  AnimatorController c;
  c.clips = {{"bendClip", 1, false, {}}};
  c.states = {{"bend", "bendClip", 1}, {"still", "", 1}};
  animator->SetController(c);
  ModelRenderer& r = Add("models/column.glb", object_);
  r.clip = "shift";
  engine_.RunFrames(5, 0.1);
  ASSERT_NE(r.currentClip(), nullptr);
  EXPECT_EQ(r.currentClip()->name, "bend");
  EXPECT_NEAR(r.clipTime(), animator->stateTime(), kEps);
  engine_.RunFrames(20, 0.1);
  EXPECT_NEAR(r.clipTime(), 1, kEps) << "the state's clip does not loop";
  // A state the model has no clip for leaves the renderer's own.
  animator->Play("still");
  engine_.Step(0.1);
  EXPECT_EQ(r.currentClip()->name, "shift");
}

TEST_F(ModelScene, ARagdolledChildCarriesItsJointAndTheHipsFollow) {
  SceneObject& torso = engine_.CreateObject("Torso", &object_);
  Rigidbody* body = KinematicTorso(torso);
  ModelRenderer& r = Add("models/column.glb", object_);
  engine_.Step(0.1);
  // Kinematic: the body is not followed.
  torso.transform().SetLocalPosition({0, 3, 0});
  engine_.Step(0.1);
  ExpectNear(Torso(r), {0, 2, 0}, "kinematic");
  // Let go: the torso keeps its rest offset to the body (0.2 below it), turned with it.
  body->isKinematic = false;
  torso.transform().SetPosition({10, 0.5f, 0});
  torso.transform().SetRotation(Quat::AngleAxis(90, {0, 0, 1}));
  engine_.Step(0.1);
  const std::vector<Affine>& world = r.NodeMatrices();
  ExpectNear(world[1].position(), {0.2f, 0.5f, 0}, "the torso joint on its body");
  ExpectNear(world[1].TransformVector({0, 1, 0}), {-1, 0, 0}, "turned with it");
  // The hips stay where they were on the torso: a metre below it along its turn.
  ExpectNear(world[0].position(), {1.2f, 0.5f, 0}, "the hips carried");
}

// While kinematic, the body is put where the clip has its node (a living character's
// hit collider), keeping the place it had on the node at rest; let go, it is left alone.
TEST_F(ModelScene, AKinematicChildIsPutOnItsNodeAsTheClipMovesIt) {
  SceneObject& torso = engine_.CreateObject("Torso", &object_);
  Rigidbody* body = KinematicTorso(torso);
  ModelRenderer& r = Add("models/column.glb", object_);
  r.SetClip("bend");
  engine_.RunFrames(5, 0.1);
  r.PoseBodies();
  const Affine& node = r.NodeMatrices()[1];
  ExpectNear(torso.transform().localPosition(), node.TransformPoint({0, 0.2f, 0}), "0.2 above its node, turned");
  ExpectNear(torso.transform().localRotation() * Vec3{0, 1, 0}, node.TransformVector({0, 1, 0}), "turned with it");
  body->isKinematic = false;
  Vec3 fallen = torso.transform().localPosition();
  engine_.RunFrames(2, 0.1);
  r.PoseBodies();
  ExpectNear(torso.transform().localPosition(), fallen, "a ragdoll's body is physics' own");
}

TEST_F(ModelScene, AMissingModelDrawsNothingAndBreaksNothing) {
  LogCapture log;
  ModelRenderer& r = Add("models/none.glb", object_);
  r.clip = "bend";
  engine_.RunFrames(3, 0.1);
  EXPECT_EQ(r.asset(), nullptr);
  EXPECT_TRUE(r.NodeMatrices().empty());
  EXPECT_TRUE(r.JointMatrices(0).empty());
  EXPECT_FALSE(r.PlayOnce("fire"));
  EXPECT_TRUE(log.Contains("model skipped: models/none.glb: cannot read the file"));
}

}  // namespace
