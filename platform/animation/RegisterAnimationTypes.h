#pragma once

namespace engine {

// Registers the animation components so scene files and scripts can name them.
void RegisterAnimationTypes();

}  // namespace engine
