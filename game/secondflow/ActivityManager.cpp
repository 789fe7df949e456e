/*
 * Lists the children of one scene object and activates the one whose position matches the level
 * index kept by SaveManager. Init has to run first, because NextActivity can only switch what Init
 * has listed. The unlock operations pass a new index to SaveManager and switch nothing themselves,
 * so NextActivity must follow for the scene to change.
 */
#include "game/secondflow/ActivityManager.h"

#include "game/secondflow/SaveManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(ActivityManager, engine::Behaviour)

void ActivityManager::Reflect(engine::TypeBuilder<ActivityManager>& t) {
  t.Field("Activities", &ActivityManager::Activities);
  t.Op("Init", &ActivityManager::Init)
      .Op("NextActivity", &ActivityManager::NextActivity)
      .Op("NexActivityUnlock", &ActivityManager::NexActivityUnlock)
      .Op("NexActivityUnlockTo", &ActivityManager::NexActivityUnlockTo);
}

void ActivityManager::OnCreate() {
  if (!_Instance) _Instance = this;
}

void ActivityManager::Init() {
  saveManager = SaveManager::Instance();
  // Starts the level at normal speed, whatever time scale was set before.
  engine::Time::SetTimeScale(1);
  // Emptied first, so a second Init does not list each child twice.
  Activity.clear();
  if (Activities) {
    for (size_t i = 0; i < Activities->childCount(); ++i) Activity.emplace_back(Activities->GetChild(i));
  }
  NextActivity();
}

void ActivityManager::NextActivity() {
  for (const auto& activity : Activity) {
    if (activity) activity->SetActive(false);
  }
  // A saved level with no activity of its own shows none rather than a wrong one.
  const int current = SaveManager::Activity();
  if (current >= 0 && static_cast<size_t>(current) < Activity.size() && Activity[static_cast<size_t>(current)])
    Activity[static_cast<size_t>(current)]->SetActive(true);
}

void ActivityManager::NexActivityUnlock() { SaveManager::SetActivity(SaveManager::Activity() + 1); }

void ActivityManager::NexActivityUnlockTo(int i) { SaveManager::SetActivity(i); }

}  // namespace game
