/*
 * Edits the player's settings through sliders, buttons and key bindings. Each edit goes through
 * Change, which works on a copy, applies it, makes it current and marks it unsaved; Refresh then
 * redraws the widgets from the current settings. OnUpdate saves once edits have paused, while
 * closing, disabling or destroying the menu saves at once. waiting_ holds the index of the action
 * being bound, or -1, and decides whether a key press binds a control or may close the menu.
 */
#include "game/options/SettingsMenu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "game/options/PlayerSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/InputControl.h"
#include "platform/system/DeviceSettings.h"
#include "game/core/SettingKeys.h"
#include "platform/settings/Settings.h"
#include "platform/settings/UserSettings.h"

namespace game {

ENGINE_DEFINE_COMPONENT(SettingsMenu, engine::Behaviour)

void SettingsMenu::Reflect(engine::TypeBuilder<SettingsMenu>& t) {
  t.Field("panel", &SettingsMenu::panel)
      .Field("sensitivitySlider", &SettingsMenu::sensitivitySlider)
      .Field("fieldOfViewSlider", &SettingsMenu::fieldOfViewSlider)
      .Field("masterSlider", &SettingsMenu::masterSlider)
      .Field("musicSlider", &SettingsMenu::musicSlider)
      .Field("effectsSlider", &SettingsMenu::effectsSlider)
      .Field("resolutionScaleSlider", &SettingsMenu::resolutionScaleSlider)
      .Field("uiScaleSlider", &SettingsMenu::uiScaleSlider)
      .Field("invertButton", &SettingsMenu::invertButton)
      .Field("displayModeButton", &SettingsMenu::displayModeButton)
      .Field("windowSizeButton", &SettingsMenu::windowSizeButton)
      .Field("shadowsButton", &SettingsMenu::shadowsButton)
      .Field("captionsButton", &SettingsMenu::captionsButton)
      .Field("paletteButton", &SettingsMenu::paletteButton)
      .Field("bindingActions", &SettingsMenu::bindingActions)
      .Field("bindingButtons", &SettingsMenu::bindingButtons)
      .Field("conflictText", &SettingsMenu::conflictText)
      .Field("statusText", &SettingsMenu::statusText)
      .Field("clickSound", &SettingsMenu::clickSound)
      .Field("openAtStart", &SettingsMenu::openAtStart);
  t.Op("Open", &SettingsMenu::Open)
      .Op("Close", &SettingsMenu::Close)
      .Op("ToggleInvertLook", &SettingsMenu::ToggleInvertLook)
      .Op("ToggleFullscreen", &SettingsMenu::ToggleFullscreen)
      .Op("NextWindowSize", &SettingsMenu::NextWindowSize)
      .Op("ToggleShadows", &SettingsMenu::ToggleShadows)
      .Op("ToggleCaptions", &SettingsMenu::ToggleCaptions)
      .Op("TogglePalette", &SettingsMenu::TogglePalette)
      .Op("StartBinding", &SettingsMenu::StartBinding)
      .Op("RestoreDefaults", &SettingsMenu::RestoreDefaults)
      .Op("SaveNow", &SettingsMenu::SaveNow);
}

namespace {

namespace keys = game::settingkeys;

// Changes are written once the player has let a slider rest this long.
constexpr double kSaveDelay = 0.5;

enum class Shown { Number, Percent, Degrees };

// Ties a slider to its setting. The slider is a pointer to member, so one constant table serves
// any menu object.
struct SliderSetting {
  engine::Ref<engine::Slider> SettingsMenu::*slider;
  std::string_view key;
  Shown shown;
  // Selects the device call Change makes after an edit; if both flags were set, display would win.
  bool display;
  bool sound;
};

// OnCreate, Refresh and RestoreDefaults all walk this table, so a new row is enough to wire, draw
// and reset a slider.
constexpr std::array kSliders{
    SliderSetting{&SettingsMenu::sensitivitySlider, keys::kInputLookSensitivity, Shown::Number, false, false},
    SliderSetting{&SettingsMenu::fieldOfViewSlider, keys::kViewFieldOfView, Shown::Degrees, false, false},
    SliderSetting{&SettingsMenu::masterSlider, keys::kAudioMasterVolume, Shown::Percent, false, true},
    SliderSetting{&SettingsMenu::musicSlider, keys::kAudioMusicVolume, Shown::Percent, false, true},
    SliderSetting{&SettingsMenu::effectsSlider, keys::kAudioEffectsVolume, Shown::Percent, false, true},
    SliderSetting{&SettingsMenu::resolutionScaleSlider, keys::kDisplayResolutionScale, Shown::Percent, true, false},
    SliderSetting{&SettingsMenu::uiScaleSlider, keys::kDisplayUiScale, Shown::Percent, false, false},
};

struct WindowSize {
  int width, height;
};
// The order here is the order in which NextWindowSize steps.
constexpr std::array kWindowSizes{WindowSize{1280, 720}, WindowSize{1600, 900}, WindowSize{1920, 1080},
                                  WindowSize{2560, 1080}, WindowSize{2560, 1440}, WindowSize{3440, 1440}};

std::string Format(Shown shown, float value) {
  char text[32];
  switch (shown) {
    case Shown::Number: std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value)); break;
    // Rounded rather than cut off: 0.756 shows as 76%, not 75%.
    case Shown::Percent: std::snprintf(text, sizeof text, "%d%%", static_cast<int>(std::lround(value * 100))); break;
    // The two escaped bytes are the degree sign in UTF-8.
    case Shown::Degrees: std::snprintf(text, sizeof text, "%d\xC2\xB0", static_cast<int>(std::lround(value))); break;
  }
  return text;
}

