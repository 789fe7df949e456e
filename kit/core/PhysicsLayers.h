#pragma once

namespace kit::layers {

// The physics layers the game's scenes are made with; the kit's masks and hit rules
// name them from here, and scene files store the bare numbers.
inline constexpr int kProps = 0;
inline constexpr int kNoBulletMarks = 9;
inline constexpr int kHelicopterRay = 10;  // seen by the helicopter gunner's ray
inline constexpr int kPlayer = 11;
inline constexpr int kCharacters = 13;
inline constexpr int kPlayerSecond = 20;  // the player's other colliders

}  // namespace kit::layers
