#pragma once

namespace engine {

class Settings;

// How the window shows the game.
struct DisplayOptions {
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  // Share of the window's pixels the 3D view is drawn at (0.5 to 1), then stretched.
  float resolutionScale = 1;
  // The sun and moon cast shadows.
  bool shadows = true;
};

// Volumes from 0 to 1; music and effects are heard at their level times the master's.
struct SoundLevels {
  float master = 1;
  float music = 1;
  float effects = 1;
};

// What the player's settings ask of the window and the sound device. A window backend
// installs its own for as long as it runs; with none installed (headless) Apply does
// nothing, so game code applies settings the same way in both programs.
class DeviceSettings {
 public:
  virtual ~DeviceSettings() = default;
  virtual void ApplyDisplay(const DisplayOptions& display) = 0;
  virtual void ApplySound(const SoundLevels& levels) = 0;

  // nullptr uninstalls.
  static void Install(DeviceSettings* device);
  static DeviceSettings* Installed();
  // Both, from the [display] and [audio] settings, to the installed device if any.
  static void Apply(const Settings& settings);

  // Clamped to the ranges above (a window at least 320 by 200).
  static DisplayOptions DisplayFrom(const Settings& settings);
  static SoundLevels SoundFrom(const Settings& settings);
};

}  // namespace engine