// A null widget, a missing child and a child without a Text all give null, which SetLabel takes as
// nothing to do.
engine::Text* ChildLabel(const engine::Component* widget, std::string_view child) {
  if (!widget) return nullptr;
  engine::SceneObject* found = widget->gameObject().Find(child);
  return found ? found->GetComponent<engine::Text>() : nullptr;
}

void SetLabel(const engine::Component* widget, std::string_view child, const std::string& text,
              engine::Color colour = engine::Color::White()) {
  if (engine::Text* label = ChildLabel(widget, child)) {
    label->text = text;
    // Written on every call, so a label that was tinted for a clash or a prompt turns white again
    // by default.
    label->color = colour;
  }
}

// Text that does not parse as a control counts as neither, so such entries are left out of the
// labels and are not replaced by Bind.
bool KeyOrMouse(const std::string& text) {
  auto control = engine::InputControl::Parse(text);
  return control && control->device != engine::InputDevice::Gamepad;
}

std::string BindingKey(const std::string& action) { return std::string(keys::kInputBindingsPrefix) + action; }

// "move_forward" -> "Move forward".
std::string ActionLabel(const std::string& action) {
  std::string label = action;
  std::replace(label.begin(), label.end(), '_', ' ');
  // toupper is undefined for negative values other than EOF, and char may be signed, hence the
  // cast.
  if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
  return label;
}

}  // namespace

std::string SettingsMenu::ControlLabel(const std::string& control) {
  auto parsed = engine::InputControl::Parse(control);
  // Unreadable text is shown as it stands, so the player still sees what the settings hold.
  if (!parsed) return control;
  if (parsed->device == engine::InputDevice::Mouse) {
    if (parsed->name == "WheelUp") return "Wheel Up";
    if (parsed->name == "WheelDown") return "Wheel Down";
    return "Mouse " + parsed->name;
  }
  if (parsed->device == engine::InputDevice::Gamepad) return "Pad " + parsed->name;
  return parsed->name;
}

// Connects the sliders that are set; a menu may leave some out.
void SettingsMenu::OnCreate() {
  for (const SliderSetting& s : kSliders) {
    engine::Slider* slider = (this->*s.slider).Get();
    if (!slider) continue;
    SliderSetting setting = s;
    slider->AddListener([this, setting](float value) {
      // Three decimals are all a slider can mean; the file keeps them as shown.
      double kept = std::round(static_cast<double>(value) * 1000) / 1000;
      // `kept` can be captured by reference because Change runs the edit before it returns. A
      // slider value of 0.73456 is stored as 0.735.
      Change([&](engine::Settings& edited) { edited.SetFloat(setting.key, kept); },
             setting.display ? Affects::Display : setting.sound ? Affects::Sound : Affects::Game);
    });
  }
}

void SettingsMenu::OnStart() {
  if (openAtStart) {
    Open();
  } else if (panel && panel->activeSelf()) {
    Refresh();
  }
}

// Looks at the whole hierarchy, so a panel under an inactive parent counts as closed even if it is
// active itself.
bool SettingsMenu::isOpen() const { return panel && panel->activeInHierarchy(); }

