/*
 * Checks how a scenario script becomes tokens and then steps, without running any step. The first
 * tests feed ScenarioParser directly; the later ones go through ScenarioRunner::Compile, which
 * also matches each line to a command and its arguments. Problems arrive as a ScenarioError whose
 * message starts with the file name and line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioParser.h"
#include "platform/scenario/ScenarioRunner.h"

namespace {

using engine::ScenarioError;
using engine::ScenarioParser;
using ::testing::StartsWith;

// Puts quoted tokens in angle brackets, so that "12" and 12 compare as different: <12> against 12.
std::vector<std::string> Shown(const engine::ScenarioLine& line) {
  std::vector<std::string> out;
  for (auto& t : line.tokens) out.push_back(t.quoted ? "<" + t.text + ">" : t.text);
  return out;
}

TEST(ScenarioParser, SplitsWordsTextsAndComments) {
  struct Case {
    const char* line;
    std::vector<std::string> tokens;
    // The line without outer blanks, comment and carriage return, but with its inner spacing kept:
    // "frames   10" stays as typed. Null skips the check.
    const char* source;
  };
  const Case cases[] = {
      {"pref set POLICY 1", {"pref", "set", "POLICY", "1"}, "pref set POLICY 1"},
      {"  \tframes   10  # ten frames", {"frames", "10"}, "frames   10"},
      {"echo \"a # is text\" # comment", {"echo", "<a # is text>"}, "echo \"a # is text\""},
      {"echo \"two\\nlines \\\"quoted\\\" back\\\\slash\"", {"echo", "<two\nlines \"quoted\" back\\slash>"}, nullptr},
      {"echo \"\"", {"echo", "<>"}, nullptr},
      {"pref set K \"x\"#note", {"pref", "set", "K", "<x>"}, "pref set K \"x\""},
      {"frames 3\r", {"frames", "3"}, "frames 3"},
      {"# only a comment", {}, ""},
  };
  for (const Case& c : cases) {
    // The parser does not count here; it hands back the number it is given.
    engine::ScenarioLine line = ScenarioParser::ParseLine(c.line, 7);
    EXPECT_EQ(Shown(line), c.tokens) << c.line;
    EXPECT_EQ(line.number, 7);
    if (c.source) {
      EXPECT_EQ(line.source, c.source) << c.line;
    }
  }
}

TEST(ScenarioParser, KeepsLineNumbersAcrossBlankAndCommentLines) {
  auto lines = ScenarioParser::Parse("\xEF\xBB\xBF# head\n\nframes 1\r\n  # x\necho \"y\"\n", "t.scn");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[1].number, 5);
}

// A script is parsed and every line matched to a command before anything runs.
TEST(ScenarioCompile, BadScriptsNameFileLineAndProblem) {
  struct Case {
    const char* script;
    const char* message;
  };
  // A text that breaks off right after a backslash counts as not closed, not as a bad escape. The
  // last case shows that a quoted word never stands for a command name.
  const Case cases[] = {
      {"frames 1\necho \"open", "t.scn:2: the text is not closed"},
      {"\n\necho \"bad \\t escape\"", "t.scn:3: unknown escape \\t"},
      {"echo \"x\"y", "t.scn:1: a blank must follow the closing quote"},
      {"echo ab\"c\"", "t.scn:1: a text must start after a blank"},
      {"echo \"ends in backslash\\", "t.scn:1: the text is not closed"},
      {"frames 1\nfly 3", "t.scn:2: unknown command \"fly\""},
      {"pref sett K 1", "t.scn:1: unknown command \"pref sett K 1\"; did you mean: "},
      {"frames", "t.scn:1: frames takes 1 argument (frames N), found 0"},
      {"expect field A.b 1 2 3", "t.scn:1: expect field takes 2 to 3 arguments"},
      {"echo hello", "t.scn:1: echo: \"TEXT\" must be a text in double quotes"},
      {"\"pref\" set K 1", "t.scn:1: unknown command"},
  };
  for (const Case& c : cases) {
    // Stays empty when Compile does not throw, so a script that wrongly compiles fails the
    // comparison below.
    std::string message;
    try {
      engine::ScenarioRunner::Compile(c.script, "t.scn");
    } catch (const ScenarioError& e) {
      message = e.what();
    }
    EXPECT_THAT(message, StartsWith(c.message)) << c.script;
  }
}

TEST(ScenarioCompile, TakesCommandsAddedByModules) {
  int seen = 0;
  // The pattern asks for a number and allows a quoted text after it, so both lines below compile;
  // the bare x further down does not count as a text.
  engine::ScenarioRunner::AddCommand("test poke", "N [\"NOTE\"]", [&](engine::ScenarioContext&, const engine::ScenarioArgs&) { ++seen; });
  auto script = engine::ScenarioRunner::Compile("test poke 1\ntest poke 2 \"x\"", "t.scn");
  EXPECT_EQ(script.steps.size(), 2u);
  EXPECT_THROW(engine::ScenarioRunner::Compile("test poke 1 x", "t.scn"), ScenarioError);
  // Both calls must be refused: this one reuses a taken name, the next has a name of three words.
  EXPECT_THROW(engine::ScenarioRunner::AddCommand("test poke", "", nullptr), std::logic_error);
  EXPECT_THROW(engine::ScenarioRunner::AddCommand("a b c", "", nullptr), std::logic_error);
}

}  // namespace
