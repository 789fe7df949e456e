/*
 * Checks which colliders the physics queries find and what a hit reports about them. Several tests
 * share a row of boxes along +Z and compare object names as strings, so that a miss compares like
 * a hit; the shape test builds its own objects and measures them with a downward ray. Rules about
 * contacts between layers must leave query results alone. The last test does without the fixture,
 * because it covers the time before, during and after the life of a world.
 */
#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>

#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

namespace physicstest {
namespace {

using engine::LayerMask;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::Vec3;

// Along +Z from the origin: a prop (layer 0) at 5, a trigger on the characters' layer
// (13) at 10, the player (layer 11) at 15; and a prop off the line.
class QueryTest : public PhysicsTest {
 protected:
  // Boxes are one unit wide, so the near faces on the line lie at z 4.5, 9.5 and 14.5. Aside
  // begins at x 7.5, out of reach of both the ray and the overlap sphere.
  void SetUp() override {
    Box("Prop", {0, 0, 5});
    Box("Zone", {0, 0, 10}, {1, 1, 1}, 13, true);
    Box("Player", {0, 0, 15}, {1, 1, 1}, 11);
    Box("Aside", {8, 0, 10});
  }
  // The flag is static, so a value left by one test would carry into later tests in the same
  // process.
  void TearDown() override { Physics::queriesHitTriggers = true; }

  static std::string Name(const std::optional<engine::RaycastHit>& hit) {
    return hit ? hit->collider->gameObject().name : "-";
  }
  // Sorts so that the order in which a query returns its colliders does not matter. Duplicates
  // stay: a collider returned twice would read as "Prop,Prop" and fail the comparison.
  static std::string Names(std::vector<engine::Collider*> found) {
    std::vector<std::string> names;
    for (auto* c : found) names.push_back(c->gameObject().name);
    std::sort(names.begin(), names.end());
    std::string out;
    for (auto& n : names) out += (out.empty() ? "" : ",") + n;
    return out.empty() ? "-" : out;
  }
};

struct MaskCase {
  int mask;
  QueryTriggerInteraction triggers;
  // Counts only with UseGlobal: with a mask of layer 13 alone, true finds Zone and false finds
  // nothing. Ignore still misses Zone with true, and Collide still finds it with false.
  bool globalHitsTriggers;
  const char* nearest;   // Raycast, Linecast, SphereCast
  const char* overlaps;  // OverlapSphere around the line's middle
};

TEST_F(QueryTest, LayerMasksAndTriggerChoiceApplyToEveryQuery) {
  const MaskCase cases[] = {
      {LayerMask::kAll, QueryTriggerInteraction::UseGlobal, true, "Prop", "Player,Prop,Zone"},
      {LayerMask::kAll, QueryTriggerInteraction::Ignore, true, "Prop", "Player,Prop"},
      {LayerMask::Of({13}), QueryTriggerInteraction::UseGlobal, true, "Zone", "Zone"},
      {LayerMask::Of({13}), QueryTriggerInteraction::Ignore, true, "-", "-"},
      {LayerMask::Of({13}), QueryTriggerInteraction::UseGlobal, false, "-", "-"},
      {LayerMask::Of({13}), QueryTriggerInteraction::Collide, false, "Zone", "Zone"},
      {LayerMask::Of({11, 20}), QueryTriggerInteraction::Collide, true, "Player", "Player"},
      {LayerMask::Of({9}), QueryTriggerInteraction::Collide, true, "-", "-"},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << " triggers " << static_cast<int>(c.triggers)
                                    << " global " << c.globalHitsTriggers);
    Physics::queriesHitTriggers = c.globalHitsTriggers;
    EXPECT_EQ(Name(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, c.mask, c.triggers)), c.nearest);
    EXPECT_EQ(Name(Physics::Linecast({0, 0, 0}, {0, 0, 20}, c.mask, c.triggers)), c.nearest);
    EXPECT_EQ(Name(Physics::SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, 100, c.mask, c.triggers)), c.nearest);
    std::vector<engine::Collider*> all;
    for (auto& hit : Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, c.mask, c.triggers)) all.push_back(hit.collider.Get());
    // From z 10 the radius of 5.2 reaches the faces of Prop and Player, 4.5 away, but not Aside,
    // 7.5 away. The ray meets the same boxes, so one expected column serves both queries.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 10}, 5.2f, c.mask, c.triggers)), c.overlaps);
    EXPECT_EQ(Names(all), c.overlaps);
  }
}

