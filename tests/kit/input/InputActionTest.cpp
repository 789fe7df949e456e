/*
 * Checks the settings file in the source tree against the kit's actions: each action must have a
 * binding, and its name must lead back to it.
 */
#include "kit/input/InputAction.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/input/InputBindings.h"
#include "platform/settings/Settings.h"

namespace kit {
namespace {

TEST(ShippedBindings, EveryActionOfTheKitIsBoundByItsName) {
  auto settings =
      engine::Settings::Load(std::filesystem::path(COMMANDO_SOURCE_DIR) / "content/settings.toml", std::nullopt);
  auto bindings = engine::InputBindings::FromSettings(settings);
  // Counts through the enum's values, so a newly added action without a binding fails here.
  for (int i = 0; i < kInputActionCount; ++i) {
    auto action = static_cast<InputAction>(i);
    EXPECT_FALSE(bindings.For(ActionId(action)).empty()) << ActionName(action);
    EXPECT_EQ(ActionFromName(ActionName(action)), action);
    EXPECT_EQ(engine::InputActions::Name(ActionId(action)), ActionName(action));
  }
}

}  // namespace
}  // namespace kit
