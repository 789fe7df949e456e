/*
 * Loads JSON scenes that carry physics components and checks them through the running world. Each
 * test writes a scene into a content folder, from which the loader installed by the fixture reads
 * it. One scene must come to life with its field values applied; the other names an unknown mesh
 * and must fail with a message that leads to the mistake.
 */
#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/scenefile/JsonSceneLoader.h"
#include "tests/platform/scenefile/ContentFolder.h"

namespace physicstest {
namespace {

class PhysicsSceneFileTest : public PhysicsTest {
 protected:
  void SetUp() override {
    engine::RegisterPhysicsTypes();
    engine.scenes().SetLoader(&loader);
  }
  ContentFolder content;
  // Declared after content because its initialiser calls content.Path(), and members are
  // initialised in the order of declaration.
  engine::JsonSceneLoader loader{content.Path()};
};

TEST_F(PhysicsSceneFileTest, ScenesCarryCollidersAndBodiesByFieldName) {
  content.Write("range.json", R"({"objects": [
    {"name": "Ground", "components": [{"type": "MeshCollider", "mesh": "Plane"}]},
    {"name": "Zone", "layer": 13, "position": [0, 1, 6],
     "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}]},
    {"name": "Crate", "position": [0, 4, 0],
     "components": [{"type": "BoxCollider", "center": [0, 0.5, 0]},
                    {"type": "Rigidbody", "mass": 3, "drag": 0.1, "angularDrag": 0.2, "useGravity": true,
                     "isKinematic": false, "freezeRotation": true}]}
  ]})");
  engine.scenes().LoadFileNow("range.json", "Range");
  Frames(100);
  engine::SceneObject* crate = engine.FindObject("Crate");
  ASSERT_TRUE(crate);
  // The centre field raises the box by 0.5, which puts its bottom at the crate's origin, so the
  // origin comes to rest at ground level; without that field it would stop at 0.5.
  EXPECT_NEAR(crate->transform().position().y, 0, 0.03f);
  EXPECT_FLOAT_EQ(crate->GetComponent<engine::Rigidbody>()->mass, 3);
  auto zone = engine::Physics::Raycast({0, 1, 0}, {0, 0, 1}, 10, engine::LayerMask::Of({13}));
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->collider->gameObject().name, "Zone");
}

TEST_F(PhysicsSceneFileTest, AnUnknownMeshIsReportedWithFileObjectAndField) {
  content.Write("bad.json", R"({"objects": [
    {"name": "Ground", "components": [{"type": "MeshCollider", "mesh": "Teapot"}]}]})");
  try {
    engine.scenes().LoadFileNow("bad.json", "Bad");
    FAIL() << "loaded";
  } catch (const engine::SceneLoadError& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("bad.json"));
    EXPECT_THAT(e.what(), testing::HasSubstr("Ground"));
    EXPECT_THAT(e.what(), testing::HasSubstr("MeshCollider.mesh"));
    EXPECT_THAT(e.what(), testing::HasSubstr("no built-in mesh is called \"Teapot\""));
  }
}

}  // namespace
}  // namespace physicstest
