#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
class Button;
}  // namespace engine

namespace game {

// The main menu: play, rate, the maker's other games, the privacy policy, the sound
// switch (the process's global volume, never saved) and exit.
class MainMenuLocal : public engine::Behaviour {
  ENGINE_COMPONENT(MainMenuLocal)
 public:
  engine::Ref<engine::AudioSource> buttonClickSound;
  std::string soundOn;
  std::string SoundOff;
  engine::Ref<engine::Button> soundButton;

  void OnStart() override;
  void OnClickPlay();
  void OnClickRate();
  void OnClickMoreGames();
  void OnClickPrivacyPolicy();
  void OnClickSound();
  void OnClickExit();
  void PlayButtonClick();

 private:
  void ShowSoundSprite(bool on);
};

}  // namespace game
