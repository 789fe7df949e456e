/*
 * Gives each swatch the colour of its role and repaints it when the palette changes.
 * SetColourBlind flips a flag shared by the swatches and raises a version number; a swatch
 * compares that number with the one it last painted and repaints on its next update. Enabling a
 * swatch paints it at once.
 */
#include "game/options/PaletteColour.h"

#include <array>

#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

namespace engine {
// The numbers must match the order of PaletteRole.
std::span<const std::pair<std::string_view, int>> EnumNames<game::PaletteRole>::Get() {
  static constexpr std::array<std::pair<std::string_view, int>, 2> kNames{{{"Health", 0}, {"Danger", 1}}};
  return kNames;
}
}  // namespace engine

namespace game {
namespace {
bool colourBlind = false;
// Rises with every change, so each swatch repaints once.
uint64_t paletteVersion = 1;
}  // namespace

ENGINE_DEFINE_COMPONENT(PaletteColour, engine::Behaviour)

void PaletteColour::Reflect(engine::TypeBuilder<PaletteColour>& t) { t.Field("role", &PaletteColour::role); }

namespace {
engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }
}  // namespace

engine::Color PaletteColour::ColourOf(PaletteRole role, bool blindSafe) {
  // The safe pair differs in blue and in lightness, which every colour vision keeps.
  switch (role) {
    case PaletteRole::Health: return blindSafe ? Rgb(0x00, 0x73, 0xE6) : engine::Color{0.2f, 0.85f, 0.25f, 1};
    case PaletteRole::Danger: return blindSafe ? Rgb(0xF2, 0x99, 0x00) : engine::Color{0.9f, 0.2f, 0.2f, 1};
  }
  return engine::Color::White();
}

bool PaletteColour::ColourBlind() { return colourBlind; }

void PaletteColour::SetColourBlind(bool value) {
  // PlayerSettings::Apply calls this on every settings change, so an unchanged value must not
  // cause a repaint.
  if (value == colourBlind) return;
  colourBlind = value;
  ++paletteVersion;
}

void PaletteColour::OnUpdate() {
  if (painted_ != paletteVersion) Paint();
}

void PaletteColour::Paint() {
  painted_ = paletteVersion;
  engine::Color c = ColourOf(role, colourBlind);
  if (auto* image = GetComponent<engine::Image>()) {
    // The role colour's alpha of 1 gives way to the image's own, so a faded element stays faded.
    c.a = image->color.a;
    image->color = c;
  }
  if (auto* mesh = GetComponent<engine::MeshRenderer>()) {
    c.a = mesh->color.a;
    mesh->color = c;
  }
}

}  // namespace game
