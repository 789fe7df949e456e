/*
 * Tests rigid bodies and colliders by building small scenes, stepping them in frames of 0.02 s and
 * reading back transforms, velocities, contacts and ray hits. Scene changes mostly reach the
 * physics world at the next step, or earlier through an explicit or automatic sync, so the order
 * of change, step and query is what many tests check. The last two tests step no world: they check
 * how mesh fields are read and written, and which field names the registered types offer.
 */
#include <cmath>
#include <functional>
#include <memory>

#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/physics/TriangleMeshCodec.h"
#include "platform/core/Log.h"

namespace physicstest {
namespace {

using engine::ForceMode;
using engine::Physics;
using engine::Vec3;

// Pushes its body every physics step, as a gunship's thrusters or a shot would.
class Thruster : public engine::Behaviour {
  ENGINE_COMPONENT(Thruster)
 public:
  Vec3 force, offset;
  // Runs in each physics step, so the push lasts as long as the frames do. The offset is added in
  // world axes and does not turn with the body. The object must have a Rigidbody, since the
  // pointer is used unchecked.
  void OnPhysicsStep() override {
    auto* rb = GetComponent<engine::Rigidbody>();
    rb->AddForceAtPosition(force, transform().position() + offset);
  }
};

ENGINE_DEFINE_COMPONENT(Thruster, engine::Behaviour)
void Thruster::Reflect(engine::TypeBuilder<Thruster>&) {}

TEST_F(PhysicsTest, ForceAtAPointMovesAndSpinsTheBody) {
  physics.SetGravity({0, 0, 0});
  auto& off = Sphere("Off", {0, 0, 0});
  auto& centred = Sphere("Centred", {10, 0, 0});
  for (auto* s : {&off, &centred}) {
    s->gameObject().AddComponent<engine::Rigidbody>()->mass = 2;
    auto* t = s->gameObject().AddComponent<Thruster>();
    t->force = {0, 0, 4};
    t->offset = s == &off ? Vec3{0.5f, 0, 0} : Vec3{};
  }
  Frames(50);  // one second
  for (auto* s : {&off, &centred}) {
    auto* rb = s->gameObject().GetComponent<engine::Rigidbody>();
    SCOPED_TRACE(s->gameObject().name);
    // 4 N on 2 kg for 1 s, wherever it pushes.
    EXPECT_NEAR(rb->velocity().z, 2, 0.01f);
    // Constant 2 m/s² for one second covers 1 m. Adding up 50 steps with the velocity updated
    // first gives 1.02, which the tolerance takes in.
    EXPECT_NEAR(s->transform().position().z, 1, 0.03f);
  }
  auto* spun = off.gameObject().GetComponent<engine::Rigidbody>();
  // Torque (0.5, 0, 0) x (0, 0, 4) turns it about -Y.
  EXPECT_LT(spun->angularVelocity().y, -1);
  EXPECT_NEAR(spun->angularVelocity().x, 0, 1e-3f);
  EXPECT_GT(engine::Quat::Angle(off.transform().rotation(), engine::Quat::Identity()), 30);
  // A push through the centre has no lever arm, so it gives speed but no spin.
  EXPECT_NEAR(centred.gameObject().GetComponent<engine::Rigidbody>()->angularVelocity().Length(), 0, 1e-4f);
}

TEST_F(PhysicsTest, ForceModesScaleByMassOrNot) {
  physics.SetGravity({0, 0, 0});
  // Force and Acceleration act over the 0.02 s step, the other two at once, and only Force and
  // Impulse divide by the mass. The expected speeds are 0.04, 0.16, 2 and 8, so no mode can pass
  // for another.
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after one step, on 4 kg, from 8 units along X
  } cases[] = {{ForceMode::Force, 8 / 4.0f * 0.02f},
               {ForceMode::Acceleration, 8 * 0.02f},
               {ForceMode::Impulse, 8 / 4.0f},
               {ForceMode::VelocityChange, 8}};
  for (const Case& c : cases) {
    auto& s = Sphere("S", {0, 0, 0});
    auto* rb = s.gameObject().AddComponent<engine::Rigidbody>();
    rb->mass = 4;
    rb->AddForce({8, 0, 0}, c.mode);
    Frames(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
    // Removed at once, because the next case puts its sphere at the same point and the two would
    // push each other apart.
    engine.DestroyImmediate(s.gameObject());
  }
}

TEST_F(PhysicsTest, MovedStaticAndKinematicCollidersAreSeenByTheNextQuery) {
  auto& wall = Box("Wall", {0, 0, 5});
  auto& door = Box("Door", {3, 0, 5});
  auto* doorBody = door.gameObject().AddComponent<engine::Rigidbody>();
  doorBody->isKinematic = true;
  Frames(1);

  wall.transform().SetPosition({0, 0, 8});
  Frames(1);
  // The box is one unit deep, so its near face is half a unit before its centre: 8 gives 7.5. The
  // later distances follow in the same way.
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 7.5f, 1e-3f);

