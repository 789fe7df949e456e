#pragma once

#include <string>
#include <vector>

#include "game/secondflow/CharacterInfo.h"
#include "game/secondflow/SingletonBase.h"

namespace game::CharacterSelector::Scripts {

// Shows one character model at a spawn point and makes the named player character from
// it; lives across scene loads.
class CharacterManager : public SingletonBase<CharacterManager> {
  ENGINE_COMPONENT(CharacterManager)
 public:
  std::vector<engine::Ref<CharacterInfo>> Characters;
  engine::Ref<engine::SceneObject> SpawnPoint;

  void Init() override;
  void OnStart() override;
  void SetCurrentCharacterType(int index);
  void SetCurrentCharacterTypeByName(std::string name);
  void CreateCurrentCharacter(std::string name);
  CharacterInfo* GetCurrentCharacter() const { return _currentCharacter.Get(); }
  CharacterInfo* CurrentCharacterType() const { return _currentCharacterType.Get(); }

 private:
  int _currentIndex = 0;
  engine::Ref<CharacterInfo> _currentCharacterType;
  engine::Ref<CharacterInfo> _currentCharacter;
};

}  // namespace game::CharacterSelector::Scripts
