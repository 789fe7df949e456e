/*
 * Keeps the chosen activity level in the player preferences. Reading and writing are static, so
 * they need no SaveManager object in the scene.
 */
#include "game/secondflow/SaveManager.h"

#include "game/core/PrefKeys.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

ENGINE_DEFINE_COMPONENT(SaveManager, engine::Behaviour)

void SaveManager::Reflect(engine::TypeBuilder<SaveManager>& t) { t.Op("Init", &SaveManager::Init); }

int SaveManager::Activity() { return engine::PlayerPrefs::GetInt(prefkeys::kActivity); }
void SaveManager::SetActivity(int value) { engine::PlayerPrefs::SetInt(prefkeys::kActivity, value); }

void SaveManager::OnCreate() {
  // The first object created keeps the slot; later ones leave it alone.
  if (!_Instance) _Instance = this;
}

}  // namespace game
