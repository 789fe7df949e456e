/*
 * Connects a character button to the shared CharacterManager. One operation passes on the button's
 * caption as the type to show, the other the text of the name field as the name of the character
 * to create. When the manager or the needed text is missing, the operation does nothing.
 */
#include "game/secondflow/BtnCharacterSelect.h"

#include "game/secondflow/CharacterManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace game {

using CharacterSelector::Scripts::CharacterManager;

ENGINE_DEFINE_COMPONENT(BtnCharacterSelect, engine::Behaviour)

void BtnCharacterSelect::Reflect(engine::TypeBuilder<BtnCharacterSelect>& t) {
  t.Field("CharacterName", &BtnCharacterSelect::CharacterName);
  t.Op("SwitchCharacter", &BtnCharacterSelect::SwitchCharacter).Op("CreateCharacter", &BtnCharacterSelect::CreateCharacter);
}

void BtnCharacterSelect::SwitchCharacter() {
  // The visible caption is the lookup key, so rewording a button changes the type it asks for.
  engine::SceneObject* caption = gameObject().Find("Text");
  engine::Text* label = caption ? caption->GetComponent<engine::Text>() : nullptr;
  CharacterManager* manager = CharacterManager::Instance();
  if (label && manager) manager->SetCurrentCharacterTypeByName(label->text);
}

void BtnCharacterSelect::CreateCharacter() {
  CharacterManager* manager = CharacterManager::Instance();
  if (CharacterName && manager) manager->CreateCurrentCharacter(CharacterName->text);
}

}  // namespace game
