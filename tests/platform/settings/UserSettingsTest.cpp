/*
 * These tests follow a user's settings file through its life: started without one, changed and
 * saved, read back at the next start, found broken, and blocked from being written. Start combines
 * the shipped and user files into the current settings, and Save takes an edited copy, writes the
 * user file and makes the copy current. A broken user file does not stop the start: the shipped
 * values apply and the problem is kept until a save succeeds. The current settings are shared by
 * the process, so the fixture drops them after each test.
 */
#include "platform/settings/UserSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::string_view kShipped = R"([web]
page = "https://example.com/"
[game]
splash_time = 3.0
retries = 3
cheats = false
[input.bindings]
fire = ["key:F", "pad:A"]
)";

class UserSettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("user-settings-test-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    shipped_ = Write("shipped.toml", kShipped);
    // Just the path is set; the file is not created, so a test begins as a first start with no
    // user settings.
    user_ = dir_ / "settings.toml";
  }
  void TearDown() override {
    Settings::SetCurrent(nullptr);
    fs::remove_all(dir_);
  }
  fs::path Write(const std::string& name, std::string_view text) {
    fs::path path = dir_ / name;
    std::ofstream(path) << text;
    return path;
  }
  // A file that cannot be opened reads as an empty text and raises no error.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Refuses a binding whose control is not "key:..." or "pad:...", as the game's check does.
  static void CheckControls(const Settings& s) {
    for (const std::string& c : s.GetStrings("input.bindings.fire")) {
      // Searching backwards from position 0 can match only at the very start, so this tests for a
      // prefix. "key:F" passes and "mouse:Nose" does not.
      if (c.rfind("key:", 0) != 0 && c.rfind("pad:", 0) != 0) {
        throw SettingsError("input.bindings.fire: \"" + c + "\" is not a known control");
      }
    }
  }

  fs::path dir_, shipped_, user_;
};

TEST_F(UserSettingsFiles, WhatTheMenuSavesIsWhatTheNextStartReads) {
  UserSettings::Start(shipped_, user_);
  EXPECT_FALSE(fs::exists(user_)) << "nothing is written until something changes";
  // Works on a copy, so the current settings stay as they are until Save replaces them.
  Settings changed = *Settings::Current();
  // 1.25 is exact in binary, so the plain equality checks and the text searched for in the file
  // are both dependable.
  changed.SetFloat("game.splash_time", 1.25);
  EXPECT_THROW(changed.SetFloat("game.retries", 5), SettingsError) << "an integer stays an integer";
  changed.SetStrings("input.bindings.fire", {"key:G", "pad:A"});
  changed.SetBool("game.cheats", true);
  std::string error;
  ASSERT_TRUE(UserSettings::Save(changed, error)) << error;
  EXPECT_EQ(Settings::Current()->GetFloat("game.splash_time"), 1.25) << "current at once";

  std::string text = Read(user_);
  EXPECT_THAT(text, HasSubstr("splash_time = 1.25"));
  EXPECT_THAT(text, Not(HasSubstr("page"))) << "values left as shipped are not repeated";

  // Stands in for a restart: with the settings in memory gone, the values below have to come from
  // the file.
  Settings::SetCurrent(nullptr);
  UserSettings::Start(shipped_, user_);
  auto again = Settings::Current();
  EXPECT_EQ(again->GetFloat("game.splash_time"), 1.25);
  EXPECT_EQ(again->GetStrings("input.bindings.fire"), (std::vector<std::string>{"key:G", "pad:A"}));
  EXPECT_TRUE(again->GetBool("game.cheats"));
  EXPECT_EQ(again->GetInt("game.retries"), 3);
  EXPECT_FALSE(UserSettings::Problem());
}

TEST_F(UserSettingsFiles, SettersKeepEachKeysKind) {
  Settings s = Settings::FromString(kShipped, "shipped.toml");
  EXPECT_THROW(s.SetBool("game.splash_time", true), SettingsError);
  EXPECT_THROW(s.SetString("game.nothing", "x"), SettingsError);
  // A setter must match the kind exactly, unlike a user file, where an integer is accepted for a
  // float key. SetFloat takes the 2 below because C++ converts the argument first.
  EXPECT_THROW(s.SetInt("game.splash_time", 2), SettingsError);
  s.SetFloat("game.splash_time", 2);
  EXPECT_EQ(s.GetFloat("game.splash_time"), 2.0);
  EXPECT_EQ(s.KindOf("game.splash_time"), SettingKind::Float);
}

TEST_F(UserSettingsFiles, ABrokenFileIsNamedWithItsLineAndSetAsideBeforeANewOneIsWritten) {
  struct Case {
    std::string text;
    std::string where;
  };
  // The order matters: the text of the last case stays on disk and is what the check of the
  // set-aside file expects below. That case is valid TOML of the right kind, so only the control
  // check can refuse it, and the message still gains a file and line that the check itself does
  // not supply.
  for (const Case& c : {Case{"[game]\nsplash_time = \"soon\"\n", ":2: game.splash_time: expected a float"},
                        Case{"[game]\nsplash_time 3\n", ":2: malformed TOML"},
                        Case{"[input.bindings]\n\nfire = [\"mouse:Nose\"]\n",
                             ":3: input.bindings.fire: \"mouse:Nose\" is not a known control"}}) {
    Write("settings.toml", c.text);
    // Created before Start so that it catches the message, and anew for each case so that the
    // count is for that case alone.
    LogCapture log;
    UserSettings::Start(shipped_, user_, CheckControls);
    ASSERT_TRUE(UserSettings::Problem()) << c.text;
    EXPECT_THAT(*UserSettings::Problem(), HasSubstr(user_.string() + c.where));
    EXPECT_EQ(log.Lines().size(), 1u) << "one message";
    EXPECT_EQ(Settings::Current()->GetFloat("game.splash_time"), 3.0) << "the shipped values";
    EXPECT_EQ(Read(user_), c.text) << "the file is left as it was";
  }

  Settings changed = *Settings::Current();
  changed.SetFloat("game.splash_time", 2);
  std::string error;
  ASSERT_TRUE(UserSettings::Save(changed, error)) << error;
  fs::path aside = user_;
  // The += appends to the file name itself, giving settings.toml.broken, where / would add a new
  // path component.
  aside += ".broken";
  EXPECT_EQ(Read(aside), "[input.bindings]\n\nfire = [\"mouse:Nose\"]\n");
  EXPECT_THAT(Read(user_), HasSubstr("splash_time = 2"));
  EXPECT_FALSE(UserSettings::Problem());
}

TEST_F(UserSettingsFiles, AFileThatCannotBeWrittenIsReportedAndTheOldOneStays) {
  Write("settings.toml", "[game]\nsplash_time = 1.0\n");
  UserSettings::Start(shipped_, user_);
  // A folder occupies the name that Save writes to first, so opening it as a file fails whatever
  // rights the test runs with.
  fs::create_directories(dir_ / "settings.toml.new");  // the new file cannot be made
  Settings changed = *Settings::Current();
  changed.SetFloat("game.splash_time", 2);
  std::string error;
  EXPECT_FALSE(UserSettings::Save(changed, error));
  EXPECT_THAT(error, HasSubstr("settings.toml.new"));
  // The user file still holds the old text, so a failure at this stage costs the new change but
  // not the earlier settings.
  EXPECT_EQ(Read(user_), "[game]\nsplash_time = 1.0\n");
}

}  // namespace
}  // namespace engine
