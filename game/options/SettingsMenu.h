#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace engine {
class Settings;
}

namespace game {

// The settings panel any scene can place (templates/settings_menu.json) and open from
// a button: look, field of view, volumes, display, interface scale, captions, palette
// and the keyboard and mouse controls of every action. A change takes effect at once
// and is written to the player's settings.toml shortly after (and on closing).
class SettingsMenu : public engine::Behaviour {
  ENGINE_COMPONENT(SettingsMenu)
 public:
  engine::Ref<engine::SceneObject> panel;
  engine::Ref<engine::Slider> sensitivitySlider;
  engine::Ref<engine::Slider> fieldOfViewSlider;
  engine::Ref<engine::Slider> masterSlider;
  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Slider> effectsSlider;
  engine::Ref<engine::Slider> resolutionScaleSlider;
  engine::Ref<engine::Slider> uiScaleSlider;
  // Each slider's value shows on the label of its child "Value"; each toggle's state
  // on the label of its child "Label".
  engine::Ref<engine::Button> invertButton;
  engine::Ref<engine::Button> displayModeButton;
  engine::Ref<engine::Button> windowSizeButton;
  engine::Ref<engine::Button> shadowsButton;
  engine::Ref<engine::Button> captionsButton;
  engine::Ref<engine::Button> paletteButton;
  // Action names ("fire") and, in the same order, the buttons showing their controls.
  std::vector<std::string> bindingActions;
  std::vector<engine::Ref<engine::Button>> bindingButtons;
  engine::Ref<engine::Text> conflictText;
  engine::Ref<engine::Text> statusText;
  engine::Ref<engine::AudioSource> clickSound;
  bool openAtStart = false;

  void Open();
  void Close();
  bool isOpen() const;
  void ToggleInvertLook();
  void ToggleFullscreen();
  void NextWindowSize();
  void ToggleShadows();
  void ToggleCaptions();
  void TogglePalette();
  // Waits for the next key or mouse button to become the action's first control;
  // Escape gives up.
  void StartBinding(int index);
  void RestoreDefaults();
  // Writes the changes not yet written; false (with the reason on the status line) when
  // the file cannot be written.
  bool SaveNow();

  // "key:Left Shift" -> "Left Shift", "mouse:Right" -> "Mouse Right".
  static std::string ControlLabel(const std::string& control);

  void OnStart() override;
  void OnUpdate() override;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class Affects { Game, Display, Sound };
  // Applies the edited copy of the current settings; a copy that cannot be used is
  // refused with its message on the status line.
  void Change(const std::function<void(engine::Settings&)>& edit, Affects affects);
  void Refresh();
  void Bind(int index, const std::string& control);
  void Click();
  void Status(const std::string& text);

  int waiting_ = -1;
  bool dirty_ = false;
  double changedAt_ = 0;
};

}  // namespace game
