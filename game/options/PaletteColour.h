#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/EnumNames.h"
#include "platform/math/Color.h"

namespace game {

// What a coloured HUD element or world marker means; the palette picks its colour.
enum class PaletteRole { Health, Danger };

}  // namespace game

template <>
struct engine::EnumNames<game::PaletteRole> {
  static std::span<const std::pair<std::string_view, int>> Get();
};

namespace game {

// Colours the image or mesh on its object by its role in the player's palette: the
// usual green and red, or blue and orange that every kind of colour vision tells apart.
// The element's own alpha is kept.
class PaletteColour : public engine::Behaviour {
  ENGINE_COMPONENT(PaletteColour)
 public:
  PaletteRole role = PaletteRole::Health;

  static engine::Color ColourOf(PaletteRole role, bool colourBlind);
  static bool ColourBlind();
  static void SetColourBlind(bool colourBlind);

  void OnUpdate() override;

 protected:
  void OnEnable() override { Paint(); }

 private:
  void Paint();
  uint64_t painted_ = 0;
};

}  // namespace game