  wall.transform().SetPosition({0, 0, 3});
  // No frame runs here: the sync alone must bring the moved wall to the query.
  Physics::SyncTransforms();
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 2.5f, 1e-3f);

  // With this on, the ray cast itself picks up the move. The flag is static, so it is switched off
  // again; otherwise the door checks below would no longer depend on the step.
  Physics::autoSyncTransforms = true;
  wall.transform().SetPosition({0, 0, 6});
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 5.5f, 1e-3f);
  Physics::autoSyncTransforms = false;

  // A kinematic body arrives at the target within the step, transform and collider both.
  doorBody->MovePosition({3, 0, 9});
  Frames(1);
  EXPECT_NEAR(door.transform().position().z, 9, 1e-5f);
  EXPECT_NEAR(Physics::Raycast({3, 0, 0}, {0, 0, 1})->distance, 8.5f, 1e-3f);
  // Writing the transform directly must work for a kinematic body too: the next step takes the new
  // place over instead of putting the door back at 9.
  door.transform().SetPosition({3, 0, 2});
  Frames(1);
  EXPECT_NEAR(Physics::Raycast({3, 0, 0}, {0, 0, 1})->distance, 1.5f, 1e-3f);
}

TEST_F(PhysicsTest, CollidersBelowABodyMoveWithItAndStayBehindWithoutIt) {
  auto& root = Object("Heli", {0, 10, 0});
  auto* rb = root.AddComponent<engine::Rigidbody>();
  rb->useGravity = false;
  engine::SceneObject& tail = engine.CreateObject("Tail", &root);
  tail.transform().SetLocalPosition({0, 0, -3});
  // The tail has a collider but no body of its own, so it belongs to the body on its parent, and a
  // hit on it reports that body.
  tail.AddComponent<engine::BoxCollider>();
  rb->SetVelocity({5, 0, 0});
  Frames(50);
  EXPECT_NEAR(root.transform().position().x, 5, 0.01f);
  EXPECT_NEAR(tail.transform().position().x, 5, 0.01f);
  auto hit = Physics::Raycast({5, 20, -3}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "Tail");
  EXPECT_EQ(hit->rigidbody.Get(), rb);

  // Without the body the root must stop: ten more frames at 5 m/s would have added a metre. The
  // tail's collider stays where it was and can still be hit, now with no rigidbody to report.
  rb->SetEnabled(false);
  Frames(10);
  EXPECT_NEAR(root.transform().position().x, 5, 0.01f);
  hit = Physics::Raycast({5, 20, -3}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_FALSE(hit->rigidbody);
}

TEST_F(PhysicsTest, KinematicBodyPushesDynamicOnes) {
  physics.SetGravity({0, 0, 0});
  auto& pusher = Box("Pusher", {-2, 0, 0});
  auto* kin = pusher.gameObject().AddComponent<engine::Rigidbody>();
  kin->isKinematic = true;
  auto& crate = Box("Crate", {0, 0, 0});
  crate.gameObject().AddComponent<engine::Rigidbody>();
  for (int i = 1; i <= 25; ++i) {
    // A tenth of a unit per step is 5 m/s. The faces start one unit apart, so the pusher meets the
    // crate after about ten of the 25 steps.
    kin->MovePosition({-2 + 0.1f * i, 0, 0});
    Frames(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 0.5f, 1e-5f);
  // The pusher's front face ends at 1, so a crate clear of it has its centre at 1.5 or beyond; the
  // limit leaves room for some overlap.
  EXPECT_GT(crate.transform().position().x, 1.2f);
}

TEST_F(PhysicsTest, ABodyLetGoOfTakesAPushInTheSameFrame) {
  physics.SetGravity({0, 0, 0});
  auto& limb = Box("Limb", {0, 0, 0});
  auto* rb = limb.gameObject().AddComponent<engine::Rigidbody>();
  rb->isKinematic = true;
  // Steps taken while kinematic make the world know the body as such, so the switch below is a
  // real change of state and not its first set-up.
  Frames(2);
  // The ragdoll switch: simulated at once, and the killing hit pushes it.
  rb->isKinematic = false;
  // Given before any step has seen the new flag, so the push must not be lost as one on a
  // kinematic body would be.
  rb->AddForce({0, 0, 3}, ForceMode::VelocityChange);
  Frames(1);
  EXPECT_NEAR(rb->velocity().z, 3, 0.01f);
}

TEST_F(PhysicsTest, CloneCopiesCollidersAndBodyAndTheCopyTakesPart) {
  engine::RegisterPhysicsTypes();
  engine::SceneObject& original = Object("Barrel", {0, 0, 0}, 13);
  auto* box = original.AddComponent<engine::BoxCollider>();
  box->size = {2, 1, 1};
  box->center = {0, 0.5f, 0};
  auto* sphere = original.AddComponent<engine::SphereCollider>();
  sphere->radius = 0.75f;
  sphere->isTrigger = true;
  auto* capsule = original.AddComponent<engine::CapsuleCollider>();
  capsule->direction = 2;
  capsule->height = 3;
  auto* mesh = original.AddComponent<engine::MeshCollider>();
  mesh->SetMesh(engine::TriangleMesh::Primitive("cube"));
  auto* rb = original.AddComponent<engine::Rigidbody>();
  rb->mass = 7;
  rb->isKinematic = true;
  rb->drag = 0.5f;
  rb->freezeRotation = true;

  // No frame runs between the clone and the ray cast below, so the copy's colliders must be in the
  // world at once.
  engine::SceneObject& copy = engine.Clone(original, Vec3{20, 0, 0}, engine::Quat::Identity());
  auto* cBox = copy.GetComponent<engine::BoxCollider>();
  auto* cSphere = copy.GetComponent<engine::SphereCollider>();
  auto* cCapsule = copy.GetComponent<engine::CapsuleCollider>();
  auto* cMesh = copy.GetComponent<engine::MeshCollider>();
  auto* cRb = copy.GetComponent<engine::Rigidbody>();
  // Stops the test here if a component is missing, before the pointers are used.
  ASSERT_TRUE(cBox && cSphere && cCapsule && cMesh && cRb);
  EXPECT_EQ(cBox->size, (Vec3{2, 1, 1}));
  EXPECT_EQ(cBox->center, (Vec3{0, 0.5f, 0}));
  EXPECT_FLOAT_EQ(cSphere->radius, 0.75f);
  EXPECT_TRUE(cSphere->isTrigger);
  EXPECT_EQ(cCapsule->direction, 2);
  EXPECT_FLOAT_EQ(cCapsule->height, 3);
  // The copy shares the same mesh object; the geometry itself is not duplicated.
  EXPECT_EQ(cMesh->mesh(), mesh->mesh());
  EXPECT_FLOAT_EQ(cRb->mass, 7);
  EXPECT_TRUE(cRb->isKinematic);
  EXPECT_FLOAT_EQ(cRb->drag, 0.5f);
  EXPECT_TRUE(cRb->freezeRotation);
  EXPECT_EQ(copy.layer, 13);

  // The copy's box (raised by its centre) is the top of the copy.
  auto hit = Physics::Raycast({20, 10, 0}, {0, -1, 0}, 20, engine::LayerMask::Of({13}),
                              engine::QueryTriggerInteraction::Ignore);
  // The box is 1 high about y = 0.5, so its top is at 1. The sphere is a trigger and ignored by
  // the query, and the original stands 20 units away, out of the ray's path.
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.Get(), cBox);
  EXPECT_NEAR(hit->point.y, 1, 1e-3f);
  EXPECT_EQ(hit->rigidbody.Get(), cRb);
}

TEST_F(PhysicsTest, ChangesMadeAtRunTimeAreSeenAfterTheNextStep) {
  auto& box = Box("Crate", {0, 0, 5});
  // The ray runs along +Z, despite the name, and sees only layer 0 without triggers, so a changed
  // layer and a set trigger flag both show up as a miss.
  auto down = [] { return Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, engine::LayerMask::Of({0}),
                                           engine::QueryTriggerInteraction::Ignore); };
  ASSERT_TRUE(down());
  box.gameObject().layer = 9;
  Frames(1);
  EXPECT_FALSE(down());
  box.gameObject().layer = 0;
  box.isTrigger = true;
  Frames(1);
  EXPECT_FALSE(down());
  box.isTrigger = false;
  box.size = {1, 1, 3};
  Frames(1);
  // A depth of 3 about z = 5 puts the near face at 3.5. The scale of 2 below makes the depth 6 and
  // the distance 2.
  EXPECT_NEAR(down()->distance, 3.5f, 1e-3f);
  box.transform().SetLocalScale({1, 1, 2});
  Frames(1);
  EXPECT_NEAR(down()->distance, 2, 1e-3f);
  box.SetEnabled(false);
  EXPECT_FALSE(down());  // at once
}

