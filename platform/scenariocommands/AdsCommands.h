#pragma once

namespace engine {

// Script commands that play the viewer and the simulated ad networks:
//   ads first load ok|fail ["MESSAGE"]
//   ads first show rewarded|rewarded-twice|closed
//   ads second ready "PLACEMENT" true|false
//   ads second result finished|skipped|failed
//   expect ads requests N
void RegisterAdsScenarioCommands();

}  // namespace engine