void SettingsMenu::Open() {
  // A binding wait left from an earlier showing must not catch the first key press of this one.
  waiting_ = -1;
  if (panel) panel->SetActive(true);
  Refresh();
  if (const auto& problem = engine::UserSettings::Problem()) {
    Status("Your settings file could not be used, so the game's own settings are in use (" + *problem +
           "). A change here writes a new one.");
  } else {
    Status({});
  }
}

void SettingsMenu::Close() {
  Click();
  waiting_ = -1;
  // Writes a pending change now instead of waiting out the save delay.
  SaveNow();
  if (panel) panel->SetActive(false);
}

void SettingsMenu::Click() {
  if (clickSound) clickSound->Play();
}

void SettingsMenu::Status(const std::string& text) {
  if (statusText) statusText->text = text;
}

// The single path for edits. The current settings are shared, so the edit is made on a copy that
// replaces them only after it has been applied without a SettingsError. The caller's `affects`
// chooses whether the display or the sound device is updated as well.
void SettingsMenu::Change(const std::function<void(engine::Settings&)>& edit, Affects affects) {
  auto edited = std::make_shared<engine::Settings>(*engine::Settings::Current());
  try {
    edit(*edited);
    PlayerSettings::Apply(*edited, &gameObject().engine());
  } catch (const engine::SettingsError& e) {
    Status(e.what());
    // The current settings have not been replaced, so this puts the widget the player moved back
    // to the old value.
    Refresh();
    return;
  }
  // Must come before Refresh, which reads the current settings and would otherwise draw the old
  // ones.
  engine::Settings::SetCurrent(edited);
  // With no device installed the change is still kept and saved.
  if (engine::DeviceSettings* device = engine::DeviceSettings::Installed()) {
    if (affects == Affects::Display) device->ApplyDisplay(engine::DeviceSettings::DisplayFrom(*edited));
    if (affects == Affects::Sound) device->ApplySound(engine::DeviceSettings::SoundFrom(*edited));
  }
  dirty_ = true;
  // Each change restarts the delay, so a drag is saved once: changes at 10.0, 10.2 and 10.4 s are
  // written from 10.9 s on.
  changedAt_ = engine::Time::unscaledTime();
  Refresh();
}

// True also when there was nothing to save; in that case the status text is left alone.
bool SettingsMenu::SaveNow() {
  if (!dirty_) return true;
  std::string error;
  bool saved = engine::UserSettings::Save(*engine::Settings::Current(), error);
  // Cleared even after a failure, so OnUpdate does not try again every frame; the next change sets
  // it again.
  dirty_ = false;
  Status(saved ? std::string() : "Your settings could not be saved: " + error);
  return saved;
}

void SettingsMenu::ToggleInvertLook() {
  Click();
  Change([](engine::Settings& s) { s.SetBool(keys::kInputInvertLook, !s.GetBool(keys::kInputInvertLook)); },
         Affects::Game);
}

void SettingsMenu::ToggleFullscreen() {
  Click();
  Change([](engine::Settings& s) { s.SetBool(keys::kDisplayFullscreen, !s.GetBool(keys::kDisplayFullscreen)); },
         Affects::Display);
}

// Steps to the entry after the current size, and from the last back to the first: 1920 x 1080 goes
// to 2560 x 1080, and 3440 x 1440 to 1280 x 720. A size not in the table leaves `next` at 0 and so
// also goes to 1280 x 720.
void SettingsMenu::NextWindowSize() {
  Click();
  Change(
      [](engine::Settings& s) {
        int64_t w = s.GetInt(keys::kDisplayWindowWidth), h = s.GetInt(keys::kDisplayWindowHeight);
        size_t next = 0;
        for (size_t i = 0; i < kWindowSizes.size(); ++i) {
          if (kWindowSizes[i].width == w && kWindowSizes[i].height == h) next = (i + 1) % kWindowSizes.size();
        }
        s.SetInt(keys::kDisplayWindowWidth, kWindowSizes[next].width);
        s.SetInt(keys::kDisplayWindowHeight, kWindowSizes[next].height);
        // A new size is a window of that size.
        s.SetBool(keys::kDisplayFullscreen, false);
      },
      Affects::Display);
}

void SettingsMenu::ToggleShadows() {
  Click();
  Change([](engine::Settings& s) { s.SetBool(keys::kDisplayShadows, !s.GetBool(keys::kDisplayShadows)); },
         Affects::Display);
}

void SettingsMenu::ToggleCaptions() {
  Click();
  // CaptionBar reads this setting on each update, so no further step is needed to make it take
  // effect.
  Change([](engine::Settings& s) { s.SetBool(keys::kInterfaceCaptions, !s.GetBool(keys::kInterfaceCaptions)); },
         Affects::Game);
}

