// How the loader reads a file's text: repeated keys, the order fields are set in, byte
// order marks, integers beyond 64 bits and nesting beyond what the parser takes.
#include <gtest/gtest.h>

#include "SceneFileTest.h"
#include "platform/core/Scene.h"

using namespace engine;

namespace {

TEST_F(SceneFileTest, TheLastOfRepeatedKeysCounts) {
  Load("scenes/repeat.json", R"({ "objects": [
    { "name": "Old", "name": "Box", "layer": 1, "layer": 4,
      "components": [ { "type": "Recorder", "type": "FieldSample", "count": 1, "co\u0075nt": 2, "title": "a" } ] } ] })");
  SceneObject& box = Find("Box");
  EXPECT_EQ(box.layer, 4);
  EXPECT_EQ(Sample("Box").count, 2);
  EXPECT_EQ(Sample("Box").title, "a");
  EXPECT_EQ(box.components().size(), 1u);
}

// Lists, records and calls are read where they lie in the file, and read as a JSON
// document holds them: in key order, the last of a repeated key counting.
TEST_F(SceneFileTest, NestedValuesReadAsADocumentHoldsThem) {
  // The first target of call 0 names an object that does not exist. The load succeeds because the
  // later target, Box, replaces it before any lookup. In the reward, the second label wins while
  // cash, given once, keeps its 5.
  Load("scenes/nested.json", R"({ "objects": [
    { "name": "Box", "components": [ { "type": "FieldSample",
      "reward": { "label": "old", "cash": 5, "label": "new" },
      "rewards": [ { "cash": 1 }, { "cash": 2, "cash": 3 } ],
      "onFire": [ { "target": "Nowhere", "operation": "FieldSample.AddCount", "argument": 4, "target": "Box" },
                  { "operation": "FieldSample.Say", "target": "Box", "argument": "hi" } ] } ] } ] })");
  auto& box = Sample("Box");
  EXPECT_EQ(box.reward.cash, 5);
  EXPECT_EQ(box.reward.label, "new");
  ASSERT_EQ(box.rewards.size(), 2u);
  EXPECT_EQ(box.rewards[1].cash, 3);
  // Invoke runs both calls on Box: AddCount raises count from 0 to 4, and Say stores its text,
  // whatever order the keys of the call were written in.
  box.onFire.Invoke();
  EXPECT_EQ(box.count, 4);
  EXPECT_EQ(box.said, "hi");
}

TEST_F(SceneFileTest, ByteOrderMarkAndIntegersBeyondSixtyFourBitsAreRead) {
  // The byte order mark stands in an ordinary literal of its own, because a raw string would keep
  // the escapes as plain text.
  Load("scenes/wide.json", "\xEF\xBB\xBF" R"({ "objects": [
    { "name": "Box", "components": [ { "type": "FieldSample", "precise": 100000000000000000000, "count": -7 } ] } ] })");
  // The number is above the 64-bit limit of about 1.8e19 and is therefore read as floating point,
  // which a double field takes. The same number in the integer field count is an error, as one of
  // the cases below shows.
  EXPECT_DOUBLE_EQ(Sample("Box").precise, 1e20);
  EXPECT_EQ(Sample("Box").count, -7);
}

