/*
 * These tests pin down how settings are read from TOML, how a user file is laid over a shipped
 * one, and what the error says when either is wrong. A table of broken inputs checks messages that
 * name the source, the line and the key. Other tests read values through the typed getters, load
 * real files from a temporary folder, and exercise the settings object that is current for the
 * whole process. The shipped text fixes which keys exist and what kind each one has, and user text
 * is held to that.
 */
#include "platform/settings/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>
#include <string>


namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// A small shipped file with one key of every kind.
constexpr std::string_view kShipped = R"(title = "Commando"
[web]
privacy_policy = "https://example.com/privacy"
[game]
splash_time = 3.0
retries = 3
cheats = false
[ads.sdk]
app_id = "app"
test_devices = ["A", "B"]
)";

// Turns the outcome into text so that a test can compare it. Just SettingsError is caught; another
// exception type escapes and fails the test. "no error" is what a call that succeeds yields.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const SettingsError& error) {
    return error.what();
  }
  return "no error";
}

struct BrokenCase {
  // Also becomes the test's name once odd characters are replaced, so two cases must not differ
  // only in punctuation.
  const char* what;
  std::string_view shipped;
  std::string_view user;  // empty: no user file
  std::string message;    // exact, or a prefix when it ends in "malformed TOML: "
};

