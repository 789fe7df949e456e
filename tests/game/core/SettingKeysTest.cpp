/*
 * Checks the settings file in the source tree against the keys the code declares, so a key missing
 * from the file or of the wrong kind fails here. The second test makes those settings current and
 * opens each web page by its key.
 */
#include "game/core/SettingKeys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/system/Application.h"
#include "platform/settings/Settings.h"

namespace game {
namespace {

using ::testing::StartsWith;
using engine::Settings;

Settings Shipped() {
  return Settings::Load(std::filesystem::path(COMMANDO_SOURCE_DIR) / "content/settings.toml", std::nullopt);
}

TEST(ShippedSettings, DefinesEveryKeyTheGameReads) {
  Settings settings = Shipped();
  for (const auto& [key, kind] : settingkeys::kAll) {
    EXPECT_EQ(settings.KindOf(key), kind) << key;
  }
  for (const auto& [key, kind] : engine::settingkeys::kDevice) {
    EXPECT_EQ(settings.KindOf(key), kind) << key;
  }
  for (std::string_view page : settingkeys::kWebPages) {
    EXPECT_THAT(settings.GetString(page), StartsWith("https://")) << page;
  }
  EXPECT_GT(settings.GetFloat(settingkeys::kSplashTime), 0.0);
  // Each test device value must be exactly 32 hexadecimal digits, with letters in upper case.
  for (auto key : {settingkeys::kTestDeviceGalaxyE7, settingkeys::kTestDeviceJ7,
                   settingkeys::kTestDeviceGalaxyTabA, settingkeys::kTestDeviceFallback}) {
    EXPECT_THAT(settings.GetString(key), ::testing::MatchesRegex("[0-9A-F]{32}")) << key;
  }
}

TEST(ShippedSettings, EveryWebPageOpens) {
  engine::Application::SetHeadless(true);
  engine::Application::ClearOpenedUrls();
  // OpenSettingUrl is given only a key, so it needs the settings to be current beforehand.
  Settings::SetCurrent(std::make_shared<const Settings>(Shipped()));
  for (std::string_view page : settingkeys::kWebPages) {
    EXPECT_TRUE(engine::Application::OpenSettingUrl(page)) << page;
  }
  // The list was cleared before the loop, so its size shows that each page was recorded once.
  EXPECT_EQ(engine::Application::OpenedUrls().size(), settingkeys::kWebPages.size());
  Settings::SetCurrent(nullptr);
  engine::Application::ClearOpenedUrls();
}

}  // namespace
}  // namespace game
