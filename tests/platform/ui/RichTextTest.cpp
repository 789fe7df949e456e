/*
 * Tests the markup parser that splits text into styled runs and the label that uses it. Parse
 * starts from a base style, lets recognised tags change it for the text they enclose, and returns
 * both the text without those tags and the list of runs. Text applies the parser only while its
 * richText flag is set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

const TextStyle kBase{Color::White(), 20, false, false};

// Edits a copy of the base style, so an expected run differs from it only in the fields named by
// the lambda.
TextStyle With(void (*edit)(TextStyle&)) {
  TextStyle s = kBase;
  edit(s);
  return s;
}

struct ParseCase {
  const char* input;
  std::string plain;
  std::vector<TextRun> runs;
};

TEST(RichTextParse, StylesRunsAndKeepsMalformedTagsAsText) {
  const TextStyle bold = With([](TextStyle& s) { s.bold = true; });
  const TextStyle italic = With([](TextStyle& s) { s.italic = true; });
  const TextStyle red = With([](TextStyle& s) { s.color = {1, 0, 0, 1}; });
  const TextStyle redBold = With([](TextStyle& s) { s.color = {1, 0, 0, 1};
    s.bold = true; });
  const TextStyle big = With([](TextStyle& s) { s.size = 40; });
  // The last two hex digits are alpha: 80 is 128, giving 128/255.
  const TextStyle halfGreen = With([](TextStyle& s) { s.color = {0, 1, 0, 128 / 255.0f}; });
  // Nested tags add to the enclosing style, an unclosed tag lasts to the end, and an empty pair
  // makes no run. Unknown tags, bad values and stray closing tags stay in the text as written,
  // together with their closing tag, and do not split the run.
  const ParseCase cases[] = {
      {"plain", "plain", {{"plain", kBase}}},
      {"", "", {}},
      {"a <b>bold</b> word", "a bold word", {{"a ", kBase}, {"bold", bold}, {" word", kBase}}},
      {"<color=#FF0000>Cash</color>: 100", "Cash: 100", {{"Cash", red}, {": 100", kBase}}},
      {"<color=#FF0000>x<b>y</b></color>", "xy", {{"x", red}, {"y", redBold}}},
      {"<color=#00FF0080>g</color>", "g", {{"g", halfGreen}}},
      {"<color=red>r</color>", "r", {{"r", red}}},
      {"<size=40>big</size><i>it</i>", "bigit", {{"big", big}, {"it", italic}}},
      {"<b>open to the end", "open to the end", {{"open to the end", bold}}},
      {"<b></b>", "", {}},
      {"1 < 2 <b>x</b>", "1 < 2 x", {{"1 < 2 ", kBase}, {"x", bold}}},
      {"</b>stray", "</b>stray", {{"</b>stray", kBase}}},
      {"<u>unknown</u>", "<u>unknown</u>", {{"<u>unknown</u>", kBase}}},
      {"<color=#GG0000>bad</color>", "<color=#GG0000>bad</color>", {{"<color=#GG0000>bad</color>", kBase}}},
      {"<size=0>zero", "<size=0>zero", {{"<size=0>zero", kBase}}},
      {"no close <b", "no close <b", {{"no close <b", kBase}}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.input);
    RichTextResult r = RichText::Parse(c.input, kBase);
    EXPECT_EQ(r.plainText, c.plain);
    EXPECT_EQ(r.runs, c.runs);
  }
}

TEST(TextLabel, RichTextFlagDecidesWhetherTagsAreMarkup) {
  Engine e;
  Text* t = e.CreateObject("Label").AddComponent<Text>();
  t->text = "<b>10</b> Cash";
  t->fontSize = 20;
  EXPECT_EQ(t->PlainText(), "10 Cash");
  // The runs are a bold "10" and a plain " Cash"; the ASSERT guards the index below.
  ASSERT_EQ(t->Runs().runs.size(), 2u);
  EXPECT_TRUE(t->Runs().runs[0].style.bold);
  // Switching the flag on the same label shows that the result follows its current value.
  t->richText = false;
  EXPECT_EQ(t->PlainText(), "<b>10</b> Cash");
  EXPECT_EQ(t->Runs().runs.size(), 1u);
}

}  // namespace
