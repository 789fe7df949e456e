/*
 * Enabling this object opens the panel and hands its line to the DialogueManager, which closes the
 * panel on its own timer; disabling closes the panel at once but leaves the typing running, and
 * without a manager neither does anything.
 */
#include "game/secondflow/Dialogue.h"

#include "game/secondflow/DialogueManager.h"
#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(Dialogue, engine::Behaviour)

void Dialogue::Reflect(engine::TypeBuilder<Dialogue>& t) { t.Field("_Dialogue", &Dialogue::_Dialogue); }

void Dialogue::OnEnable() {
  DialogueManager* manager = DialogueManager::instance.Get();
  if (!manager) return;
  manager->SetPanelOpen(true);
  manager->LoadDialogue(_Dialogue);
}

void Dialogue::OnDisable() {
  if (DialogueManager* manager = DialogueManager::instance.Get()) manager->SetPanelOpen(false);
}

}  // namespace game
