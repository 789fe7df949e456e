#pragma once

namespace engine {

// Registers the widget components so scene files and scripts can name them.
void RegisterUiTypes();

}  // namespace engine
