/*
 * Checks how Application opens web addresses and holds its quit request, with the captured log and
 * the list of opened addresses as evidence. In headless mode an accepted address is only recorded
 * and logged; with headless off it also goes to an xdg-open process, which LauncherTest replaces
 * with a script that leaves a record on disk. Application's state, the current Settings and PATH
 * belong to the whole process, so the fixtures put them back around each test. The launcher
 * fixture sets up after its base and cleans up before it.
 */
#include "platform/system/Application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/system/WebAddress.h"
#include "platform/settings/Settings.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Headless comes first so that no test starts a real browser unless it switches the mode off
    // itself.
    Application::SetHeadless(true);
    Application::ClearOpenedUrls();
    Application::ResetQuit();
  }
  void TearDown() override {
    // Launcher tests leave headless off, so it is switched on again here, and the settings
    // installed by a test are dropped.
    Application::SetHeadless(true);
    Settings::SetCurrent(nullptr);
  }
  // GoogleTest builds a new fixture object for every test, so the capture starts empty and the
  // table test can demand exactly one line.
  LogCapture log_;
};

struct AddressCase {
  std::string url;
  bool accepted;
};

// ApplicationTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class OpenUrlTable : public ApplicationTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(OpenUrlTable, OpensOnlyWebAddresses) {
  const AddressCase& c = GetParam();
  EXPECT_EQ(Application::OpenUrl(c.url), c.accepted);
  if (c.accepted) {
    EXPECT_THAT(Application::OpenedUrls(), ElementsAre(c.url));
    // An ASSERT, because the lines below index element 0 and must not run on an empty log.
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(log_.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log_.Lines()[0].text, "Open URL: " + c.url);
  } else {
    EXPECT_THAT(Application::OpenedUrls(), IsEmpty());
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(log_.Lines()[0].level, LogLevel::Warning);
    // The refused address is logged in quoted form, so a newline inside it cannot pass for a
    // separate "Open URL" entry.
    EXPECT_EQ(log_.Lines()[0].text,
              "Refused to open " + QuoteForLog(c.url) + ": not an http or https address");
  }
}

// The accepted rows show that the scheme matches in any letter case and that a port, a user part,
// a bracketed IPv6 host or a query without a path is allowed. The refused rows cover other
// schemes, an empty host (also behind a user or before a port), a port that is not a number, an
// unclosed bracket, and spaces, quotes or control characters anywhere. The bytes C2 85 are the
// UTF-8 form of the control character U+0085.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenUrlTable,
    ::testing::Values(AddressCase{"https://example.com/commando/privacy", true},
                      AddressCase{"http://example.com", true},
                      AddressCase{"HTTPS://Example.COM/a?b=c#d", true},
                      AddressCase{"hTtP://example.com:8080/", true},
                      AddressCase{"https://user@example.com/", true},
                      AddressCase{"https://[::1]:8443/x", true},
                      AddressCase{"https://example.com?q=1", true},
                      AddressCase{"javascript:alert(1)", false},
                      AddressCase{"file:///etc/passwd", false},
                      AddressCase{"ftp://example.com/", false},
                      AddressCase{"mailto:someone@example.com", false},
                      AddressCase{"http://", false},
                      AddressCase{"https://", false},
                      AddressCase{"https:///path", false},
                      AddressCase{"https:example.com", false},
                      AddressCase{"https://x y", false},
                      AddressCase{"-n https://x", false},
                      AddressCase{" https://example.com", false},
                      AddressCase{"https://example.com/\nOpen URL: https://forged", false},
                      AddressCase{"https://example.com/\t", false},
                      AddressCase{"https://exa\x7fmple.com", false},
                      AddressCase{"https://example.com/\xc2\x85", false},
                      AddressCase{"https://:443/", false},
                      AddressCase{"https://user@/", false},
                      AddressCase{"https://example.com:http/", false},
                      AddressCase{"https://[::1/", false},
                      AddressCase{"https://exa\"mple.com/", false},
                      AddressCase{"", false}));

TEST(WebAddress, QuotingKeepsARefusedAddressOnOneLine) {
  EXPECT_EQ(QuoteForLog("a\nb\r\"c\\\x01"), "\"a\\nb\\r\\\"c\\\\\\x01\"");
  // C2 85 decodes to the control character U+0085 and is escaped, while C3 A9 is a printable
  // letter and passes through unchanged.
  EXPECT_EQ(QuoteForLog("x\xc2\x85y\xc3\xa9"), "\"x\\u0085y\xc3\xa9\"");
}