TEST_F(PhysicsTest, CollidersAndBodiesComeAndGoInAnyOrder) {
  // The same object tree taken apart and put together in every order, with steps and
  // queries between; under the sanitizers this finds any stale Bullet pointer.
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  engine::SceneObject& root = Object("Root", {0, 3, 0});
  engine::SceneObject& child = engine.CreateObject("Child", &root);
  child.transform().SetLocalPosition({1, 0, 0});
  auto* rb = root.AddComponent<engine::Rigidbody>();
  auto* rootBox = root.AddComponent<engine::BoxCollider>();
  auto* childSphere = child.AddComponent<engine::SphereCollider>();
  auto* childRb = child.AddComponent<engine::Rigidbody>();
  // The child starts without a working body of its own, so its sphere begins as part of the root's
  // body and changes owner when the toggle turns this one on.
  childRb->SetEnabled(false);
  // Most entries flip a state, so picking one again undoes it, and the same objects are added and
  // removed many times over. The order of the list matters only to the picks below.
  std::vector<std::function<void()>> moves = {
      [&] { rootBox->SetEnabled(!rootBox->enabled()); },
      [&] { childSphere->SetEnabled(!childSphere->enabled()); },
      [&] { rb->SetEnabled(!rb->enabled()); },
      [&] { childRb->SetEnabled(!childRb->enabled()); },
      [&] { child.SetActive(!child.activeSelf()); },
      [&] { rb->isKinematic = !rb->isKinematic; },
      [&] { childSphere->isTrigger = !childSphere->isTrigger; },
      [&] { rootBox->center = {0, rootBox->center.y + 0.25f, 0}; },
      [&] { root.transform().SetPosition({0, 3, 0}); },
  };
  for (size_t round = 0; round < 60; ++round) {
    // 7 shares no factor with the nine moves, so nine rounds in a row use each one once.
    moves[(round * 7) % moves.size()]();
    // Odd rounds add a second change with another stride: round 1 does moves 7 and 8.
    if (round % 2) moves[(round * 5 + 3) % moves.size()]();
    // Stepping only in every third round lets changes pile up unseen, while the queries and the
    // push below still run each time, even with the body disabled or kinematic.
    if (round % 3 == 0) Frames(1);
    Physics::RaycastAll({1, 10, 0}, {0, -1, 0});
    Physics::OverlapSphere({0, 1, 0}, 3);
    rb->AddForce({0, 1, 0});
  }
  Frames(5);
  // Destroyed in whatever state the rounds have left it, with a step after it to show up anything
  // still pointing at it.
  engine.Destroy(child);
  Frames(1);
  // The toggles leave these states to the number of rounds, so they are set outright before the
  // fall.
  rb->SetEnabled(true);
  rootBox->SetEnabled(true);
  rb->isKinematic = false;
  Frames(150);
  // The ground's top is at 0, so the box's underside must come to rest there. The centre was
  // raised ten times by 0.25, 2.5 in all, so the root ends near y = -2, below the ground's
  // surface.
  EXPECT_NEAR(root.transform().position().y, 0.5f - rootBox->center.y, 0.05f);
}

