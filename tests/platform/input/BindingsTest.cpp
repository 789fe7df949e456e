/*
 * Checks the path from control text and settings files to the bindings the input code reads. Text
 * is parsed to an InputControl, the shipped settings, with or without a user's overrides, become
 * InputBindings, and one test feeds those to an Input to see the effect. Bad values have to
 * surface as a SettingsError whose text gives file, line and key. The tests read the real shipped
 * settings, so changing a default binding there can fail them.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/settings/Settings.h"

namespace engine {
namespace {

// Reads the settings from the source tree, with nullopt for the second argument, so a test that
// wants user overrides adds them itself through WithOverrides.
Settings Shipped() {
  return Settings::Load(std::filesystem::path(COMMANDO_SOURCE_DIR) / "content/settings.toml", std::nullopt);
}

TEST(ControlNames, ParseToCanonicalSpelling) {
  struct Case {
    const char* text;
    const char* parsed;  // nullptr: refused
  };
  // Matching ignores case, while ToString gives back one spelling: "key:left ctrl + key:r" becomes
  // "key:Left Ctrl + key:R". Settings and conflict messages can therefore compare texts directly.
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
      {"key:Left Shift + mouse:WheelDown", "key:Left Shift + mouse:WheelDown"},
      {"key:left ctrl + key:r", "key:Left Ctrl + key:R"},
      {"mouse:Left + key:R", nullptr},  // only a key is held with another control
      {"key:Left Shift + ", nullptr},
  };
  for (const Case& c : cases) {
    auto control = InputControl::Parse(c.text);
    if (c.parsed) {
      // This has to be an ASSERT, because the next line dereferences the optional.
      ASSERT_TRUE(control) << c.text;
      EXPECT_EQ(control->ToString(), c.parsed) << c.text;
    } else {
      EXPECT_FALSE(control) << c.text;
    }
  }
}

TEST(ShippedBindings, EveryListUnderInputBindingsIsAnActionByName) {
  InputBindings b = InputBindings::FromSettings(Shipped());
  std::vector<std::string_view> names;
  for (ActionId a : b.Actions()) names.push_back(InputActions::Name(a));
  // A superset check lets the shipped file gain actions without touching this test.
  EXPECT_THAT(names, ::testing::IsSupersetOf({"fire", "pause", "move_forward"}));
  EXPECT_GT(b.lookSensitivity, 0);
  EXPECT_FALSE(b.invertLook);
  EXPECT_THAT(b.For(InputActions::Id("fire")), ::testing::Contains(*InputControl::Parse("mouse:Left")));
  // Asking for the id of an unknown name is allowed; such an action simply has an empty list of
  // controls.
  EXPECT_TRUE(b.For(InputActions::Id("no_such_action")).empty());
}

TEST(Rebinding, ReplacesTheControlsOfItsKindAndFindsConflicts) {
  InputBindings b = InputBindings::FromSettings(Shipped());
  ActionId forward = InputActions::Id("move_forward");
  b.Rebind(forward, *InputControl::Parse("key:I"));
  EXPECT_THAT(b.Texts(forward), ::testing::ElementsAre("key:I", "pad:LeftY+")) << "the pad keeps its stick";
  b.Rebind(forward, *InputControl::Parse("pad:DPadUp"));
  EXPECT_THAT(b.Texts(forward), ::testing::ElementsAre("pad:DPadUp", "key:I"));

  // The second argument is the action left out of the search, so that an action does not conflict
  // with itself. Leaving out reload instead empties the result, as the last check shows.
  auto conflicts = b.ActionsUsing(*InputControl::Parse("key:R"), forward);
  ASSERT_EQ(conflicts.size(), 1u);
  EXPECT_EQ(InputActions::Name(conflicts[0]), "reload");
  EXPECT_TRUE(b.ActionsUsing(*InputControl::Parse("key:R"), conflicts[0]).empty());
}

TEST(UserBindings, OverridesRebindActionsAndScaleLook) {
  // An override replaces the whole list of an action, not single entries: fire loses its shipped
  // mouse button and keeps the space bar alone.
  Settings user = Shipped().WithOverrides(
      "[input]\nlook_sensitivity = 0.5\ninvert_look = true\n"
      "[input.bindings]\nfire = [\"key:Space\"]\njump = [\"key:J\"]\n",
      "user.toml");
  Input input(InputBindings::FromSettings(user));
  input.BeginFrame(1.0 / 60);
  input.SetControl(InputControl::Mouse("Left"), 1);
  ActionId fire = InputActions::Id("fire"), jump = InputActions::Id("jump");
  EXPECT_FALSE(input.GetButton(fire)) << "the old binding is gone";
  input.SetControl(InputControl::Key("Space"), 1);
  EXPECT_TRUE(input.GetButton(fire));
  EXPECT_FALSE(input.GetButton(jump));
  input.AddMouseMotion(10, 4);  // right and towards the player
  ActionId right = InputActions::Id("look_right"), left = InputActions::Id("look_left");
  ActionId up = InputActions::Id("look_up"), down = InputActions::Id("look_down");
  // Mouse counts are multiplied by the sensitivity: 10 * 0.5 = 5 across and 4 * 0.5 = 2 down,
  // which invert_look turns into 2 up.
  EXPECT_FLOAT_EQ(input.LookX(right, left), 5);
  EXPECT_FLOAT_EQ(input.LookY(up, down), 2) << "inverted: pulling the mouse back looks up";
}

TEST(UserBindings, ABadControlNamesTheKeyAndTheText) {
  // One unknown control refuses the settings even though key:R before it is valid. The list stands
  // on the second line of the text, hence the 2 in the message.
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
  // The dead zone may be 0 but not 1, while the two speeds must be finite and above 0.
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
      // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the test.
      ADD_FAILURE() << "accepted";
    } catch (const SettingsError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

}  // namespace
}  // namespace engine
