/*
 * Supplies the tables that pair each shape and simulation-space enumerator with its text. The
 * arrays are static, so a returned span stays valid after the call; a new enumerator needs its own
 * row.
 */
#include "platform/particles/ParticleEnums.h"

#include <array>

namespace engine {

std::span<const std::pair<std::string_view, int>> EnumNames<ParticleShape>::Get() {
  static constexpr std::array<std::pair<std::string_view, int>, 2> kNames{
      {{"Cone", static_cast<int>(ParticleShape::Cone)}, {"Sphere", static_cast<int>(ParticleShape::Sphere)}}};
  return kNames;
}

std::span<const std::pair<std::string_view, int>> EnumNames<SimulationSpace>::Get() {
  static constexpr std::array<std::pair<std::string_view, int>, 2> kNames{
      {{"Local", static_cast<int>(SimulationSpace::Local)}, {"World", static_cast<int>(SimulationSpace::World)}}};
  return kNames;
}

}  // namespace engine
