#include "platform/backend/sdl/GameWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/AudioSystem.h"
#include "platform/backend/sdl/FrameCapture.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/SdlAudioOutput.h"
#include "platform/backend/sdl/SdlInputSource.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/backend/sdl/UiRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/UiPointer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Screen.h"
#include "platform/services/Application.h"

namespace engine {
namespace {

using WallClock = std::chrono::steady_clock;

// The longest frame the game is stepped by, so a stall does not become a leap.
constexpr double kMaxFrameSeconds = 0.25;
constexpr double kCaptureFrameSeconds = 1.0 / 60;

bool WantsCapturedMouse(const Engine& engine, const UiPointer& pointer) {
  switch (Input::Current().cursorMode()) {
    case CursorMode::Locked: return true;
    case CursorMode::Free: return false;
    case CursorMode::Auto: break;
  }
  return !pointer.IsDragging() && !UiPointer::HasPointerWidgets(engine);
}

}  // namespace

int GameWindow::Play(Engine& engine, AudioSystem* audio, const GameWindowOptions& options) {
  WindowOptions windowOptions = options.window;
  bool capturing = options.screenshot.has_value();
  if (capturing) {
    windowOptions.vsync = false;
    windowOptions.allowOffscreen = true;
  }
  std::string error;
  auto window = SdlWindow::Open(windowOptions, error);
  if (!window) {
    std::fprintf(stderr,
                 "commando: cannot open a window: %s.\n"
                 "Without a display, run the game headless with commando-sim, e.g.\n"
                 "  commando-sim --data-dir DIR run content/demo/privacy_tour.scn\n",
                 error.c_str());
    return kNoDisplay;
  }
  Application::SetHeadless(false);

  TextureCache textures(options.contentDir);
  SceneRenderer scene(textures);
  UiRenderer ui(textures);
  UiPointer pointer(engine);
  Input& input = Input::Current();
  SdlInputSource source(input, pointer);
  std::unique_ptr<SdlAudioOutput> sound;
  if (audio) {
    sound = std::make_unique<SdlAudioOutput>();
    audio->SetOutput(sound.get());
  }
  Log::Info("Window open: " + std::to_string(window->pixelWidth()) + "x" + std::to_string(window->pixelHeight()) +
            " at " + std::to_string(window->refreshRate()) + " Hz (" + SDL_GetCurrentVideoDriver() + ")");

  // Told once, for a while, the first time the disk refuses a save.
  constexpr auto kNoticeTime = std::chrono::seconds(10);
  std::optional<WallClock::time_point> noticeSince;
  int exitCode = 0;
  bool running = true;
  auto last = WallClock::now();
  const double framePeriod = 1.0 / window->refreshRate();
  for (int frame = 0; running; ++frame) {
    auto now = WallClock::now();
    double dt = capturing ? kCaptureFrameSeconds
                          : std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, kMaxFrameSeconds);
    last = now;

    input.BeginFrame(dt);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (!source.Handle(event, *window)) running = false;
    }
    int width = window->pixelWidth(), height = window->pixelHeight();
    Screen::SetSize(width, height);
    bool playing = WantsCapturedMouse(engine, pointer);
    bool focused = (SDL_GetWindowFlags(window->handle()) & SDL_WINDOW_INPUT_FOCUS) != 0;
    window->SetMouseCaptured(playing && focused && !capturing);

    engine.Step(dt);

    const PreferenceStore* store = PlayerPrefs::Bound();
    if (!noticeSince && store && store->refusedWrites() > 0) noticeSince = now;
    ui.SetNotice(noticeSince && now - *noticeSince < kNoticeTime
                     ? "Progress is not being saved: the disk refused to save it."
                     : "");
    scene.Render(engine, width, height);
    ui.Render(engine, width, height, playing);

    if (capturing && frame + 1 >= options.frames) {
      if (!FrameCapture::WritePng(*options.screenshot, width, height, error)) {
        std::fprintf(stderr, "commando: %s\n", error.c_str());
        exitCode = 1;
      }
      running = false;
    }
    window->Swap();
    if (Application::QuitRequested()) running = false;
    if (!window->vsync() && !capturing) {
      // Without vsync the loop keeps to the display's rate by itself.
      auto next = now + std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(framePeriod));
      std::this_thread::sleep_until(next);
    }
  }
  if (audio) audio->SetOutput(nullptr);
  return exitCode;
}

int GameWindow::Run(Engine& engine, AudioSystem* audio, const GameWindowOptions& options) {
  int exitCode = Play(engine, audio, options);
  // Every subsystem is closed by now; this also ends SDL's session-bus connection.
  SDL_Quit();
  return exitCode;
}

}  // namespace engine