// Unlike the scene of a BrokenCase, an empty scene here is written out as an empty file, which
// gives a syntax error at 1:1.
struct TextCase {
  std::string name;
  std::string scene;
  std::string message;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Adds nothing but the parameter, so it uses the content folder and engine of SceneFileTest as
// they are.
class SceneFileText : public SceneFileTest, public ::testing::WithParamInterface<TextCase> {};

// When a file has several problems, the one reported depends on the sorted keys and not on their
// place in the text. With a wrong title written before a wrong count, the message names count,
// because c sorts before t. This keeps messages the same however a file is arranged.
TEST_P(SceneFileText, FailsWithTheMessageOfTheFirstProblemInKeyOrder) {
  content.Write("templates/broken.json", "{ \"object\": {\n  \"name\": \"T\" ]\n}");
  content.Write("scenes/case.json", GetParam().scene);
  try {
    engine.scenes().LoadFileNow("scenes/case.json", "Case");
    FAIL() << "loaded";
  } catch (const SceneLoadError& e) {
    // The whole text is compared, so rewording a loader message means changing the cases here as
    // well.
    EXPECT_EQ(e.what(), GetParam().message);
  }
}

// Nested(3) gives [[[]]]. The case below uses 1100, which is more than the 1024 levels allowed.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The large integers are picked so that a careless conversion would go unnoticed.
// 18446744073709551615 is 2^64 - 1 and would turn into -1 as a signed value; 9223372036854775808
// is 2^63 and would turn negative; 1099511627776 is 2^40, whose low 32 bits are zero, so cutting
// it down would yield Calm. 1e39 fits a double but not a float, so the field refuses it, while
// 1e999 does not even fit a double and already fails in the parser, with a line and column in
// place of an object path.
const TextCase kTextCases[] = {
    {"UnknownKeysInKeyOrder", R"({ "objects": [ { "name": "A", "zoom": 1, "color": 2 } ] })",
     "scenes/case.json: A: unknown key \"color\" (expected name, tag, layer, active, position, rotation, scale, "
     "components, children)"},
    {"UnknownFieldsInKeyOrder", R"({ "objects": [ { "name": "A", "components": [
       { "type": "FieldSample", "zeal": 1, "ardour": 2 } ] } ] })",
     "scenes/case.json: A: FieldSample.ardour: unknown field"},
    {"WrongFieldsInKeyOrder", R"({ "objects": [ { "name": "A", "components": [
       { "type": "FieldSample", "title": 5, "count": "x" } ] } ] })",
     "scenes/case.json: A: FieldSample.count: expected an integer, found the text \"x\""},
    {"UnknownCallKeysInKeyOrder", R"({ "objects": [ { "name": "A", "components": [
       { "type": "FieldSample", "onFire": [ { "target": "A", "operation": "FieldSample.Fire", "zeal": 1, "ardour": 2 } ] } ] } ] })",
     "scenes/case.json: A: FieldSample.onFire: call 0: unknown key \"ardour\""},
    {"SecondCallWithoutOperation", R"({ "objects": [ { "name": "A", "components": [
       { "type": "FieldSample", "onFire": [ { "target": "A", "operation": "FieldSample.Fire" }, { "target": "A" } ] } ] } ] })",
     "scenes/case.json: A: FieldSample.onFire: call 1: expected {\"target\": PATH, \"operation\": NAME, \"argument\": VALUE}"},
    {"RecordFieldNamedInKeyOrder", R"({ "objects": [ { "name": "A", "components": [
       { "type": "FieldSample", "rewards": [ { "cash": 1 }, { "zeal": 1, "cash": "x" } ] } ] } ] })",
     "scenes/case.json: A: FieldSample.rewards: item 1: cash: expected an integer, found the text \"x\""},
    {"ColourWithATextItem", R"({ "objects": [ { "name": "A", "components": [
       { "type": "FieldSample", "tint": [1, "0", 0] } ] } ] })",
     "scenes/case.json: A: FieldSample.tint: expected a colour [r, g, b] or [r, g, b, a], found a list"},
    {"IntegerBeyondSixtyFourBits", R"({ "objects": [ { "name": "A", "components": [
       { "type": "FieldSample", "count": 100000000000000000000 } ] } ] })",
     "scenes/case.json: A: FieldSample.count: expected an integer, found the number 1e+20"},
    {"SyntaxErrorInTemplate", R"({ "objects": [ { "template": "templates/broken.json", "name": "B" } ] })",
     "templates/broken.json:2:15: syntax error while parsing object - unexpected ']'; expected '}'"},
    {"EmptyFile", "", "scenes/case.json:1:1: syntax error while parsing value - unexpected end of input; expected "
                      "'[', '{', or a literal"},
    {"NumberBeyondADouble", R"({ "objects": [ { "name": "A", "components": [
       { "type": "FieldSample", "ratio": 1e999 } ] } ] })",
     "scenes/case.json:2:46: number overflow parsing '1e999'"},
    {"LargestUnsignedIsNotMinusOne", R"({ "objects": [ { "name": "A", "components": [
       { "type": "FieldSample", "count": 18446744073709551615 } ] } ] })",
     "scenes/case.json: A: FieldSample.count: integer 18446744073709551615 is out of range"},
    {"TwoToTheSixtyThirdIsNotNegative", R"({ "objects": [ { "name": "A", "components": [
       { "type": "FieldSample", "small": 9223372036854775808 } ] } ] })",
     "scenes/case.json: A: FieldSample.small: integer 9223372036854775808 is out of range"},
    {"FloatBeyondAFloat", R"({ "objects": [ { "name": "A", "components": [
       { "type": "FieldSample", "ratio": 1e39 } ] } ] })",
     "scenes/case.json: A: FieldSample.ratio: number 1e+39 is out of range"},
    {"EnumerationNumberBeyondItsType", R"({ "objects": [ { "name": "A", "components": [
       { "type": "FieldSample", "mode": 1099511627776 } ] } ] })",
     "scenes/case.json: A: FieldSample.mode: the number 1099511627776 is out of range"},
    {"TemplateOutsideTheContentFolder", R"({ "objects": [ { "template": "templates/../../secret.json" } ] })",
     "scenes/case.json: objects[0]: template: \"templates/../../secret.json\" is outside the content folder "
     "(name files from it, e.g. \"templates/a.json\")"},
    {"TemplateAtAnAbsolutePath", R"({ "objects": [ { "template": "/etc/passwd" } ] })",
     "scenes/case.json: objects[0]: template: \"/etc/passwd\" is outside the content folder "
     "(name files from it, e.g. \"templates/a.json\")"},
    {"NestedBeyondTheParser", R"({ "objects": [ { "name": "A", "components": [ { "type": "FieldSample", "numbers": )" +
                                  Nested(1100) + " } ] } ] }",
     "scenes/case.json: nested more than 1024 levels deep"},
};

// ValuesIn copies the array, and each case runs as a test of its own, with a fresh fixture and
// content folder.
INSTANTIATE_TEST_SUITE_P(Cases, SceneFileText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
