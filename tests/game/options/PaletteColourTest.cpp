/*
 * Checks that palette components paint the image or mesh on their own object by role, and repaint
 * when the colour-blind palette is switched on. Expected colours come from the same lookup the
 * components' roles name, so the tests do not fix exact shades.
 */
#include "game/options/PaletteColour.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

namespace game {
namespace {

TEST(PaletteColour, SwatchesRepaintWhenThePaletteChangesAndKeepTheirAlpha) {
  engine::Engine engine;
  engine::SceneObject& bar = engine.CreateObject("HealthFill");
  auto* image = bar.AddComponent<engine::Image>();
  bar.AddComponent<PaletteColour>()->role = PaletteRole::Health;
  engine::SceneObject& zone = engine.CreateObject("Marker");
  auto* mesh = zone.AddComponent<engine::MeshRenderer>();
  // Set before the first frame, so both the first paint and the repaint have to carry 0.5 through.
  mesh->color.a = 0.5f;
  auto* marker = zone.AddComponent<PaletteColour>();
  marker->role = PaletteRole::Danger;
  engine.Step(0.01);
  EXPECT_EQ(image->color, PaletteColour::ColourOf(PaletteRole::Health, false));

  PaletteColour::SetColourBlind(true);
  engine.Step(0.01);
  EXPECT_EQ(image->color, PaletteColour::ColourOf(PaletteRole::Health, true));
  engine::Color danger = PaletteColour::ColourOf(PaletteRole::Danger, true);
  danger.a = 0.5f;
  EXPECT_EQ(mesh->color, danger);
  // The switch belongs to the class and outlives this engine, so it is put back for later tests.
  PaletteColour::SetColourBlind(false);
}

TEST(PaletteColour, TheSafePaletteSeparatesHealthFromDangerInRedAndGreenAlike) {
  // Health and danger must differ in blue (what red-green colour blindness keeps).
  engine::Color health = PaletteColour::ColourOf(PaletteRole::Health, true);
  engine::Color danger = PaletteColour::ColourOf(PaletteRole::Danger, true);
  EXPECT_GT(health.b - danger.b, 0.5f);
}

}  // namespace
}  // namespace game