TEST_F(QueryTest, HitsReportWhereAndWhatWasHit) {
  // The direction has length 2, yet the distance must come out in world units, 4.5 and not 2.25.
  auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 2});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
  EXPECT_EQ(hit->transform(), &hit->collider->transform());
  EXPECT_FALSE(hit->rigidbody);

  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4));  // stops short
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));    // no direction
  EXPECT_EQ(Name(Physics::Linecast({0, 0, 20}, {0, 0, 0})), "Player");
  auto sweep = Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1});
  ASSERT_TRUE(sweep);
  // The distance is how far the sphere's centre travels: the face at 4.5 less the radius of 0.5.
  EXPECT_NEAR(sweep->distance, 4.0f, 0.02f);
}

// The expected distance is 10 minus the height of the shape's top. The scaled box is 3 high, so
// its top is at 1.5 and the ray travels 8.5.
TEST_F(PhysicsTest, ShapesFollowScaleCentreAndRotation) {
  struct Case {
    const char* what;
    std::function<void(engine::SceneObject&)> make;
    float distance;  // of a ray down from 10 m above the object's origin
  } cases[] = {
      {"scaled box", [](engine::SceneObject& o) {
         o.transform().SetLocalScale({2, 3, 2});
         o.AddComponent<engine::BoxCollider>();
       }, 8.5f},
      {"raised centre", [](engine::SceneObject& o) {
         o.AddComponent<engine::BoxCollider>()->center = {0, 1, 0};
       }, 8.5f},
      {"sphere takes the largest scale", [](engine::SceneObject& o) {
         // The radius of 0.5 grows by the largest scale, 4, although the scale along Y is 1: the
         // top is at 2 and the distance 8.
         o.transform().SetLocalScale({1, 1, 4});
         o.AddComponent<engine::SphereCollider>();
       }, 8},
      {"capsule along Y counts its caps", [](engine::SceneObject& o) {
         auto* c = o.AddComponent<engine::CapsuleCollider>();
         c->height = 3;
       }, 8.5f},
      {"capsule along X lies flat", [](engine::SceneObject& o) {
         auto* c = o.AddComponent<engine::CapsuleCollider>();
         c->height = 3;
         // Direction 0 lays the long axis along X, which leaves only the radius of 0.5 above the
         // origin.
         c->direction = 0;
       }, 9.5f},
      {"turned capsule stands up", [](engine::SceneObject& o) {
         o.transform().SetRotation(engine::Quat::Euler({0, 0, 90}));
         auto* c = o.AddComponent<engine::CapsuleCollider>();
         c->height = 3;
         c->direction = 0;
       }, 8.5f},
      {"child of a scaled parent", [](engine::SceneObject& o) {
         // The parent's scale applies to the child's offset as well as its size: the centre rises
         // to 2, the half height becomes 1, and the top at 3 leaves a distance of 7.
         o.transform().SetLocalScale({2, 2, 2});
         engine::SceneObject& child = o.engine().CreateObject("Child", &o);
         child.transform().SetLocalPosition({0, 1, 0});
         child.AddComponent<engine::BoxCollider>();
       }, 7},
  };
  float x = 0;
  for (const Case& c : cases) {
    engine::SceneObject& o = Object(c.what, {x, 0, 0});
    c.make(o);
    auto hit = engine::Physics::Raycast({x, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit) << c.what;
    EXPECT_NEAR(hit->distance, c.distance, 2e-3f) << c.what;
    // The spacing keeps shapes already built away from the next ray.
    x += 20;
  }
}

TEST_F(QueryTest, LayerMatrixGovernsContactsNotQueries) {
  // Bullet's own filter is two-way; a query must see a layer whatever the matrix says.
  Physics::IgnoreLayerCollision(0, 13);
  Physics::IgnoreLayerCollision(13, 13);
  // Set as (0, 13) and read as (13, 0), because the setting is symmetric.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(13, 0));
  EXPECT_EQ(Name(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask::Of({13}))), "Zone");
}

