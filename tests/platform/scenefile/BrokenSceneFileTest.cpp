/*
 * Feeds the scene loader one broken file at a time and checks both the exact error text and that
 * the running scene is untouched. Each case holds the text of a scene file and the message
 * expected for it; the helpers wrap a fragment in a valid scene so that just the fragment is at
 * fault. SetUp() writes the shared templates, loads a good scene and records its state, and the
 * single parameterized test then loads the broken file and compares against that record. The
 * Recorder journal is shared by all tests and has to be cleared before the broken load.
 */
#include <gtest/gtest.h>

#include "SceneFileTest.h"
#include "platform/core/Scene.h"

using namespace engine;
using enginetest::Recorder;

namespace {

// The name becomes the last part of the test's name, and the message is compared as a whole, file
// name and object path included.
struct BrokenCase {
  std::string name;
  std::string scene;  // the text of scenes/broken.json; empty: no such file
  std::string message;
};

// GoogleTest finds this overload by argument lookup and prints the short name in place of the raw
// bytes of the case.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// A scene with a Canvas (holding a Recorder, whose hooks would show if any ran) and a
// Panel carrying the given components, then any further root objects.
std::string Panel(const std::string& components, const std::string& more = "") {
  // The fragment always lands on the object Canvas/Panel, which is why that path appears in the
  // messages. Text in more follows a finished root object, so it has to start with a comma.
  return R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Recorder", "label": "canvas" } ],
      "children": [ { "name": "Panel", "components": [ )" +
         components + " ] } ] }" + more + " ] }";
}

// The body becomes the second root object, after a plain Canvas, so an instance's path in a
// message is just its own name.
std::string Instance(const std::string& body) { return R"({ "objects": [ { "name": "Canvas" }, )" + body + " ] }"; }

// A chain of objects one more than the loader takes, and the message about its last link.
BrokenCase TooDeep() {
  // With the two outer levels and two for each object, the text nests 2 + 2 * 257 = 516 levels
  // deep. That stays under the parser's own limit of 1024, so it is the limit on objects that is
  // met.
  const int depth = 257;
  std::string text, path;
  for (int i = 0; i < depth; ++i) {
    text += R"({ "name": "n", "children": [ )";
    // The path grows to 257 names joined by 256 slashes, because the message names the innermost
    // object, the first one past the limit.
    path += i ? "/n" : "n";
  }
  for (int i = 0; i < depth; ++i) text += " ] }";
  return {"NestedTooDeep", R"({ "objects": [ )" + text + " ] }",
          "scenes/broken.json: " + path + ": objects are nested more than 256 deep"};
}

class BrokenSceneFile : public SceneFileTest, public ::testing::WithParamInterface<BrokenCase> {
 protected:
  void SetUp() override {
    // The root carries just a Recorder and the FieldSample sits on Head. An override with an empty
    // path addresses the root, so asking for a FieldSample there fails, while the path Head finds
    // one.
    content.Write("templates/soldier.json", R"({ "object": { "name": "Soldier",
        "components": [ { "type": "Recorder", "label": "soldier" } ],
        "children": [ { "name": "Head", "components": [ { "type": "FieldSample" } ] } ] } })");
    // a.json and b.json contain each other. Loading a.json reaches b.json through B1, and its
    // child A1 asks for a.json again, which closes the cycle. The error is placed in b.json at
    // B/A1, using the name written in that file and not the instance name B1.
    content.Write("templates/a.json", R"({ "object": { "name": "A",
        "children": [ { "template": "templates/b.json", "name": "B1" } ] } })");
    content.Write("templates/b.json", R"({ "object": { "name": "B",
        "children": [ { "name": "Arm" }, { "template": "templates/a.json", "name": "A1" } ] } })");
    // 1.5 is a valid number but count is an integer, so the value is refused and not rounded.
    content.Write("templates/bad.json", R"({ "object": { "name": "Bad",
        "children": [ { "name": "Part", "components": [ { "type": "FieldSample", "count": 1.5 } ] } ] } })");
    // A fault inside a template is reported under the template's file and its own object names:
    // the message says Lost, although the scene calls the instance Found.
    content.Write("templates/lost.json", R"({ "object": { "name": "Lost",
        "components": [ { "type": "FieldSample", "target": "Missing" } ] } })");
    // The reference from Keeper to its child gives the test a link to check after the failed load.
    good = &Load("scenes/good.json", R"({ "objects": [ { "name": "Keeper",
        "components": [ { "type": "Recorder", "label": "keeper" }, { "type": "FieldSample", "target": "Keeper/Child" } ],
        "children": [ { "name": "Child" } ] } ] })");
    // The record is taken after the good load, so any object the broken load leaves behind changes
    // the count or the roots.
    roots = good->roots();
    objectCount = engine.AllObjects().size();
    // Loading the good scene already ran the hooks of Keeper's Recorder; without this the journal
    // would not be empty at the end.
    Recorder::Journal().clear();
  }

  Scene* good = nullptr;
  std::vector<SceneObject*> roots;
  size_t objectCount = 0;
};

