#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/settings/SettingKeys.h"
#include "platform/settings/Settings.h"

namespace engine {
namespace {

Settings Shipped() {
  return Settings::Load(std::filesystem::path(COMMANDO_SOURCE_DIR) / "content/settings.toml", std::nullopt);
}

TEST(ControlNames, ParseToCanonicalSpelling) {
  struct Case {
    const char* text;
    const char* parsed;  // nullptr: refused
  };
  const Case cases[] = {
      {"key:W", "key:W"},
      {"key:w", "key:W"},
      {"KEY:left shift", "key:Left Shift"},
      {"key:Escape", "key:Escape"},
      {"key:F12", "key:F12"},
      {"key:7", "key:7"},
      {"mouse:left", "mouse:Left"},
      {"mouse:WheelDown", "mouse:WheelDown"},
      {"pad:a", "pad:A"},
      {"pad:RightTrigger", "pad:RightTrigger"},
      {"pad:LeftX+", "pad:LeftX+"},
      {"pad:righty-", "pad:RightY-"},
      {"pad:LeftX", nullptr},   // a stick needs its half
      {"pad:A+", nullptr},      // a button has none
      {"key:F13", nullptr},
      {"key:", nullptr},
      {"W", nullptr},
      {"joystick:A", nullptr},
      {"mouse:Wheel", nullptr},
  };
  for (const Case& c : cases) {
    auto control = InputControl::Parse(c.text);
    if (c.parsed) {
      ASSERT_TRUE(control) << c.text;
      EXPECT_EQ(control->ToString(), c.parsed) << c.text;
    } else {
      EXPECT_FALSE(control) << c.text;
    }
  }
}

TEST(ShippedBindings, EveryActionIsBoundAndListedAsASettingKey) {
  InputBindings b = InputBindings::FromSettings(Shipped());
  for (int i = 0; i < kInputActionCount; ++i) {
    auto action = static_cast<InputAction>(i);
    EXPECT_FALSE(b.For(action).empty()) << ActionName(action);
    std::string key = InputBindings::SettingKey(action);
    EXPECT_TRUE(std::any_of(settingkeys::kAll.begin(), settingkeys::kAll.end(),
                            [&](const settingkeys::SettingKeyInfo& k) { return k.key == key; }))
        << key;
    EXPECT_EQ(ActionFromName(ActionName(action)), action);
  }
  EXPECT_GT(b.lookSensitivity, 0);
  EXPECT_FALSE(b.invertLook);
  EXPECT_THAT(b.For(InputAction::Fire), ::testing::Contains(*InputControl::Parse("mouse:Left")));
}

TEST(UserBindings, OverridesRebindActionsAndScaleLook) {
  Settings user = Shipped().WithOverrides(
      "[input]\nlook_sensitivity = 0.5\ninvert_look = true\n"
      "[input.bindings]\nfire = [\"key:Space\"]\njump = [\"key:J\"]\n",
      "user.toml");
  Input input(InputBindings::FromSettings(user));
  input.BeginFrame(1.0 / 60);
  input.SetControl(InputControl::Mouse("Left"), 1);
  EXPECT_FALSE(input.GetButton(InputAction::Fire)) << "the old binding is gone";
  input.SetControl(InputControl::Key("Space"), 1);
  EXPECT_TRUE(input.GetButton(InputAction::Fire));
  EXPECT_FALSE(input.GetButton(InputAction::Jump));
  input.AddMouseMotion(10, 4);  // right and towards the player
  EXPECT_FLOAT_EQ(input.GetAxis(InputAxis::LookX), 5);
  EXPECT_FLOAT_EQ(input.GetAxis(InputAxis::LookY), 2) << "inverted: pulling the mouse back looks up";
}

TEST(UserBindings, ABadControlNamesTheKeyAndTheText) {
  Settings user = Shipped().WithOverrides("[input.bindings]\nreload = [\"key:R\", \"key:Hyper\"]\n", "user.toml");
  try {
    InputBindings::FromSettings(user);
    FAIL() << "accepted";
  } catch (const SettingsError& e) {
    EXPECT_STREQ(e.what(), "user.toml:2: input.bindings.reload: \"key:Hyper\" is not a known control");
  }
}

// NaN passes a range check written as "below 0 or at least 1", and would read a resting
// stick as pushed all the way; infinities make the view spin.
TEST(UserBindings, NumbersOutOfRangeNameTheFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"pad_dead_zone = 1.0", "user.toml:3: input.pad_dead_zone: must be at least 0 and below 1"},
      {"pad_dead_zone = nan", "user.toml:3: input.pad_dead_zone: must be at least 0 and below 1"},
      {"pad_dead_zone = -0.1", "user.toml:3: input.pad_dead_zone: must be at least 0 and below 1"},
      {"look_sensitivity = inf", "user.toml:3: input.look_sensitivity: must be a finite number above 0"},
      {"look_sensitivity = nan", "user.toml:3: input.look_sensitivity: must be a finite number above 0"},
      {"pad_look_speed = -inf", "user.toml:3: input.pad_look_speed: must be a finite number above 0"},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    Settings user = Shipped().WithOverrides(std::string("\n[input]\n") + line + "\n", "user.toml");
    try {
      InputBindings::FromSettings(user);
      ADD_FAILURE() << "accepted";
    } catch (const SettingsError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

}  // namespace
}  // namespace engine