TEST_F(QueryTest, AllHitsQueryReturnsEveryColliderOnTheRay) {
  for (int i = 0; i < 6; ++i) Box("Wall" + std::to_string(i), {0, 0, 20.0f + 3 * i});
  // A body whose two parts, on different layers, both lie on the ray.
  engine::SceneObject& body = Object("Body", {0, 0, 40});
  body.AddComponent<engine::Rigidbody>()->isKinematic = true;
  body.AddComponent<engine::BoxCollider>();
  engine::SceneObject& part = engine.CreateObject("Part", &body);
  part.transform().SetLocalPosition({0, 0, 2});
  part.layer = 20;
  part.AddComponent<engine::SphereCollider>();

  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
  // A multiset makes a collider reported twice fail the comparison, where a set would hide it.
  std::multiset<std::string> names;
  for (auto& h : hits) {
    names.insert(h.collider->gameObject().name);
    // Also holds for the sphere, whose radius of 0.5 lies along the ray: Part stands at 40 + 2 =
    // 42 and is hit at 41.5.
    float front = h.collider->transform().position().z - 0.5f;
    EXPECT_NEAR(h.distance, front, 1e-3f) << h.collider->gameObject().name;
    EXPECT_NEAR(h.point.z, front, 1e-3f);
  }
  EXPECT_EQ(names, (std::multiset<std::string>{"Prop", "Zone", "Player", "Wall0", "Wall1", "Wall2", "Wall3", "Wall4",
                                               "Wall5", "Body", "Part"}));
  for (auto& h : hits) {
    if (h.collider->gameObject().name == "Part") {
      // The hit keeps the part as its collider, but its rigidbody and transform are those of the
      // parent that carries the body.
      EXPECT_EQ(h.rigidbody.Get(), body.GetComponent<engine::Rigidbody>());
      EXPECT_EQ(h.transform(), &body.transform());
    }
  }
  // A body's parts are filtered by their own layers.
  auto onlyPart = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, LayerMask::Of({20}));
  ASSERT_EQ(onlyPart.size(), 1u);
  EXPECT_EQ(onlyPart[0].collider->gameObject().name, "Part");
  // Body's own box has its face at 39.5, in front of Part, and must not hide Part when the mask
  // leaves that box out.
  auto nearestPart = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask::Of({20}));
  ASSERT_TRUE(nearestPart);
  EXPECT_EQ(nearestPart->collider->gameObject().name, "Part");
}

TEST_F(QueryTest, CapsuleSweepPassesThroughWhatItIgnores) {
  engine::SceneObject& player = Object("Walker", {0, 1, 0}, 11);
  auto* capsule = player.AddComponent<engine::CapsuleCollider>();
  capsule->height = 2;
  capsule->radius = 0.4f;
  auto hit = physics.SweepCapsule({0, 0.5f, -3}, {0, 1.5f, -3}, 0.4f, {0, 0, 1}, 20, LayerMask::kAll,
                                  QueryTriggerInteraction::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.Get(), capsule);
  // The capsule axes start 3 apart and the surfaces touch when 0.4 + 0.4 is left, hence 2.2.
  EXPECT_NEAR(hit->distance, 2.2f, 0.02f);
  auto past = physics.SweepCapsule({0, 0.5f, -3}, {0, 1.5f, -3}, 0.4f, {0, 0, 1}, 20, LayerMask::kAll,
                                   QueryTriggerInteraction::Ignore, &player);
  ASSERT_TRUE(past);
  EXPECT_EQ(past->collider->gameObject().name, "Prop");
  EXPECT_EQ(Names(physics.OverlapCapsule({0, 0, 4}, {0, 0, 6}, 0.1f)), "Prop");
}

TEST(PhysicsWorldTest, QueriesNeedAWorldAndAWorldTakesInWhatIsAlreadyThere) {
  engine::Engine engine;
  engine.CreateObject("Early").AddComponent<engine::BoxCollider>();
  EXPECT_THROW(Physics::Raycast({0, 0, -5}, {0, 0, 1}), std::logic_error);
  {
    engine::PhysicsWorld physics(engine);
    EXPECT_THROW(engine::PhysicsWorld second(engine), std::logic_error);
    // The box was added before the world, so the constructor must have picked it up.
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}));
  }
  EXPECT_EQ(engine::PhysicsWorld::Of(engine), nullptr);
  engine.RunFrames(2, 0.02);  // the colliders outlive their world unharmed
}

}  // namespace
}  // namespace physicstest
