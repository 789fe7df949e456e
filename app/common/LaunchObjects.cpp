/*
 * Puts an AdsManager object into the scene manager's kept scene, with no parent, before play
 * begins.
 */
#include "app/common/LaunchObjects.h"

#include "game/video/AdsManager.h"
#include "platform/core/Engine.h"

void CreateLaunchObjects(engine::Engine& engine) {
  engine::SceneObject& broker = engine.CreateObjectIn(engine.scenes().KeptScene(), "AdsManager", nullptr);
  broker.AddComponent<game::AdsManager>();
}
