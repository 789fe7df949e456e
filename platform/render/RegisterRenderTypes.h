#pragma once

namespace engine {

// Registers the rendering component types so scene files and scripts can name them.
void RegisterRenderTypes();

}  // namespace engine
