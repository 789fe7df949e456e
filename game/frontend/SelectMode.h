#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace game {

// Mode selection: one button per mode, a lock in place of each mode not yet earned, and
// a message panel that tells what must be played first.
class SelectMode : public engine::Behaviour {
  ENGINE_COMPONENT(SelectMode)
 public:
  engine::Ref<engine::AudioSource> buttonClickSound;
  engine::Ref<engine::SceneObject> nightModeBtn;
  engine::Ref<engine::SceneObject> nightModeLock;
  engine::Ref<engine::SceneObject> infoPanel;
  engine::Ref<engine::SceneObject> chiefRescueModeBtn;
  engine::Ref<engine::SceneObject> chiefRescueModeLock;
  engine::Ref<engine::SceneObject> commandoNightModeBtn;
  engine::Ref<engine::SceneObject> commandoNightModeLock;
  engine::Ref<engine::SceneObject> airstrikeModeBtn;
  engine::Ref<engine::SceneObject> airstrikeModeLock;
  engine::Ref<engine::Text> infoStatement;
  engine::Ref<engine::SceneObject> StoryModelock;
  engine::Ref<engine::SceneObject> StoryModebtn;

  void OnStart() override;
  void OnClickModeButton(int mode);
  void OnClickNightModeLock();
  void OnClickChiefRescueModeLock();
  void OnClickCommandoNightModeLock();
  void OnClickAirstrikeModeLock();
  void OnClickStoryModeLock();
  void OnClickNightModeLockInfoOk();
  void OnClickBack();
  void OnClickSelect();
  void PlayButtonClick();

 private:
  void ShowLockMessage(const char* message);
};

}  // namespace game
