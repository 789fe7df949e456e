#pragma once

namespace engine {

// Registers the timeline component types so scene files and scripts can name them.
void RegisterTimelineTypes();

}  // namespace engine
