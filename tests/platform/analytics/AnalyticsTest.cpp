/*
 * Checks the path of an analytics event from the static Analytics calls to the list of recent
 * events and, when a logger is bound, to a file of JSON lines. The binding and the recent list are
 * shared by the whole process, so the fixture resets them before each test and unbinds again
 * afterwards. The later tests cover places and names the logger cannot use as they are: a file
 * where the folder should be, a pipe, and invalid text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics/Analytics.h"
#include "platform/analytics/LocalAnalyticsLogger.h"
#include "platform/core/Log.h"
#include "tests/platform/prefs/TempFolder.h"

using namespace engine;

namespace {

// A line that is not valid JSON makes parse throw, which fails the calling test, so reading the
// file also proves that it is well formed. A file that cannot be opened gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

class AnalyticsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Analytics::Bind(nullptr);
    Analytics::ClearRecent();
  }
  void TearDown() override { Analytics::Bind(nullptr); }
  TempFolder folder;
};

TEST_F(AnalyticsFixture, EventsAreAppendedToTheFileOneJsonObjectALine) {
  {
    // This logger dies with the block, so the second one has to open a file that already has
    // content: 3 lines from here and 2 from there make the 5 read below.
    LocalAnalyticsLogger logger(folder.Path() / "data");
    Analytics::Bind(&logger);
    Analytics::LogEvent("Current_Scene_MainMenu");
    Analytics::LevelUp(3);
    Analytics::EarnVirtualCurrency(1500);
  }
  EXPECT_EQ(Analytics::Bound(), nullptr);  // the logger unbound itself when it went
  LocalAnalyticsLogger again(folder.Path() / "data");
  Analytics::Bind(&again);
  Analytics::SpendVirtualCurrency(200);
  Analytics::LogEvent("Custom", {{"a", -1}, {"b", 2}});

  std::vector<nlohmann::json> lines = ReadLines(again.File());
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0]["event"], "Current_Scene_MainMenu");
  EXPECT_EQ(lines[0]["parameters"], nlohmann::json::object());
  EXPECT_EQ(lines[1]["event"], "LevelUp");
  EXPECT_EQ(lines[1]["parameters"], (nlohmann::json{{"LevelNo", 3}}));
  EXPECT_EQ(lines[2]["event"], "EarnVirtualCurrency");
  EXPECT_EQ(lines[2]["parameters"], (nlohmann::json{{"Cash", 1500}}));
  EXPECT_EQ(lines[3]["event"], "SpendVirtualCurrency");
  EXPECT_EQ(lines[3]["parameters"], (nlohmann::json{{"Cash", 200}}));
  EXPECT_EQ(lines[4]["parameters"], (nlohmann::json{{"a", -1}, {"b", 2}}));
  EXPECT_THAT(lines[0]["time"].get<std::string>(), ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}Z"));
}

TEST_F(AnalyticsFixture, RecentKeepsEveryEventBoundOrNotAndWarnsOnceWhenUnbound) {
  LogCapture log;
  Analytics::LogEvent("Current_Level_1");
  Analytics::LevelUp(1);
  std::vector<AnalyticsEvent> recent = Analytics::Recent();
  ASSERT_EQ(recent.size(), 2u);
  EXPECT_EQ(recent[0], (AnalyticsEvent{"Current_Level_1", {}}));
  EXPECT_EQ(recent[1].Parameter("LevelNo"), 1);
  EXPECT_EQ(recent[1].Parameter("Cash"), std::nullopt);
  // Two events went out unbound, yet there is one warning. The count is taken before the empty
  // name is logged, so that call has no part in it.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);

  Analytics::LogEvent("");
  EXPECT_EQ(Analytics::Recent().size(), 2u);
  Analytics::ClearRecent();
  // The events are numbered from 0 and run 5 past the limit. Numbers 0 to 4 are pushed out, which
  // leaves 5 at the front.
  for (size_t i = 0; i < Analytics::kRecentLimit + 5; ++i) Analytics::LevelUp(static_cast<int64_t>(i));
  recent = Analytics::Recent();
  ASSERT_EQ(recent.size(), Analytics::kRecentLimit);
  EXPECT_EQ(recent.front().Parameter("LevelNo"), 5);
}

TEST_F(AnalyticsFixture, AFolderThatCannotHoldTheFileIsReportedAndTheGameGoesOn) {
  std::ofstream(folder.Path() / "taken") << "a file, not a folder";
  LogCapture log;
  LocalAnalyticsLogger logger(folder.Path() / "taken");
  EXPECT_FALSE(logger.ok());
  Analytics::Bind(&logger);
  Analytics::LevelUp(2);
  EXPECT_EQ(Analytics::Recent().size(), 1u);
  // The one line is the error from opening the file; the event sent afterwards adds no second one.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr("analytics.jsonl"));
}

// A pipe in the file's place, with or without a reader, is refused at once; waiting on
// it would hold the game's start for ever. The child gives up after five seconds.
TEST_F(AnalyticsFixture, APipeInPlaceOfTheFileIsRefusedWithoutWaiting) {
  const auto file = folder.Path() / LocalAnalyticsLogger::kFileName;
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  // The logger runs in a child process because an open that waits on the pipe could not be
  // interrupted from within the test. The alarm would end the child by a signal, which makes
  // WIFEXITED false below.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(5);
    Log::SetQuiet(true);
    LocalAnalyticsLogger logger(folder.Path());
    // _exit skips destructors and exit handlers, so the child does not unwind the fixture and test
    // runner it inherited from the parent.
    _exit(logger.ok() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the logger waited on the pipe";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the pipe was taken as the file";
}

TEST_F(AnalyticsFixture, NamesThatAreNotValidTextStillMakeAParsableLine) {
  LocalAnalyticsLogger logger(folder.Path());
  Analytics::Bind(&logger);
  // The byte 0xff never occurs in valid UTF-8. How the name is repaired is left open; the test
  // asks that the line parses and that the quoted key survives.
  Analytics::LogEvent("bad\xff name", {{"quote\"", 1}});
  std::vector<nlohmann::json> lines = ReadLines(logger.File());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["parameters"]["quote\""], 1);
}

}  // namespace
