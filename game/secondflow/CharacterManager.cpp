/*
 * Keeps at most one clone of a listed character on display and, on request, turns it into a named,
 * inactive copy that is carried into scene 1. Selecting by name resolves to an index and goes
 * through SetCurrentCharacterType, which swaps the displayed clone. CreateCurrentCharacter copies
 * whatever is on display, so it does nothing until a selection has succeeded.
 */
#include "game/secondflow/CharacterManager.h"

#include <algorithm>
#include <cctype>

#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace game::CharacterSelector::Scripts {

namespace {

// The four-iterator std::equal also compares lengths, so a mere prefix is no match. The unsigned
// char parameters keep std::tolower defined for bytes above 127.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

}  // namespace

ENGINE_DEFINE_COMPONENT(CharacterManager, engine::Behaviour)

void CharacterManager::Reflect(engine::TypeBuilder<CharacterManager>& t) {
  t.Field("Characters", &CharacterManager::Characters).Field("SpawnPoint", &CharacterManager::SpawnPoint);
  t.Op("SetCurrentCharacterType", &CharacterManager::SetCurrentCharacterType)
      .Op("SetCurrentCharacterTypeByName", &CharacterManager::SetCurrentCharacterTypeByName)
      .Op("CreateCurrentCharacter", &CharacterManager::CreateCurrentCharacter);
}

void CharacterManager::Init() {
  SetPersist(true);
  SingletonBase::Init();
}

void CharacterManager::OnStart() {
  if (SpawnPoint) SetCurrentCharacterType(_currentIndex);
}

void CharacterManager::SetCurrentCharacterType(int index) {
  // A bad index or an empty slot returns before the old clone is destroyed, so the current display
  // stays as it was.
  if (index < 0 || static_cast<size_t>(index) >= Characters.size() || !Characters[static_cast<size_t>(index)]) return;
  engine::Engine& engine = engine::Engine::Current();
  if (_currentCharacterType) engine.Destroy(_currentCharacterType->gameObject());
  const engine::Vec3 at = SpawnPoint ? SpawnPoint->transform().position() : engine::Vec3{};
  engine::SceneObject& copy =
      engine.Clone(Characters[static_cast<size_t>(index)]->gameObject(), at, engine::Quat::Identity());
  _currentIndex = index;
  _currentCharacterType = copy.GetComponent<CharacterInfo>();
}

void CharacterManager::SetCurrentCharacterTypeByName(std::string name) {
  for (size_t i = 0; i < Characters.size(); ++i) {
    if (Characters[i] && SameIgnoringCase(Characters[i]->CharacterType, name)) {
      SetCurrentCharacterType(static_cast<int>(i));
      return;
    }
  }
}

void CharacterManager::CreateCurrentCharacter(std::string name) {
  if (!_currentCharacterType) return;
  engine::Engine& engine = engine::Engine::Current();
  const engine::Vec3 at = SpawnPoint ? SpawnPoint->transform().position() : engine::Vec3{};
  engine::SceneObject& copy = engine.Clone(_currentCharacterType->gameObject(), at, engine::Quat::Identity());
  _currentCharacter = copy.GetComponent<CharacterInfo>();
  copy.SetActive(false);
  if (_currentCharacter) _currentCharacter->Name = name;
  // Marked before the load is requested, so that the copy is already exempt from it.
  engine.KeepAcrossLoads(copy);
  engine.scenes().LoadScene(1);
}

}  // namespace game::CharacterSelector::Scripts
