#pragma once

namespace engine {

// Script commands for the platform's widgets, sound and analytics:
//   click PATH|Type.field
//   expect fill Type.field VALUE [TOLERANCE]
//   expect playing Type.field true|false
//   expect analytics "EVENT" [PARAM=VALUE]
void RegisterPlatformScenarioCommands();

}  // namespace engine