TEST_F(PhysicsTest, MeshGroundFromABuiltInMeshCarriesBodies) {
  engine::SceneObject& ground = Object("Ground", {0, 0, 0});
  auto* mesh = ground.AddComponent<engine::MeshCollider>();
  mesh->SetMesh(engine::TriangleMesh::Primitive("Plane"));
  auto* groundProbe = ground.AddComponent<ContactProbe>();
  auto& ball = Sphere("Ball", {2, 3, 2});
  ball.gameObject().AddComponent<engine::Rigidbody>();
  Frames(100);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
  // Matches the whole list, so a second event from a bounce or a repeated report would fail it
  // too.
  EXPECT_THAT(groundProbe->events, testing::ElementsAre("collide Ball"));
  // Hits at 4.9 and misses at 5.1 together place the plane's edge at 5 and show that the mesh
  // reaches right into its corners.
  auto hit = Physics::Raycast({4.9f, 5, -4.9f}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.Get(), mesh);
  EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
  EXPECT_FALSE(Physics::Raycast({5.1f, 5, 0}, {0, -1, 0}, 10));  // past the plane's edge

  engine::LogCapture log;
  // Two vertices allow only the indices 0 and 1, so the third index is the one refused.
  auto broken = std::make_shared<engine::TriangleMesh>();
  broken->vertices = {{0, 0, 0}, {1, 0, 0}};
  broken->indices = {0, 1, 2};
  mesh->SetMesh(broken);
  // A refused mesh leaves the collider with none; the earlier plane is not kept.
  EXPECT_FALSE(mesh->mesh());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text,
            "MeshCollider on \"Ground\" refused its mesh: index 2 (2) names no vertex of the 2");
  EXPECT_FALSE(Physics::Raycast({-3, 5, -3}, {0, -1, 0}, 10));  // no ground any more
}

