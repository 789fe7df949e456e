#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/backend/sdl/InputReplay.h"
#include "platform/backend/sdl/SdlWindow.h"

namespace engine {

class AudioSystem;
class Engine;

struct GameWindowOptions {
  WindowOptions window;
  std::filesystem::path contentDir = "content";
  // Render `frames` frames at a fixed 1/60 s each, write the last to this PNG and stop.
  std::optional<std::filesystem::path> screenshot;
  int frames = 1;
  // Played into the window as the player's input, at a fixed 1/60 s a frame.
  std::optional<InputReplay> replay;
  // Every frame steps this much game time, whatever the clock, and is paced to it (a
  // recorded session, so that it replays the same headless).
  std::optional<double> frameSeconds;
  // The start-up report: when the process started; the first frame and every slow
  // frame (a load, a hitch) are then logged with their times.
  std::optional<std::chrono::steady_clock::time_point> timedFrom;
  // Called every frame after the devices' events and before the engine steps: a player
  // of the game's own (the autoplay bot) works the controls here.
  std::function<void()> beforeStep;
};

// The game in a window: steps the engine once per displayed frame (the engine runs its
// fixed physics steps inside), draws the 3D view and the widgets, feeds the game's
// Input from the devices and plays the audio system's voices.
class GameWindow {
 public:
  static constexpr int kNoDisplay = 3;

  // The process's exit code: 0 when the player quits or the screenshot is written;
  // kNoDisplay, after a message pointing to commando-sim, when no window can be opened.
  static int Run(Engine& engine, AudioSystem* audio, GameWindowOptions options);

 private:
  static int Play(Engine& engine, AudioSystem* audio, GameWindowOptions& options);
};

}  // namespace engine
