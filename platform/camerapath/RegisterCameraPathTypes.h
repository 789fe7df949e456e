#pragma once

namespace engine {

// Registers the camera-path component types so scene files and scripts can name them.
void RegisterCameraPathTypes();

}  // namespace engine
