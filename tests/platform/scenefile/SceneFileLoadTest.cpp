/*
 * These tests write JSON scenes into a temporary content folder, load them through the engine, and
 * compare the resulting objects, fields, references and events with the text. Loading and path
 * lookup come from the shared fixture, so a test body is mostly a scene followed by expectations.
 * Most checks read the state straight after the load, while the hook test also steps the engine
 * once. Static fields and the recorder's journal outlive a scene, so tests that depend on them
 * reset them first or clear them at the right moment.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneFileTest.h"
#include "platform/core/Scene.h"

using namespace engine;
using enginetest::Recorder;
using scenefiletest::FieldSample;
using scenefiletest::FieldSampleVariant;
using scenefiletest::Mode;
using ::testing::ElementsAre;

namespace {

// Compares by distance with a small tolerance, because angles and world positions come out of
// float arithmetic. Angles are treated as plain numbers, so 360 would not match 0.
bool Near(Vec3 a, Vec3 b) { return Vec3::Distance(a, b) < 1e-4f; }

TEST_F(SceneFileTest, ObjectsChildrenPoseTagLayerAndActiveAreLoaded) {
  Scene& scene = Load("scenes/world.json", R"({ "objects": [
    { "name": "World", "tag": "Ground", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "children": [
        { "name": "Lamp", "active": false, "position": [0, 1, 0], "children": [ { "name": "Bulb" } ] },
        { "name": "Tree" } ] },
    { "name": "Sky" } ] })");
  // ASSERT rather than EXPECT: a wrong count must end the test before the lines below index into
  // the roots.
  ASSERT_EQ(scene.rootCount(), 2u);
  SceneObject& world = *scene.roots()[0];
  EXPECT_EQ(world.name, "World");
  EXPECT_EQ(world.tag, "Ground");
  EXPECT_EQ(world.layer, 3);
  EXPECT_TRUE(Near(world.transform().localPosition(), {1, 2, 3}));
  EXPECT_TRUE(Near(world.transform().localEulerAngles(), {0, 90, 0}));
  EXPECT_TRUE(Near(world.transform().localScale(), {2, 2, 2}));
  ASSERT_EQ(world.childCount(), 2u);
  // Lamp's local offset (0, 1, 0) is doubled by World's scale to (0, 2, 0), is unchanged by a turn
  // about y, and is added to (1, 2, 3). That gives the world position (1, 4, 3) checked at the
  // end.
  SceneObject& lamp = *world.GetChild(0);
  EXPECT_EQ(world.GetChild(1)->name, "Tree");
  EXPECT_FALSE(lamp.activeSelf());
  // Bulb's own flag defaults to true, yet it is inactive in the hierarchy because its parent Lamp
  // is switched off.
  EXPECT_TRUE(lamp.GetChild(0)->activeSelf());
  EXPECT_FALSE(lamp.GetChild(0)->activeInHierarchy());
  EXPECT_EQ(lamp.GetChild(0)->Path(), "World/Lamp/Bulb");
  EXPECT_EQ(scene.roots()[1]->tag, "Untagged");
  EXPECT_TRUE(scene.roots()[1]->activeInHierarchy());
  // The parent's pose carries the child: rotated a quarter turn, scaled twice.
  EXPECT_TRUE(Near(lamp.transform().position(), {1, 4, 3}));
}

TEST_F(SceneFileTest, FieldsOfEveryKindAreSet) {
  Load("scenes/fields.json", R"({ "objects": [
    { "name": "Box", "components": [ { "type": "FieldSampleVariant", "enabled": false,
        "flag": true, "count": -12, "small": 200, "ratio": 0.25, "precise": 1e-9, "title": "Crate \u201cA\u201d",
        "mode": "Hunt", "offset": [1, -2, 3.5], "turn": [0, 0, 90], "tint": "#FF800040",
        "numbers": [3, 1, 2], "reward": { "cash": 50, "label": "small" },
        "rewards": [ { "cash": 1 }, { "cash": 2, "label": "two" } ], "limited": 99, "extra": 7 } ] } ] })");
  auto* s = Find("Box").GetComponent<FieldSampleVariant>();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->enabled());
  EXPECT_TRUE(s->flag);
  EXPECT_EQ(s->count, -12);
  EXPECT_EQ(s->small, 200);
  EXPECT_FLOAT_EQ(s->ratio, 0.25f);
  EXPECT_DOUBLE_EQ(s->precise, 1e-9);
  // The expected title is UTF-8. The literal is split before the A because A is a hex digit and
  // would otherwise be taken into the \x9C escape.
  EXPECT_EQ(s->title, "Crate \xE2\x80\x9C" "A\xE2\x80\x9D");
  EXPECT_EQ(s->mode, Mode::Hunt);
  EXPECT_TRUE(Near(s->offset, {1, -2, 3.5f}));
  EXPECT_TRUE(Near(s->turn.EulerAngles(), {0, 0, 90}));
  // The tint is read as red, green, blue, alpha in pairs of hex digits: FF is 255 and gives 1.0,
  // 80 is 128, 00 is 0, and 40 is 64.
  EXPECT_FLOAT_EQ(s->tint.r, 1.0f);
  EXPECT_NEAR(s->tint.g, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(s->tint.b, 0.0f);
  EXPECT_NEAR(s->tint.a, 64 / 255.0f, 1e-6);
  EXPECT_THAT(s->numbers, ElementsAre(3, 1, 2));
  EXPECT_EQ(s->reward.cash, 50);
  EXPECT_EQ(s->reward.label, "small");
  ASSERT_EQ(s->rewards.size(), 2u);
  EXPECT_EQ(s->rewards[1].label, "two");
  EXPECT_EQ(s->limited(), 10);  // through the property's setter
  EXPECT_EQ(s->extra, 7);
}

TEST_F(SceneFileTest, FieldsNamedLikeEntryKeysGoInANestedObject) {
  // In a component entry "type" names the class to create, so a field that is itself called "type"
  // can be set only through "fields". The count appears in both places to show the order: 1 first,
  // then 2.
  Load("scenes/nested.json", R"({ "objects": [
    { "name": "Box", "components": [ { "type": "FieldSample", "count": 1, "fields": { "type": "Alert", "count": 2 } } ] } ] })");
  EXPECT_EQ(Sample("Box").type, Mode::Alert);
  EXPECT_EQ(Sample("Box").count, 2);  // the nested object is read last
}

TEST_F(SceneFileTest, StaticsAreSetOnceTheSceneBuildsAndPutBackOnABadValue) {
  // A static keeps its value from test to test, so it starts at 0 here to prove that the 4 below
  // came from the scene file.
  FieldSample::sharedLevel = 0;
  Load("scenes/lit.json", R"({ "statics": { "FieldSample": { "sharedLevel": 4, "sharedSky": "#336699" } },
                              "objects": [ { "name": "Ground" } ] })");
  EXPECT_EQ(FieldSample::sharedLevel, 4);
  EXPECT_NEAR(FieldSample::sharedSky.b, 0x99 / 255.0f, 1e-6);
  // The level is valid and the colour is not. Had the 9 been left in place after the failure, the
  // check for 4 below would catch it.
  content.Write("scenes/bad.json", R"({ "statics": { "FieldSample": { "sharedLevel": 9, "sharedSky": "blue" } },
                                        "objects": [] })");
  try {
    engine.scenes().LoadFileNow("scenes/bad.json", "bad");
    // FAIL records the failure and returns from the test; it does not throw, so the handler below
    // does not swallow it.
    FAIL() << "loaded";
  } catch (const SceneLoadError& e) {
    EXPECT_THAT(e.what(), ::testing::StartsWith("scenes/bad.json: statics: FieldSample.sharedSky: expected a colour"));
  }
  EXPECT_EQ(FieldSample::sharedLevel, 4);
  // The failed load leaves the earlier scene in place, so its object can still be found.
  EXPECT_NE(engine.FindObject("Ground"), nullptr);
}

TEST_F(SceneFileTest, ReferencesMayPointForwardAndNameComponents) {
  // Early names objects that come later in the file, so paths can be resolved only once those
  // objects exist. The same path serves both kinds of reference: "target" yields the object and
  // "peer" yields the FieldSample on it.
  Load("scenes/refs.json", R"({ "objects": [
    { "name": "Early", "components": [ { "type": "FieldSample", "target": "Late/Child", "peer": "Late/Child",
        "friends": ["Late", "Early", null], "peers": ["Late/Child", "Early"] } ] },
    { "name": "Unset", "components": [ { "type": "FieldSample", "target": "", "peer": null } ] },
    { "name": "Late", "children": [ { "name": "Child", "components": [ { "type": "FieldSample" } ] } ] } ] })");
  FieldSample& early = Sample("Early");
  SceneObject& child = Find("Late/Child");
  EXPECT_EQ(early.target.Get(), &child);
  EXPECT_EQ(early.peer.Get(), child.GetComponent<FieldSample>());
  ASSERT_EQ(early.friends.size(), 3u);
  EXPECT_EQ(early.friends[0].Get(), &Find("Late"));
  EXPECT_EQ(early.friends[1].Get(), &Find("Early"));
  // A null in a list keeps its slot as an unset reference, which is why the list has three entries
  // and not two.
  EXPECT_FALSE(early.friends[2]);
  ASSERT_EQ(early.peers.size(), 2u);
  EXPECT_EQ(early.peers[1].Get(), &early);
  // An empty path and a null both leave the reference unset, and neither makes the load fail.
  EXPECT_FALSE(Sample("Unset").target);
  EXPECT_FALSE(Sample("Unset").peer);
}

TEST_F(SceneFileTest, SceneEventsAreWiredAndInvokedInOrder) {
  // The operations take several forms: one on the object itself, some qualified by a component
  // type, some by bare name, with or without an argument. Counter carries two components, so a
  // qualified name also says which of them is meant.
  Load("scenes/events.json", R"({ "objects": [
    { "name": "Button", "components": [ { "type": "FieldSample", "onFire": [
        { "target": "Canvas/Panel", "operation": "SetActive", "argument": false },
        { "target": "Counter", "operation": "FieldSample.AddCount", "argument": 5 },
        { "target": "Counter", "operation": "Say", "argument": "hello" },
        { "target": "Counter", "operation": "Fire" },
        { "target": "Counter", "operation": "Recorder.Poke" } ] } ] },
    { "name": "Canvas", "children": [ { "name": "Panel" } ] },
    { "name": "Counter", "components": [ { "type": "FieldSample", "count": 1 },
                                         { "type": "Recorder", "label": "counter" } ] } ] })");
  // Taken before the event fires, because Find sees active objects only and the first call
  // switches this panel off.
  SceneObject& panel = Find("Canvas/Panel");
  FieldSample& counter = Sample("Counter");
  // Drops whatever the recorder logged while the scene loaded, so that the journal below holds
  // just what the event caused.
  Recorder::Journal().clear();
  Sample("Button").onFire.Invoke();
  EXPECT_FALSE(panel.activeSelf());
  // The count starts at 1 in the file and AddCount adds 5.
  EXPECT_EQ(counter.count, 6);
  EXPECT_EQ(counter.said, "hello");
  EXPECT_EQ(counter.fired, 1);
  EXPECT_THAT(Recorder::Journal(), ElementsAre("counter:Poke"));
}

TEST_F(SceneFileTest, HooksWaitForTheWholeSceneAndRespectDisabledComponents) {
  // Fields are set before any hook runs, so the creation hooks see their labels.
  Load("scenes/hooks.json", R"({ "objects": [
    { "name": "A", "components": [ { "type": "Recorder", "label": "a", "peer": "B" } ] },
    { "name": "B", "components": [ { "type": "Recorder", "label": "b", "enabled": false } ] },
    { "name": "C", "active": false, "components": [ { "type": "Recorder", "label": "c" } ] } ] })");
  // One step is enough to reach Start, Update and LateUpdate. The disabled b gets its Create hook
  // and nothing more, and c, whose object is inactive, gets no hook at all.
  engine.Step(0.02);
  EXPECT_THAT(Recorder::Journal(), ElementsAre("a:Create", "a:Enable", "b:Create", "a:Start", "a:Update",
                                               "a:LateUpdate"));
}

}  // namespace
