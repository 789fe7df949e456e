/*
 * Types a line into a label while a second, independent sequence holds the panel open.
 * LoadDialogue replaces any typing still running and then starts the panel sequence. The
 * animator's "Open" flag is what ShowDialog, StopDialog and the Dialogue triggers all set, so the
 * last writer decides. The panel time does not depend on the line: at 0.04 s a character, 6 s
 * covers about 150.
 */
#include "game/secondflow/DialogueManager.h"

#include <utility>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace game {

ENGINE_DEFINE_COMPONENT(DialogueManager, engine::Behaviour)

void DialogueManager::Reflect(engine::TypeBuilder<DialogueManager>& t) {
  t.Field("Dialogue", &DialogueManager::Dialogue)
      .Field("DialoguePanel", &DialogueManager::DialoguePanel)
      .Field("InfoBtn", &DialogueManager::InfoBtn);
  t.Op("LoadDialogue", &DialogueManager::LoadDialogue)
      .Op("ShowDialoguePanel", &DialogueManager::ShowDialoguePanel)
      .Op("StopDialog", &DialogueManager::StopDialog);
}

void DialogueManager::OnCreate() { instance = this; }

void DialogueManager::SetPanelOpen(bool open) const {
  if (!DialoguePanel) return;
  if (auto* animator = DialoguePanel->GetComponent<engine::Animator>()) animator->SetBool("Open", open);
}

void DialogueManager::LoadDialogue(std::string _Dialogue) {
  // Two typing sequences would append to the same label in turn, so the old one has to stop first.
  StopSequence("loadLetter");
  StartSequence("loadLetter", LoadLetter(std::move(_Dialogue)));
  ShowDialoguePanel();
}

// Letter by letter as whole UTF-8 characters, so a typed line never shows half of one.
engine::Sequence DialogueManager::LoadLetter(std::string line) {
  if (Dialogue) Dialogue->text.clear();
  for (size_t i = 0; i < line.size();) {
    // Bytes of the form 10xxxxxx continue a character. For one stored as C3 A9, end moves from i +
    // 1 to i + 2 and both bytes are appended in one step.
    size_t end = i + 1;
    while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) ++end;
    if (Dialogue) Dialogue->text.append(line, i, end - i);
    i = end;
    co_await engine::WaitForSeconds{kLetterTime};
  }
  // Leaves the complete line in the label even if something else wrote to it during the typing.
  if (Dialogue) Dialogue->text = line;
  co_await engine::NextFrame{};
}

void DialogueManager::ShowDialoguePanel() { StartSequence("ShowDialog", ShowDialog()); }

engine::Sequence DialogueManager::ShowDialog() {
  if (InfoBtn) InfoBtn->SetActive(false);
  SetPanelOpen(true);
  co_await engine::WaitForSeconds{kPanelTime};
  SetPanelOpen(false);
  if (InfoBtn) InfoBtn->SetActive(true);
}

// Closes the panel; a show sequence already running still ends on its own time.
void DialogueManager::StopDialog() { SetPanelOpen(false); }

}  // namespace game