class BrokenSettings : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSettings, NamesFileLineAndKey) {
  const BrokenCase& c = GetParam();
  std::string message = ErrorOf([&] {
    // Parsing and overriding both run inside the action, so an error from either stage is caught.
    // The names passed here are plain labels for the messages; no file of that name is opened.
    Settings shipped = Settings::FromString(c.shipped, "settings.toml");
    if (!c.user.empty()) shipped.WithOverrides(c.user, "user.toml");
  });
  // After this prefix come the TOML parser's own words, which the test leaves open. The source and
  // line before it are still compared exactly.
  if (c.message.ends_with("malformed TOML: ")) {
    EXPECT_THAT(message, StartsWith(c.message));
  } else {
    EXPECT_EQ(message, c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenSettings,
    ::testing::Values(
        BrokenCase{"shipped malformed", "[web]\nprivacy_policy = \"open\n", "",
                   "settings.toml:2: malformed TOML: "},
        BrokenCase{"shipped duplicate key", "a = 1\nb = 2\na = 3\n", "",
                   "settings.toml:3: malformed TOML: "},
        BrokenCase{"shipped unsupported kind", "[game]\nrelease = 2024-01-01\n", "",
                   "settings.toml:2: game.release: a setting is a text, an integer, a float, "
                   "a boolean or a list of texts, found a date"},
        BrokenCase{"shipped list of integers", "[game]\n\nlevels = [1, 2]\n", "",
                   "settings.toml:3: game.levels: a setting is a text, an integer, a float, "
                   "a boolean or a list of texts, found a list holding an integer"},
        BrokenCase{"user malformed", kShipped, "[web]\n\nprivacy_policy = = 1\n",
                   "user.toml:3: malformed TOML: "},
        BrokenCase{"text given an integer", kShipped, "[web]\nprivacy_policy = 12\n",
                   "user.toml:2: web.privacy_policy: expected a text, found an integer"},
        BrokenCase{"dotted key given a wrong kind", kShipped, "\nweb.privacy_policy = true\n",
                   "user.toml:2: web.privacy_policy: expected a text, found a boolean"},
        BrokenCase{"integer given a float", kShipped, "[game]\nretries = 2.5\n",
                   "user.toml:2: game.retries: expected an integer, found a float"},
        BrokenCase{"float given a text", kShipped, "[game]\nsplash_time = \"3\"\n",
                   "user.toml:2: game.splash_time: expected a float, found a text"},
        BrokenCase{"boolean given a text", kShipped, "[game]\ncheats = \"yes\"\n",
                   "user.toml:2: game.cheats: expected a boolean, found a text"},
        BrokenCase{"list given a mixed list", kShipped, "[ads.sdk]\ntest_devices = [\"A\", 2]\n",
                   "user.toml:2: ads.sdk.test_devices: expected a list of texts, found a list "
                   "holding an integer"},
        BrokenCase{"table given a value", kShipped, "title = \"x\"\nweb = 3\n",
                   "user.toml:2: web: expected a table, found an integer"},
        BrokenCase{"value given a table", kShipped, "\n[web.privacy_policy]\nurl = \"x\"\n",
                   "user.toml:2: web.privacy_policy: expected a text, found a table"},
        BrokenCase{"unknown key", kShipped, "[web]\nprivacy_policy = \"x\"\nstore_pgae = \"y\"\n",
                   "user.toml:3: web.store_pgae: unknown key"},
        BrokenCase{"unknown table", kShipped, "[extras]\nfoo = 1\n",
                   "user.toml:1: extras: unknown key"}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in a name, so "user malformed"
      // becomes user_malformed.
      std::string name = info.param.what;
      for (char& ch : name) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(Settings, ReadsEveryKindAndRefusesMissingOrMistypedReads) {
  Settings settings = Settings::FromString(kShipped, "settings.toml");
  EXPECT_EQ(settings.GetString("title"), "Commando");
  EXPECT_EQ(settings.GetString("web.privacy_policy"), "https://example.com/privacy");
  EXPECT_DOUBLE_EQ(settings.GetFloat("game.splash_time"), 3.0);
  EXPECT_EQ(settings.GetInt("game.retries"), 3);
  // An integer may be read as a float, but not the other way round: reading splash_time as an
  // integer is refused below, even though its value 3.0 is whole.
  EXPECT_DOUBLE_EQ(settings.GetFloat("game.retries"), 3.0);
  EXPECT_FALSE(settings.GetBool("game.cheats"));
  EXPECT_EQ(settings.GetStrings("ads.sdk.test_devices"), (std::vector<std::string>{"A", "B"}));

  EXPECT_EQ(ErrorOf([&] { settings.GetString("web.store_page"); }),
            "settings.toml: web.store_page: no such setting");
  // A table is not a setting itself, so its name gets the same answer as a key that does not
  // exist.
  EXPECT_EQ(ErrorOf([&] { settings.GetString("web"); }), "settings.toml: web: no such setting");
  EXPECT_EQ(ErrorOf([&] { settings.GetInt("game.splash_time"); }),
            "settings.toml: game.splash_time: is a float, read as an integer");
  EXPECT_EQ(ErrorOf([&] { settings.GetString("game.retries"); }),
            "settings.toml: game.retries: is an integer, read as a text");
}

class SettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder. A
    // folder left by an earlier run with the same id is removed first.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("settings-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path Write(const std::string& name, std::string_view text) {
    std::filesystem::path path = dir_ / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anyone reads the file.
    std::ofstream(path) << text;
    return path;
  }

  std::filesystem::path dir_;
};

TEST_F(SettingsFiles, UserFileOverridesOnlyWhatItNames) {
  auto shipped = Write("settings.toml", kShipped);
  // The user file gives splash_time as the integer 1 where the shipped kind is a float. That is
  // accepted, and the value is stored as a float. The empty list replaces the shipped devices
  // rather than being merged with them.
  auto user = Write("user.toml",
                    "# mine\n[web]\nprivacy_policy = \"https://example.org/p\"\n"
                    "[game]\nsplash_time = 1\n[ads.sdk]\ntest_devices = []\n");
  Settings settings = Settings::Load(shipped, user);
  EXPECT_EQ(settings.GetString("web.privacy_policy"), "https://example.org/p");
  EXPECT_EQ(settings.KindOf("game.splash_time"), SettingKind::Float);
  EXPECT_DOUBLE_EQ(settings.GetFloat("game.splash_time"), 1.0);
  EXPECT_TRUE(settings.GetStrings("ads.sdk.test_devices").empty());
  EXPECT_EQ(settings.GetInt("game.retries"), 3);
  EXPECT_EQ(settings.GetString("ads.sdk.app_id"), "app");
  // Without a user file the shipped value comes back, so the earlier load changed nothing in the
  // shipped file.
  EXPECT_EQ(Settings::Load(shipped, std::nullopt).GetString("web.privacy_policy"),
            "https://example.com/privacy");
}

TEST_F(SettingsFiles, FileErrorsNameThePathGiven) {
  auto shipped = Write("settings.toml", kShipped);
  auto user = Write("user.toml", "[game]\nretries = \"many\"\n");
  EXPECT_EQ(ErrorOf([&] { Settings::Load(shipped, user); }),
            user.string() + ":2: game.retries: expected an integer, found a text");
  EXPECT_EQ(ErrorOf([&] { Settings::Load(dir_ / "absent.toml", std::nullopt); }),
            (dir_ / "absent.toml").string() + ": no such settings file");
  // A folder passed as the user file is refused like a missing one, although the path exists.
  EXPECT_EQ(ErrorOf([&] { Settings::Load(shipped, dir_); }),
            dir_.string() + ": no such settings file");
}

TEST(CurrentSettings, LoadsFromTheContentDirUntilOneIsSet) {
  // The current settings belong to the process, so a value set by an earlier test has to go before
  // Current will load from the folder.
  Settings::SetCurrent(nullptr);
  Settings::SetContentDir(std::filesystem::path(COMMANDO_SOURCE_DIR) / "content");
  auto loaded = Settings::Current();
  EXPECT_EQ(loaded->GetString("ads.second_network.video_placement"), "video");
  // Compares pointers: the second call hands out the object loaded by the first and does not load
  // again.
  EXPECT_EQ(Settings::Current(), loaded);

  // A value set by hand takes precedence over the content folder that is still configured.
  Settings::SetCurrent(std::make_shared<const Settings>(Settings::FromString(kShipped, "test")));
  EXPECT_EQ(Settings::Current()->GetString("title"), "Commando");

  // Cleared again, because Current would otherwise return the value set above and never look in
  // the new folder.
  Settings::SetCurrent(nullptr);
  Settings::SetContentDir("/nonexistent-content");
  EXPECT_EQ(ErrorOf([] { Settings::Current(); }),
            "/nonexistent-content/settings.toml: no such settings file");
  // Unsets the folder so that later tests in this process are not pointed at one that does not
  // exist.
  Settings::SetContentDir(std::nullopt);
}

}  // namespace
}  // namespace engine
