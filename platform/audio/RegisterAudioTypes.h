#pragma once

namespace engine {

// Registers the audio components so scene files and scripts can name them.
void RegisterAudioTypes();

}  // namespace engine
