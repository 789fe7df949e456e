/*
 * These tests cover scene files that build objects from template files, either as instances placed
 * in the scene or as inactive assets that code clones later. They check which object a reference
 * ends up at: one inside the same instance, one in the surrounding scene, or a shared asset. They
 * also check the order in which overrides apply through nested templates, and the limits that stop
 * templates from growing without bound. The fixture writes a soldier template before each test,
 * and the other templates are written by the tests that use them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneFileTest.h"
#include "platform/core/Scene.h"

using namespace engine;
using scenefiletest::FieldSample;

namespace {

// A soldier: its references are relative to its own root, whatever the instance is called.
constexpr const char* kSoldier = R"({ "object": { "name": "Soldier", "tag": "Enemy",
    "components": [ { "type": "FieldSample", "count": 1, "title": "soldier", "target": "Head", "peer": "Head" } ],
    "children": [ { "name": "Head", "components": [ { "type": "FieldSample", "count": 5, "target": "." } ] } ] } })";

class Templates : public SceneFileTest {
 protected:
  // The base fixture is complete by now, so the content folder exists and can take the file.
  Templates() { content.Write("templates/soldier.json", kSoldier); }
};

TEST_F(Templates, InstancesKeepTheirOwnReferencesAndTakeOverrides) {
  // The empty override path means the root of the instance, and "Head" is a path below it. An
  // override can also set "enabled", which is not among the component's own fields.
  Load("scenes/level.json", R"({ "objects": [
    { "template": "templates/soldier.json", "name": "Soldier1", "position": [3, 0, 4] },
    { "template": "templates/soldier.json", "name": "Soldier2", "tag": "Boss", "layer": 8, "active": false,
      "rotation": [0, 180, 0],
      "overrides": [ { "path": "", "type": "FieldSample", "fields": { "count": 7, "friends": ["Player"] } },
                     { "path": "Head", "type": "FieldSample", "fields": { "target": "Player", "enabled": false } } ] },
    { "name": "Player" } ] })");
  SceneObject& one = Find("Soldier1");
  FieldSample& s1 = Sample("Soldier1");
  EXPECT_EQ(one.tag, "Enemy");
  EXPECT_TRUE(Vec3::Distance(one.transform().localPosition(), {3, 0, 4}) < 1e-5f);
  EXPECT_EQ(s1.count, 1);
  EXPECT_EQ(s1.title, "soldier");
  EXPECT_EQ(s1.target.Get(), &Find("Soldier1/Head"));
  // The "." in the template means the template's root, which here is the instance named Soldier1
  // and not an object called Soldier.
  EXPECT_EQ(Sample("Soldier1/Head").target.Get(), &one);

  // Soldier2 is inactive, so Find would throw; it is reached by its position among the roots
  // instead. The same goes for its head below.
  SceneObject& two = *engine.scenes().GetActiveScene().roots()[1];
  ASSERT_EQ(two.name, "Soldier2");
  EXPECT_FALSE(two.activeSelf());
  EXPECT_EQ(two.tag, "Boss");
  EXPECT_EQ(two.layer, 8);
  auto* s2 = two.GetComponent<FieldSample>();
  auto* head2 = two.GetChild(0)->GetComponent<FieldSample>();
  EXPECT_EQ(s2->count, 7);
  EXPECT_EQ(s2->title, "soldier");  // not overridden
  EXPECT_EQ(s2->target.Get(), two.GetChild(0));  // its own head, not the first soldier's
  EXPECT_EQ(s2->peer.Get(), head2);
  // Guards the index on the next line, since the template itself gives this list no entries.
  ASSERT_EQ(s2->friends.size(), 1u);
  EXPECT_EQ(s2->friends[0].Get(), &Find("Player"));  // overrides use the scene's paths
  EXPECT_EQ(head2->target.Get(), &Find("Player"));
  EXPECT_FALSE(head2->enabled());
  EXPECT_EQ(head2->count, 5);
}

// Follow the count of a leader's head: the soldier template says 5, the squad's override makes it
// 9, and the scene's override for Alpha makes it 42. Bravo has no override in the scene and stays
// at 9. The title "inner" survives in Alpha because the outer override does not mention it.
TEST_F(Templates, NestedTemplatesApplyInnerOverridesBeforeOuterOnes) {
  // The squad names the veteran template before that file is written, which works because nothing
  // is read until the scene is loaded.
  content.Write("templates/squad.json", R"({ "object": { "name": "Squad",
      "components": [ { "type": "FieldSample", "target": "Leader/Head", "friends": ["Veteran"] } ],
      "children": [
        { "template": "templates/soldier.json", "name": "Leader",
          "overrides": [ { "path": "Head", "type": "FieldSample", "fields": { "count": 9, "title": "inner" } } ] },
        { "template": "templates/veteran.json" } ] } })");
  // A template whose root is itself an instance: a variant of the soldier.
  content.Write("templates/veteran.json", R"({ "object": { "template": "templates/soldier.json", "name": "Veteran",
      "overrides": [ { "type": "FieldSample", "fields": { "title": "veteran" } } ] } })");
  Load("scenes/level.json", R"({ "objects": [
    { "template": "templates/squad.json", "name": "Alpha",
      "overrides": [ { "path": "Leader/Head", "type": "FieldSample", "fields": { "count": 42 } },
                     { "path": "Veteran", "type": "FieldSample", "fields": { "count": 3 } } ] },
    { "template": "templates/squad.json", "name": "Bravo" } ] })");
  // Both squads come from one file, yet each path is resolved inside its own instance, so Alpha
  // and Bravo point at different heads.
  EXPECT_EQ(Sample("Alpha").target.Get(), &Find("Alpha/Leader/Head"));
  EXPECT_EQ(Sample("Bravo").target.Get(), &Find("Bravo/Leader/Head"));
  EXPECT_EQ(Sample("Alpha").friends[0].Get(), &Find("Alpha/Veteran"));
  EXPECT_EQ(Sample("Alpha/Leader/Head").count, 42);
  EXPECT_EQ(Sample("Alpha/Leader/Head").title, "inner");
  EXPECT_EQ(Sample("Bravo/Leader/Head").count, 9);
  // The variant changes the title and the scene changes the count, so the two overrides of this
  // one component add up.
  EXPECT_EQ(Sample("Alpha/Veteran").title, "veteran");
  EXPECT_EQ(Sample("Alpha/Veteran").count, 3);
  EXPECT_EQ(Sample("Alpha/Veteran").target.Get(), &Find("Alpha/Veteran/Head"));
  EXPECT_EQ(Sample("Alpha/Veteran/Head").target.Get(), &Find("Alpha/Veteran"));
}

TEST_F(Templates, AssetsAreBuiltOnceInactiveAndClonedWithInnerReferencesRemapped) {
  // A path that starts with "@" names a template file as an asset and not an object in the scene.
  // The bullet refers to itself this way, so building an asset must cope with a reference back to
  // the one being built.
  content.Write("templates/bullet.json", R"({ "object": { "name": "Bullet",
      "components": [ { "type": "FieldSample", "target": "Trail", "peer": "@templates/bullet.json",
                        "friends": ["@templates/spark.json"] } ],
      "children": [ { "name": "Trail" } ] } })");
  content.Write("templates/spark.json", R"({ "object": { "name": "Spark", "components": [ { "type": "FieldSample" } ] } })");
  // The second spelling, with "./" in it, names the same file and must lead to the same asset
  // rather than to a second copy.
  Scene& scene = Load("scenes/range.json", R"({ "objects": [
    { "name": "Gun", "components": [ { "type": "FieldSample", "target": "@templates/bullet.json",
                                       "peer": "@templates/./bullet.json" } ] },
    { "name": "Rifle", "components": [ { "type": "FieldSample", "target": "@templates/bullet.json" } ] } ] })");
  // Two objects from the file plus the holder that is added after them for the assets.
  ASSERT_EQ(scene.rootCount(), 3u);
  SceneObject& holder = *scene.roots()[2];
  EXPECT_EQ(holder.name, "__assets");
  EXPECT_FALSE(holder.activeSelf());
  ASSERT_EQ(holder.childCount(), 2u);  // the bullet once, and the spark it names
  SceneObject& bullet = *holder.GetChild(0);
  FieldSample& gun = Sample("Gun");
  EXPECT_EQ(gun.target.Get(), &bullet);
  EXPECT_EQ(gun.peer.Get(), bullet.GetComponent<FieldSample>());
  EXPECT_EQ(Sample("Rifle").target.Get(), &bullet);
  EXPECT_FALSE(bullet.activeInHierarchy());
  // The lookup skips inactive objects, so an asset cannot be found by name and mistaken for a live
  // object.
  EXPECT_EQ(engine.FindObject("Bullet"), nullptr);

  // The clone is active although the asset is not, so it must not end up under the inactive
  // holder.
  SceneObject& shot = engine.Clone(*gun.target, Vec3{0, 1, 0}, Quat::Identity());
  EXPECT_TRUE(shot.activeInHierarchy());
  EXPECT_EQ(shot.scene().name(), scene.name());
  auto* copy = shot.GetComponent<FieldSample>();
  EXPECT_EQ(copy->target.Get(), shot.GetChild(0));  // the copy's own trail
  EXPECT_EQ(copy->peer.Get(), copy);
  EXPECT_EQ(copy->friends[0].Get(), holder.GetChild(1));  // outside the copy: kept
}

// Templates that instance the next one twice double the objects at every step: a few
// small files would otherwise fill memory. Chains and loads are bounded instead.
TEST_F(Templates, FanOutAndDepthAreBounded) {
  // Writes a chain of templates, stem0 to the last, where each file instances the next one fanOut
  // times and the last has no children. With a fan-out of 2 the full tree holds 2^files - 1
  // objects.
  auto Chain = [&](const std::string& stem, int files, int fanOut) {
    for (int n = 0; n < files; ++n) {
      std::string children;
      for (int k = 0; n + 1 < files && k < fanOut; ++k)
        children += std::string(k ? ", " : "") + R"({ "template": "templates/)" + stem + std::to_string(n + 1) + R"(.json" })";
      content.Write("templates/" + stem + std::to_string(n) + ".json",
                    R"({ "object": { "name": "N", "children": [ )" + children + " ] } }");
    }
  };
  // Returns the message of the refused load, or "loaded" when there was none, so that both
  // outcomes can be compared as text.
  auto Refusal = [&](const std::string& first) -> std::string {
    try {
      Load("scenes/fan.json", R"({ "objects": [ { "template": "templates/)" + first + R"(.json" } ] })");
    } catch (const SceneLoadError& e) {
      return e.what();
    }
    return "loaded";
  };
  // Unbounded, this would be 2^26 - 1 = 67,108,863 objects. The chain is 26 files long, under the
  // depth limit of 32, so it is the object limit that stops it.
  Chain("wide", 26, 2);
  EXPECT_THAT(Refusal("wide0"), ::testing::HasSubstr("more than 200000 objects in one load"));
  // One child per file makes just 40 objects, far below the object limit, so this chain can fail
  // only by its depth.
  Chain("deep", 40, 1);
  EXPECT_THAT(Refusal("deep0"), ::testing::HasSubstr("templates are instanced more than 32 deep"));
  // 2^12 - 1 = 4095 objects, 12 deep: within both limits, which shows that ordinary nesting still
  // loads.
  Chain("fine", 12, 2);
  EXPECT_EQ(Refusal("fine0"), "loaded");
}

}  // namespace
