// The settings menu as the player meets it: opened from the main menu's button with
// the pointer, a slider dragged, the menu closed, and the game started again on the
// same data folder.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ContentWorld.h"
#include "game/options/SettingsMenu.h"
#include "platform/input/Input.h"
#include "platform/input/UiPointer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"

namespace contenttest {
namespace {

namespace fs = std::filesystem;

constexpr engine::Vec2 kScreen{1280, 720};
constexpr double kFrame = 1.0 / 60;

engine::Vec2 CentreOf(const engine::SceneObject& widget) {
  return engine::UiLayout::ScreenRect(widget, kScreen).center();
}

// Presses and lets go at a point, a frame apart, as the window's pointer does.
void ClickAt(engine::Engine& game, engine::UiPointer& pointer, engine::Vec2 at) {
  pointer.Press(0, at, kScreen);
  game.Step(kFrame);
  pointer.Release(0, at, kScreen);
  game.Step(kFrame);
}

game::SettingsMenu* MenuOf(engine::Engine& game) {
  auto menus = game.FindObjectsOfType<game::SettingsMenu>();
  return menus.empty() ? nullptr : menus.front();
}

TEST(SettingsMenu, SensitivitySetWithThePointerIsUsedAtOnceAndAfterARestart) {
  TempDataFolder data;
  float chosen = 0;
  {
    ContentWorld world(data.Path());
    ASSERT_EQ(world.Load(1), "");
    engine::Engine& game = world.engine();
    game.Step(kFrame);
    engine::UiPointer pointer(game);
    // A first start asks for the privacy policy over the menu.
    if (engine::SceneObject* accept = game.FindObject("Canvas/PolicyPanel/AcceptButton"))
      ClickAt(game, pointer, CentreOf(*accept));
    ASSERT_NE(game.FindObject("Canvas/SettingsButton"), nullptr);
    ClickAt(game, pointer, CentreOf(*game.FindObject("Canvas/SettingsButton")));
    game::SettingsMenu* menu = MenuOf(game);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isOpen()) << "the main menu's Settings button opens it";

    // Drag the sensitivity slider from its left end to three quarters along.
    engine::Slider* slider = menu->sensitivitySlider.Get();
    engine::PixelRect track = engine::UiLayout::ScreenRect(slider->gameObject(), kScreen);
    engine::Vec2 from{track.x + 2, track.center().y}, to{track.x + track.width * 0.75f, track.center().y};
    pointer.Press(0, from, kScreen);
    pointer.Move(0, {(from.x + to.x) / 2, from.y}, kScreen);
    pointer.Release(0, to, kScreen);
    game.Step(kFrame);
    chosen = slider->value();
    EXPECT_NEAR(chosen, slider->min + 0.75f * (slider->max - slider->min), 0.01f);
    EXPECT_NEAR(engine::Input::Current().bindings().lookSensitivity, chosen, 0.001f) << "applied at once";

    ClickAt(game, pointer, CentreOf(*game.FindObject("SettingsMenu/Panel/Content/BackButton")));
    EXPECT_FALSE(menu->isOpen());
    std::ifstream file(data.Path() / "settings.toml");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("look_sensitivity"), std::string::npos) << text.str();
  }

  // A new start: the process's settings and controls as a fresh program has them.
  engine::Settings::SetCurrent(nullptr);
  engine::Input::Current().SetBindings(engine::InputBindings{});
  ContentWorld again(data.Path());
  EXPECT_NEAR(engine::Input::Current().bindings().lookSensitivity, chosen, 0.001f);
  ASSERT_EQ(again.Load(1), "");
  again.engine().Step(kFrame);
  game::SettingsMenu* menu = MenuOf(again.engine());
  menu->Open();
  EXPECT_NEAR(menu->sensitivitySlider->value(), chosen, 0.001f) << "the menu shows the kept value";
}

}  // namespace
}  // namespace contenttest