// A stand-in xdg-open on PATH that writes its arguments, one a line, to a file per run.
class LauncherTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    // The process id keeps test processes running at the same time apart; remove_all then clears
    // what an earlier process with the same id may have left.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("launcher-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "bin");
    std::filesystem::create_directories(dir_ / "runs");
    std::filesystem::path script = dir_ / "bin" / "xdg-open";
    // The script writes the argument count and then the arguments to a hidden .run-<pid> file and
    // renames it to run-<pid> when done. Runs() looks only for the "run-" prefix, so it cannot
    // pick up a half-written record. The temporary stream closes at the end of this statement,
    // before the script can be started.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > " << (dir_ / "runs").string()
                          << "/.run-$$ && mv " << (dir_ / "runs").string() << "/.run-$$ "
                          << (dir_ / "runs").string() << "/run-$$\n";
    chmod(script.c_str(), 0755);
    const char* path = std::getenv("PATH");
    // getenv may return null, which std::string must not be built from. The copy also outlives the
    // setenv call below.
    oldPath_ = path ? path : "";
    setenv("PATH", ((dir_ / "bin").string() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    std::filesystem::remove_all(dir_);
    ApplicationTest::TearDown();
  }

  std::vector<std::string> Runs() const {
    std::vector<std::string> runs;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "runs")) {
      if (entry.path().filename().string().starts_with("run-")) {
        std::ostringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        runs.push_back(text.str());
      }
    }
    return runs;
  }

  // The launcher runs as its own process; wait a bounded time for its record.
  std::vector<std::string> WaitForRuns(size_t count) const {
    // Gives up after about 10 seconds (1000 waits of 10 ms). On a timeout the caller gets whatever
    // is there, and its matcher reports the shortfall.
    for (int i = 0; i < 1000 && Runs().size() < count; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Runs();
  }

  std::filesystem::path dir_;
  std::string oldPath_;
};

TEST_F(LauncherTest, HeadlessStartsNothingAndWindowedPassesTheAddressAsOneArgument) {
  EXPECT_TRUE(Application::OpenUrl("https://example.com/headless"));

  Application::SetHeadless(false);
  // The characters ; $ ( ) & ' and | would split or alter the address if it passed through a
  // shell.
  const std::string url = "https://example.com/a;b$(touch%20x)&c='d'|e";
  EXPECT_TRUE(Application::OpenUrl(url));
  EXPECT_FALSE(Application::OpenUrl("file:///etc/passwd"));

  // The leading 1 is the script's argument count, so the address arrived whole. A record from the
  // headless or the refused call would break the match if it were there by now.
  EXPECT_THAT(WaitForRuns(1), ElementsAre("1\n" + url + "\n"));
  EXPECT_THAT(Application::OpenedUrls(), ElementsAre("https://example.com/headless", url));
}

TEST_F(LauncherTest, AMissingLauncherIsReportedNotClaimedAsOpened) {
  // The runs folder is empty, so with PATH holding nothing else the search for xdg-open has to
  // fail.
  setenv("PATH", (dir_ / "runs").string().c_str(), 1);
  Application::SetHeadless(false);
  EXPECT_FALSE(Application::OpenUrl("https://example.com/"));
  // The "Open URL" line appears even though the start fails, so that line alone does not prove
  // that a browser opened.
  EXPECT_TRUE(log_.Contains("Open URL: https://example.com/"));
  EXPECT_TRUE(log_.Contains("Could not start xdg-open: No such file or directory"));
}

TEST_F(ApplicationTest, OpenSettingUrlReadsTheCurrentSettings) {
  // Dotted names address a key within a table: web.store_page is store_page under [web]. The
  // second argument is the name that messages give as the source, as the last check shows.
  Settings::SetCurrent(std::make_shared<const Settings>(Settings::FromString(
      "[web]\nstore_page = \"https://example.com/store\"\nprivacy_policy = \"file:///etc\"\n",
      "settings.toml")));
  EXPECT_TRUE(Application::OpenSettingUrl("web.store_page"));
  EXPECT_FALSE(Application::OpenSettingUrl("web.privacy_policy"));
  EXPECT_FALSE(Application::OpenSettingUrl("web.nothing"));
  EXPECT_THAT(Application::OpenedUrls(), ElementsAre("https://example.com/store"));
  EXPECT_TRUE(log_.Contains("settings.toml: web.nothing: no such setting"));
}

TEST_F(ApplicationTest, QuitIsRequestedUntilReset) {
  EXPECT_FALSE(Application::QuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_TRUE(log_.Contains("Quit requested"));
  Application::ResetQuit();
  EXPECT_FALSE(Application::QuitRequested());
}

}  // namespace
}  // namespace engine
