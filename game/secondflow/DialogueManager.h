#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The level's dialogue panel: types a line into it and closes it 6 s after it opened.
class DialogueManager : public engine::Behaviour {
  ENGINE_COMPONENT(DialogueManager)
 public:
  static inline engine::Ref<DialogueManager> instance;
  static constexpr double kLetterTime = 0.04;
  static constexpr double kPanelTime = 6;

  engine::Ref<engine::Text> Dialogue;
  engine::Ref<engine::SceneObject> DialoguePanel;
  engine::Ref<engine::SceneObject> InfoBtn;

  void OnCreate() override;
  void LoadDialogue(std::string _Dialogue);
  void ShowDialoguePanel();
  void StopDialog();
  // Sets "Open" on the panel's animator, where there is one.
  void SetPanelOpen(bool open) const;

 private:
  engine::Sequence LoadLetter(std::string line);
  engine::Sequence ShowDialog();
};

}  // namespace game