void SettingsMenu::TogglePalette() {
  Click();
  Change(
      [](engine::Settings& s) {
        s.SetBool(keys::kInterfaceColourBlindPalette, !s.GetBool(keys::kInterfaceColourBlindPalette));
      },
      Affects::Game);
}

// Resets everything in one Change, so the settings are applied and the widgets redrawn once. The
// shipped values replace the player's only for the keys named here, the sliders in the table and
// the actions in bindingActions; a new setting outside those must be added.
void SettingsMenu::RestoreDefaults() {
  Click();
  waiting_ = -1;
  std::shared_ptr<const engine::Settings> shipped = engine::UserSettings::Shipped();
  auto defaults = [&](engine::Settings& s) {
    for (const SliderSetting& slider : kSliders) s.SetFloat(slider.key, shipped->GetFloat(slider.key));
    for (auto key : {keys::kInputInvertLook, keys::kDisplayFullscreen, keys::kDisplayShadows, keys::kInterfaceCaptions,
                     keys::kInterfaceColourBlindPalette}) {
      s.SetBool(key, shipped->GetBool(key));
    }
    for (auto key : {keys::kDisplayWindowWidth, keys::kDisplayWindowHeight}) s.SetInt(key, shipped->GetInt(key));
    for (const std::string& action : bindingActions) {
      s.SetStrings(BindingKey(action), shipped->GetStrings(BindingKey(action)));
    }
  };
  Change(defaults, Affects::Display);
  // Change takes one kind of effect and was given Display, so the restored volumes are sent to the
  // sound device here.
  if (engine::DeviceSettings* device = engine::DeviceSettings::Installed()) {
    device->ApplySound(engine::DeviceSettings::SoundFrom(*engine::Settings::Current()));
  }
}

// Only starts the wait; OnUpdate takes the next key or mouse press and passes it to Bind. Calling
// it again while waiting moves the wait to the new action.
void SettingsMenu::StartBinding(int index) {
  Click();
  if (index < 0 || static_cast<size_t>(index) >= bindingActions.size()) return;
  waiting_ = index;
  // With waiting_ set, this draws the prompt on the button of the chosen action.
  Refresh();
  Status("Press a key or mouse button for " + ActionLabel(bindingActions[static_cast<size_t>(index)]) +
         " (Escape keeps it as it is).");
}

// Replaces the action's first key or mouse control and keeps its other entries, gamepad ones
// included. With keys A and B bound, pressing C gives C and B. The index must be valid, which
// StartBinding has checked.
void SettingsMenu::Bind(int index, const std::string& control) {
  const std::string key = BindingKey(bindingActions[static_cast<size_t>(index)]);
  // Cleared before Change, whose Refresh would otherwise draw the prompt instead of the new
  // binding.
  waiting_ = -1;
  Change(
      [&](engine::Settings& s) {
        std::vector<std::string> list = s.GetStrings(key);
        // Removing the control first prevents a duplicate: with A and B bound, pressing B leaves
        // just B.
        std::erase(list, control);
        auto first = std::find_if(list.begin(), list.end(), KeyOrMouse);
        if (first != list.end()) {
          *first = control;
        } else {
          // No key or mouse entry was there to replace, so the new one goes in front of what
          // remains.
          list.insert(list.begin(), control);
        }
        s.SetStrings(key, list);
      },
      Affects::Game);
  Status({});
}

// The two branches exclude each other within a frame, so the Escape that cancels a binding does
// not also close the menu. Gamepad presses are ignored while waiting, and the wait goes on.
void SettingsMenu::OnUpdate() {
  if (waiting_ >= 0) {
    if (!isOpen()) {
      // The panel was hidden without Close, so the wait is dropped rather than binding a key
      // pressed during play.
      waiting_ = -1;
    } else if (const auto& pressed = engine::Input::Current().pressedThisFrame();
               pressed && pressed->device != engine::InputDevice::Gamepad) {
      if (pressed->ToString() == "key:Escape") {
        waiting_ = -1;
        Refresh();
        Status({});
      } else {
        Bind(waiting_, pressed->ToString());
      }
    }
  } else if (isOpen()) {
    if (const auto& pressed = engine::Input::Current().pressedThisFrame(); pressed && pressed->ToString() == "key:Escape") {
      Close();
      return;
    }
  }
  // Runs whether or not the panel is open, so a change still gets written after the panel is
  // hidden by other means.
  if (dirty_ && engine::Time::unscaledTime() - changedAt_ >= kSaveDelay) SaveNow();
}

