/*
 * Opens the window and runs the game's main loop until a quit request, a closing event or the last
 * captured frame. Each pass picks a time step, gathers input, decides whether the mouse is
 * captured, steps the engine, then draws the scene and the UI over it. Captures are taken after
 * drawing and before the swap, and the pass ends by pacing itself where vsync does not. Play owns
 * the window, renderers and sound, while the engine and audio system belong to the caller.
 */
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
#include "platform/backend/sdl/ScaledView.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/SdlAudioOutput.h"
#include "platform/backend/sdl/SdlDeviceSettings.h"
#include "platform/backend/sdl/SdlInputSource.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/backend/sdl/UiRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/UiHotkeys.h"
#include "platform/input/UiPointer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Screen.h"
#include "platform/system/Application.h"
#include "platform/system/DeviceSettings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UiRaycaster.h"

namespace engine {
namespace {

using WallClock = std::chrono::steady_clock;

// Frames slower than this are named in the start-up report.
constexpr double kSlowFrameMs = 100;

// The first frame is timed from program start so that loading counts; later ones are timed alone
// and logged only when slow. A frame of 130 ms gets a line, one of 90 ms does not.
void ReportFrame(int drawn, std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point began,
                 std::chrono::steady_clock::time_point ended) {
  using Ms = std::chrono::duration<double, std::milli>;
  double took = Ms(ended - began).count();
  char line[96];
  if (drawn == 1) {
    std::snprintf(line, sizeof line, "First frame on screen %.0f ms after start", Ms(ended - start).count());
  } else if (took > kSlowFrameMs) {
    std::snprintf(line, sizeof line, "Frame %d took %.0f ms", drawn, took);
  } else {
    return;
  }
  Log::Info(line);
}

// The longest frame the game is stepped by, so a stall does not become a leap.
constexpr double kMaxFrameSeconds = 0.25;
// A fixed step keeps captured and replayed runs independent of how fast the machine draws.
constexpr double kCaptureFrameSeconds = 1.0 / 60;

// Whether the player is in play: something turns the view with the mouse (the player
// asks for it each frame he is not paused) and no panel covers the middle of the screen
// (any full-screen panel: the pause menu, the gun panel, a settings menu).
bool InPlay(const Engine& engine, const UiPointer& pointer, Vec2 screen) {
  // Locked and Free settle the question at once; only Auto goes on to look at dragging, the game's
  // wish for the mouse and the panels.
  switch (Input::Current().cursorMode()) {
    case CursorMode::Locked: return true;
    case CursorMode::Free: return false;
    case CursorMode::Auto: break;
  }
  if (pointer.IsDragging() || !Input::Current().pointerLockWanted()) return false;
  return UiRaycaster::GraphicAt(engine, {screen.x / 2, screen.y / 2}, screen) == nullptr;
}

}  // namespace

int GameWindow::Play(Engine& engine, AudioSystem* audio, GameWindowOptions& options) {
  WindowOptions windowOptions = options.window;
  bool capturing = options.screenshot.has_value();
  bool replaying = options.replay.has_value();
  if (capturing || replaying) {
    windowOptions.vsync = false;
    windowOptions.allowOffscreen = true;
  }
  // Paced by the loop itself to the fixed frame time.
  if (options.frameSeconds) windowOptions.vsync = false;
  std::string error;
  auto window = SdlWindow::Open(windowOptions, error);
  if (!window) {
    std::fprintf(stderr,
                 "commando: cannot open a window: %s.\n"
                 "Without a display, run the game headless with commando-sim, e.g.\n"
                 "  commando-sim --data-dir DIR run content/demo/privacy_tour.scn\n",
                 error.c_str());
    // Nothing has been attached to the audio system yet, so there is nothing to undo here.
    return kNoDisplay;
  }
  Application::SetHeadless(false);

  // These are declared after the window and so destroyed before it, which lets them release their
  // graphics resources while it is still open.
  TextureCache textures(options.contentDir);
  SceneRenderer scene(textures);
  UiRenderer ui(textures);
  UiPointer pointer(engine);
  Input& input = Input::Current();
  SdlInputSource source(input, pointer);
  std::unique_ptr<SdlAudioOutput> sound;
  // Without an audio system no sound output is created, and the device settings below receive a
  // null one.
  if (audio) {
    sound = std::make_unique<SdlAudioOutput>();
    audio->SetOutput(sound.get());
  }
  ScaledView view;
  SdlDeviceSettings device(*window, view, scene, sound.get(), capturing);
  {
    std::shared_ptr<const Settings> settings = Settings::Current();
    // The saved settings are applied before the first frame, so it is already drawn at the chosen
    // scale.
    device.ApplyScale(DeviceSettings::DisplayFrom(*settings));
    device.ApplySound(DeviceSettings::SoundFrom(*settings));
  }
  Log::Info("Window open: " + std::to_string(window->pixelWidth()) + "x" + std::to_string(window->pixelHeight()) +
            " at " + std::to_string(window->refreshRate()) + " Hz (" + SDL_GetCurrentVideoDriver() + ")");

  // Told once, for a while, the first time the disk refuses a save.
  constexpr auto kNoticeTime = std::chrono::seconds(10);
  std::optional<WallClock::time_point> noticeSince;
  int exitCode = 0;
  bool running = true;
  auto last = WallClock::now();
  const auto started = last;
  int drawn = 0;
  const double framePeriod = 1.0 / window->refreshRate();
  for (int frame = 0; running; ++frame) {
    auto now = WallClock::now();
    // An explicit frame time wins, then the fixed step for captures and replays, then the measured
    // time. After a stall of 2 s the game is stepped by only 0.25 s.
    double dt = options.frameSeconds ? *options.frameSeconds
                : capturing || replaying ? kCaptureFrameSeconds
                          : std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, kMaxFrameSeconds);
    last = now;

    input.BeginFrame(dt);
    if (replaying) options.replay->Push(frame, *window);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (!source.Handle(event, *window)) running = false;
    }
    int width = window->pixelWidth(), height = window->pixelHeight();
    Screen::SetSize(width, height);
    Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    bool playing = InPlay(engine, pointer, screen);
    if (!playing) source.ForgetTab();
    bool focused = (SDL_GetWindowFlags(window->handle()) & SDL_WINDOW_INPUT_FOCUS) != 0;
    // A window without focus leaves the mouse alone, except in a replay, which must behave the
    // same with or without focus. A plain screenshot run never captures it.
    window->SetMouseCaptured(playing && !source.cursorWanted() && (focused || replaying) && (!capturing || replaying));

