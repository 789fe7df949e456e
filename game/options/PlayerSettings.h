#pragma once

namespace engine {
class Engine;
class Settings;
}  // namespace engine

namespace game {

// Puts the player's settings into effect outside the window and the sound device:
// controls and look, field of view (for views starting from now on and, given an
// engine, the ones running), interface scale and the HUD palette. Captions are read
// from the settings as they show. Throws SettingsError for a binding that names no control.
class PlayerSettings {
 public:
  static void Apply(const engine::Settings& settings, engine::Engine* running = nullptr);
};

}  // namespace game