// A change made less than the save delay ago would otherwise miss its timed save, as updates stop
// here.
void SettingsMenu::OnDisable() { SaveNow(); }

// Does nothing if OnDisable has already saved, as dirty_ is then clear.
void SettingsMenu::OnDestroy() { SaveNow(); }

// Redraws every widget from the current settings, then lists the controls that serve more than one
// action. Clashes are found before the binding buttons are drawn, because the tint of a button
// depends on them.
void SettingsMenu::Refresh() {
  std::shared_ptr<const engine::Settings> s = engine::Settings::Current();
  for (const SliderSetting& setting : kSliders) {
    engine::Slider* slider = (this->*setting.slider).Get();
    if (!slider) continue;
    // Set without notifying, since the listener would call Change, which calls Refresh again.
    slider->SetValueWithoutNotify(static_cast<float>(s->GetFloat(setting.key)));
    SetLabel(slider, "Value", Format(setting.shown, slider->value()));
  }
  auto onOff = [](bool on) { return std::string(on ? "On" : "Off"); };
  SetLabel(invertButton.Get(), "Label", onOff(s->GetBool(keys::kInputInvertLook)));
  SetLabel(shadowsButton.Get(), "Label", onOff(s->GetBool(keys::kDisplayShadows)));
  SetLabel(captionsButton.Get(), "Label", onOff(s->GetBool(keys::kInterfaceCaptions)));
  SetLabel(paletteButton.Get(), "Label", onOff(s->GetBool(keys::kInterfaceColourBlindPalette)));
  SetLabel(displayModeButton.Get(), "Label", s->GetBool(keys::kDisplayFullscreen) ? "Fullscreen" : "Window");
  SetLabel(windowSizeButton.Get(), "Label",
           std::to_string(s->GetInt(keys::kDisplayWindowWidth)) + " \xC3\x97 " +
               std::to_string(s->GetInt(keys::kDisplayWindowHeight)));

  // Which actions each key or mouse control does, to show the ones doing two.
  std::map<std::string, std::vector<size_t>> users;
  // Indexed like bindingActions; an action without a key or mouse control keeps an empty list and
  // shows "(none)".
  std::vector<std::vector<std::string>> controls(bindingActions.size());
  for (size_t i = 0; i < bindingActions.size(); ++i) {
    // An action with no stored setting is skipped before its strings are read.
    if (!s->KindOf(BindingKey(bindingActions[i]))) continue;
    for (const std::string& c : s->GetStrings(BindingKey(bindingActions[i]))) {
      if (!KeyOrMouse(c)) continue;
      controls[i].push_back(c);
      users[c].push_back(i);
    }
  }
  std::string conflicts;
  for (const auto& [control, actions] : users) {
    if (actions.size() < 2) continue;
    std::string names;
    for (size_t a = 0; a < actions.size(); ++a) {
      // Joins the names as a sentence would: two give "A and B", three give "A, B and C".
      names += (a == 0 ? "" : a + 1 == actions.size() ? " and " : ", ") + ActionLabel(bindingActions[actions[a]]);
    }
    // The map is sorted by control text, so the lines keep a steady order between redraws.
    conflicts += (conflicts.empty() ? "" : "\n") + ControlLabel(control) + " is bound to " + names + ".";
  }
  if (conflictText) conflictText->text = conflicts;
  const engine::Color warning{1, 0.45f, 0.3f, 1};
  // Stops at the shorter list, so spare buttons or actions are harmless; an action without a
  // button still appears in the conflict text.
  for (size_t i = 0; i < bindingButtons.size() && i < bindingActions.size(); ++i) {
    std::string shown;
    bool clash = false;
    for (const std::string& c : controls[i]) {
      shown += (shown.empty() ? "" : " / ") + ControlLabel(c);
      // Each control in this list was also entered in `users` above, so the lookup finds it and
      // adds nothing.
      clash = clash || users[c].size() > 1;
    }
    // waiting_ is -1 when no binding is under way, which matches no index.
    if (static_cast<int>(i) == waiting_) {
      SetLabel(bindingButtons[i].Get(), "Label", "Press a key...", engine::Color{1, 0.85f, 0.3f, 1});
    } else {
      SetLabel(bindingButtons[i].Get(), "Label", shown.empty() ? "(none)" : shown,
               clash ? warning : engine::Color::White());
    }
  }
}

}  // namespace game