    // Keys press the buttons they are shown on, and losing the focus pauses a mission.
    if (options.beforeStep) options.beforeStep();
    // Hotkeys and a lost focus are passed on before Step, so the game reacts to them in this same
    // frame.
    UiHotkeys::Update(engine, input, screen);
    if (source.TakeFocusLost()) UiHotkeys::FocusLost(engine, screen);
    engine.Step(dt);

    const PreferenceStore* store = PlayerPrefs::Bound();
    // noticeSince is never cleared, so later refusals do not bring the notice back once its ten
    // seconds are over.
    if (!noticeSince && store && store->refusedWrites() > 0) noticeSince = now;
    ui.SetNotice(noticeSince && now - *noticeSince < kNoticeTime
                     ? "Progress is not being saved: the disk refused to save it."
                     : "");
    int drawWidth = width, drawHeight = height;
    view.Begin(width, height, drawWidth, drawHeight);
    scene.Render(engine, drawWidth, drawHeight);
    view.End(width, height);
    // The UI is drawn after view.End at the window's full pixel size, so the scene's draw size
    // does not affect it.
    ui.Render(engine, width, height, playing);

    if (replaying) {
      // Shots have to be read before Swap, as the back buffer's content is undefined afterwards. A
      // failed shot sets the exit code but lets the replay go on.
      for (const auto& shot : options.replay->ShotsAt(frame)) {
        if (!FrameCapture::WritePng(shot, width, height, error)) {
          std::fprintf(stderr, "commando: %s\n", error.c_str());
          exitCode = 1;
        }
      }
    }
    // With frames set to 3, the picture is taken on frame index 2, the third one drawn. The loop
    // then ends whether or not the file was written.
    if (capturing && frame + 1 >= options.frames) {
      if (!FrameCapture::WritePng(*options.screenshot, width, height, error)) {
        std::fprintf(stderr, "commando: %s\n", error.c_str());
        exitCode = 1;
      }
      running = false;
    }
    window->Swap();
    ++drawn;
    // The end time is taken after Swap, so any wait for the display is included.
    if (options.timedFrom) ReportFrame(drawn, *options.timedFrom, now, WallClock::now());
    if (Application::QuitRequested()) running = false;
    if (!window->vsync() && !capturing && !replaying) {
      // Without vsync the loop keeps to the display's rate by itself.
      auto next = now + std::chrono::duration_cast<WallClock::duration>(
                            std::chrono::duration<double>(options.frameSeconds.value_or(framePeriod)));
      // The wait is measured from the start of the pass, so work is taken off it: at 60 Hz, 5 ms
      // of work leaves about 11.7 ms of sleep. A pass that overran does not sleep at all.
      std::this_thread::sleep_until(next);
    }
  }
  // The audio system keeps a plain pointer to the output, which is destroyed when this function
  // returns, so it must be detached first.
  if (audio) audio->SetOutput(nullptr);
  double seconds = std::chrono::duration<double>(WallClock::now() - started).count();
  // The check avoids dividing by zero when working out the rate.
  if (drawn > 0 && seconds > 0) {
    char line[96];
    std::snprintf(line, sizeof line, "Drew %d frames in %.2f s: %.1f frames a second", drawn, seconds,
                  drawn / seconds);
    Log::Info(line);
  }
  return exitCode;
}

// Play is a separate function so that its window, renderers and sound are destroyed on return,
// before SDL itself is shut down. This also holds when no window could be opened.
int GameWindow::Run(Engine& engine, AudioSystem* audio, GameWindowOptions options) {
  int exitCode = Play(engine, audio, options);
  // Every subsystem is closed by now; this also ends SDL's session-bus connection.
  SDL_Quit();
  return exitCode;
}

}  // namespace engine