// Loading has to be all or nothing: the error is thrown, and the active scene, its roots, the
// total object count and its references are the same as before.
TEST_P(BrokenSceneFile, FailsWithFileObjectAndFieldAndLeavesTheSceneAsItWas) {
  const BrokenCase& c = GetParam();
  // Leaving the file unwritten is what makes the missing file case.
  if (!c.scene.empty()) content.Write("scenes/broken.json", c.scene);
  try {
    engine.scenes().LoadFileNow("scenes/broken.json", "Broken");
    // FAIL() returns from the test, so the checks below are made just when the load threw.
    FAIL() << "loaded";
  } catch (const SceneLoadError& e) {
    EXPECT_EQ(e.what(), c.message);
  }
  EXPECT_EQ(&engine.scenes().GetActiveScene(), good);
  EXPECT_EQ(engine.scenes().sceneCount(), 1);
  EXPECT_EQ(good->roots(), roots);
  EXPECT_EQ(engine.AllObjects().size(), objectCount);
  // The streamed part is evaluated only when the check fails, so front() is never called on an
  // empty journal.
  EXPECT_TRUE(Recorder::Journal().empty()) << Recorder::Journal().front();  // nothing of the broken file ran
  // The object must still be reachable and the reference must still lead to the same child, not
  // merely to one with the same path.
  EXPECT_EQ(Sample("Keeper").target.Get(), &Find("Keeper/Child"));
}