TEST(MeshFieldTest, ReadsBuiltInNamesAndInlineMeshesAndNamesWhatIsWrong) {
  using Codec = engine::FieldCodec<std::shared_ptr<const engine::TriangleMesh>>;
  struct NoRefs : engine::ReferenceResolver {
    engine::SceneObject* Resolve(std::string_view) override { return nullptr; }
  } refs;
  std::shared_ptr<const engine::TriangleMesh> mesh;
  Codec::Read("Cube", mesh, refs);
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->triangleCount(), 12u);
  // A built-in mesh is written back by its name, while an inline one is written as an object with
  // its own indices.
  EXPECT_EQ(Codec::Write(mesh), "Cube");
  Codec::Read(nlohmann::json::parse(R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "indices": [0,2,1]})"), mesh, refs);
  EXPECT_EQ(mesh->triangleCount(), 1u);
  EXPECT_EQ(Codec::Write(mesh)["indices"], nlohmann::json::parse("[0,2,1]"));
  // One case for each way to fail: an unknown name, an incomplete triangle, a vertex with too few
  // numbers and a value of the wrong kind.
  const std::pair<const char*, const char*> bad[] = {
      {R"("Teapot")", "no built-in mesh is called \"Teapot\" (there are Cube, Plane)"},
      {R"({"vertices": [[0,0,0]], "indices": [0,0]})", "the mesh has 2 indices, which is not a whole number of triangles"},
      {R"({"vertices": [[0,0]], "indices": [0,0,0]})", "item 0: "},
      {R"(7)", "expected a built-in mesh's name"},
  };
  for (const auto& [text, message] : bad) {
    try {
      Codec::Read(nlohmann::json::parse(text), mesh, refs);
      // Reached only when the read did not throw.
      ADD_FAILURE() << text;
    } catch (const engine::FieldError& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr(message)) << text;
    }
  }
}

TEST(PhysicsTypesTest, FieldsGoByTheirPlainNames) {
  // The clone test registers the types as well, so each can run alone, and a second registration
  // in one process must do no harm.
  engine::RegisterPhysicsTypes();
  // The lists need not be complete: a field missing from a type fails the test, an additional one
  // does not.
  const std::pair<const char*, std::vector<const char*>> types[] = {
      {"BoxCollider", {"size", "center", "isTrigger", "enabled"}},
      {"SphereCollider", {"radius", "center", "isTrigger"}},
      {"CapsuleCollider", {"radius", "height", "direction", "center", "isTrigger"}},
      {"MeshCollider", {"mesh", "isTrigger"}},
      {"Rigidbody",
       {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "freezeRotation", "sleepSpeed", "sleepAngularSpeed"}},
      {"ConeTwistJoint", {"connectedBody", "anchor", "axis", "enableCollision", "swingLimit1", "swingLimit2", "twistLimit"}},
      {"HingeJoint", {"connectedBody", "anchor", "axis", "lowerLimit", "upperLimit"}},
  };
  for (const auto& [type, fields] : types) {
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type);
    // Ends the test when a type is not registered, before the null pointer is used for its fields.
    ASSERT_TRUE(info) << type;
    for (const char* f : fields) EXPECT_TRUE(info->FindField(f)) << type << "." << f;
  }
}

}  // namespace
}  // namespace physicstest
