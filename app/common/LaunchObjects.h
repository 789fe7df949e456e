#pragma once

namespace engine {
class Engine;
}

// What one launch of the game makes before its first scene and keeps across every
// load: the rewarded-video broker, so no screen can ask for a video before it exists.
void CreateLaunchObjects(engine::Engine& engine);