// Indexes in messages count from zero, so "call 1" is the second call; that also shows the first
// one, with the bare name Fire, was accepted. For the malformed text, 3:20 is the line and column
// of the closing brace after the stray comma. A reference written in an override is looked up from
// the scene, so "Head" is not found although S1 has a child of that name. In the case with assets,
// the first reference is good and the failure comes later, at Late, so work already done has to be
// dropped.
const BrokenCase kCases[] = {
    {"MalformedJson", "{\n  \"objects\": [\n    { \"name\": \"A\", }\n  ]\n}",
     "scenes/broken.json:3:20: syntax error while parsing object key - unexpected '}'; expected string literal"},
    {"MissingFile", "", "scenes/broken.json: no such file"},
    {"NotASceneFile", "[]", "scenes/broken.json: expected {\"objects\": [...]}"},
    {"UnknownComponent", Panel(R"({ "type": "Nope" })"),
     "scenes/broken.json: Canvas/Panel: unknown component type \"Nope\""},
    {"UnknownField", Panel(R"({ "type": "FieldSample", "cuont": 3 })"),
     "scenes/broken.json: Canvas/Panel: FieldSample.cuont: unknown field"},
    {"WrongType", Panel(R"({ "type": "FieldSample", "count": "three" })"),
     "scenes/broken.json: Canvas/Panel: FieldSample.count: expected an integer, found the text \"three\""},
    {"WrongTypeInList", Panel(R"({ "type": "FieldSample", "numbers": [1, "two"] })"),
     "scenes/broken.json: Canvas/Panel: FieldSample.numbers: item 1: expected an integer, found the text \"two\""},
    {"BrokenReference", Panel(R"({ "type": "FieldSample", "target": "Canvas/Nothing" })"),
     "scenes/broken.json: Canvas/Panel: FieldSample.target: no object at \"Canvas/Nothing\""},
    {"MissingComponentAtReference", Panel(R"({ "type": "FieldSample", "peer": "Canvas" })"),
     "scenes/broken.json: Canvas/Panel: FieldSample.peer: object \"Canvas\" has no FieldSample"},
    {"UnknownOperationInEvent",
     Panel(R"({ "type": "FieldSample", "onFire": [ { "target": "Canvas/Panel", "operation": "Fire" },
                                                   { "target": "Canvas", "operation": "Explode" } ] })"),
     "scenes/broken.json: Canvas/Panel: FieldSample.onFire: call 1: no operation \"Explode\" on \"Canvas\""},
    {"WrongArgumentInEvent",
     Panel(R"({ "type": "FieldSample",
                "onFire": [ { "target": "Canvas/Panel", "operation": "FieldSample.AddCount", "argument": "five" } ] })"),
     "scenes/broken.json: Canvas/Panel: FieldSample.onFire: call 0: operation \"FieldSample.AddCount\" takes an "
     "integer, found the text \"five\""},
    {"MissingTemplate", Instance(R"({ "template": "templates/nope.json", "name": "Ghost" })"),
     "scenes/broken.json: Ghost: template \"templates/nope.json\" not found"},
    {"TemplateCycle", Instance(R"({ "template": "templates/a.json", "name": "Loop" })"),
     "templates/b.json: B/A1: template cycle: templates/a.json -> templates/b.json -> templates/a.json"},
    {"BrokenTemplateContent", Instance(R"({ "template": "templates/bad.json", "name": "Crate" })"),
     "templates/bad.json: Bad/Part: FieldSample.count: expected an integer, found the number 1.5"},
    {"BrokenReferenceInTemplate", Instance(R"({ "template": "templates/lost.json", "name": "Found" })"),
     "templates/lost.json: Lost: FieldSample.target: no object at \"Missing\""},
    {"OverrideOfMissingObject",
     Instance(R"({ "template": "templates/soldier.json", "name": "S1",
                   "overrides": [ { "path": "Hat", "type": "FieldSample", "fields": {} } ] })"),
     "scenes/broken.json: S1: overrides[0]: no object \"Hat\" in template \"templates/soldier.json\""},
    {"OverrideOfMissingComponent",
     Instance(R"({ "template": "templates/soldier.json", "name": "S1",
                   "overrides": [ { "path": "", "type": "FieldSample", "fields": { "count": 1 } } ] })"),
     "scenes/broken.json: S1: no FieldSample component to override"},
    {"OverrideOfUnknownField",
     Instance(R"({ "template": "templates/soldier.json", "name": "S1",
                   "overrides": [ { "path": "Head", "type": "FieldSample", "fields": { "power": 1 } } ] })"),
     "scenes/broken.json: S1/Head: FieldSample.power: unknown field"},
    {"OverrideWithBrokenReference",
     Instance(R"({ "template": "templates/soldier.json", "name": "S1",
                   "overrides": [ { "path": "Head", "type": "FieldSample", "fields": { "target": "Head" } } ] })"),
     "scenes/broken.json: S1/Head: FieldSample.target: no object at \"Head\""},
    {"MissingAsset", Panel(R"({ "type": "FieldSample", "target": "@templates/nope.json" })"),
     "scenes/broken.json: Canvas/Panel: FieldSample.target: template \"templates/nope.json\" not found"},
    {"FailureAfterAssetsWereBuilt",
     Panel(R"({ "type": "FieldSample", "target": "@templates/soldier.json" })",
           R"(, { "name": "Late", "components": [ { "type": "FieldSample", "count": true } ] })"),
     "scenes/broken.json: Late: FieldSample.count: expected an integer, found true"},
    {"UnknownKeyOnObject", R"({ "objects": [ { "name": "A", "positon": [0, 0, 0] } ] })",
     "scenes/broken.json: A: unknown key \"positon\" (expected name, tag, layer, active, position, rotation, scale, "
     "components, children)"},
    {"UnknownKeyOnInstance", Instance(R"({ "template": "templates/soldier.json", "name": "S1", "children": [] })"),
     "scenes/broken.json: S1: unknown key \"children\" (expected template, name, tag, layer, active, position, "
     "rotation, scale, overrides)"},
    // Of several keys the node does not take, the first in sorted order is named.
    {"InstanceKeyOnObject", R"({ "objects": [ { "zoom": 1, "name": "A", "overrides": [] } ] })",
     "scenes/broken.json: A: unknown key \"overrides\" (expected name, tag, layer, active, position, rotation, "
     "scale, components, children)"},
    {"ObjectKeysOnInstance",
     Instance(R"({ "template": "templates/soldier.json", "name": "S1", "components": [], "bogus": 1 })"),
     "scenes/broken.json: S1: unknown key \"bogus\" (expected template, name, tag, layer, active, position, "
     "rotation, scale, overrides)"},
    {"BadRotation", R"({ "objects": [ { "name": "A", "rotation": [0, 90] } ] })",
     "scenes/broken.json: A: rotation: expected three numbers [x, y, z], found a list"},
    {"LayerOutOfRange", R"({ "objects": [ { "name": "A", "layer": 32 } ] })",
     "scenes/broken.json: A: layer: expected an integer from 0 to 31, found the integer 32"},
    {"MissingName", R"({ "objects": [ { "name": "A", "children": [ { "name": "B" }, { "tag": "x" } ] } ] })",
     "scenes/broken.json: A/children[1]: missing \"name\""},
    TooDeep(),
};

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique
// in the list.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenSceneFile, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
