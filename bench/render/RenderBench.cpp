// Frame cost of the windowed game: the showcase scene with 2,000 extra primitives and
// 200 extra widgets, the mission scene as it opens, and the heaviest mission level in
// play, each stepped and drawn at 1280 by 720, with shadows on and off. The profiled
// runs wait for the driver after each part of the frame and report its milliseconds
// (collectMs, shadowMs, opaqueMs, skyMs, transparentMs, uiMs, and uiCallMs of it before
// the driver is waited for); cpuMsPerFrame is the processor time of all threads. The
// others report the frame rate as the window gets it. The mission's scale% runs draw
// the 3D view at the resolution scale a slow machine would choose, stretched over the
// window as the game does; its turn runs have the player look round by half a degree a
// frame, as a player does. Needs a display; on a machine without one run it as
//   xvfb-run -a -s '-screen 0 1920x1080x24' env LIBGL_ALWAYS_SOFTWARE=1 render_bench
// and bench/render/threads.sh runs it at LP_NUM_THREADS 2, 4 and all.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "app/common/GameStartup.h"
#include "game/core/GameConstantsLocal.h"
#include "game/mission/GamePlay.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerController.h"
#include "platform/backend/sdl/ScaledView.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/backend/sdl/UiRenderer.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/host/EngineHost.h"
#include "platform/scenefile/JsonSceneLoader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace {

using namespace engine;

constexpr int kWidth = 1280, kHeight = 720;

// Processor time of the whole process, every thread of the software renderer included:
// the work a frame takes, which a loaded machine inflates far less than the wall clock.
double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void AddPrimitives(Engine& e, int count) {
  SceneObject& root = e.CreateObject("Crowd");
  const PrimitiveMesh meshes[] = {PrimitiveMesh::Cube, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule,
                                  PrimitiveMesh::Cylinder};
  for (int i = 0; i < count; ++i) {
    SceneObject& o = e.CreateObject("P" + std::to_string(i), &root);
    // A field of 50 by 40 in front of the camera, out to 60 units.
    o.transform().SetLocalPosition({static_cast<float>(i % 50 - 25) * 1.2f, 0.4f, 4 + static_cast<float>(i / 50) * 1.4f});
    o.transform().SetLocalEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
    o.transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    auto* r = o.AddComponent<MeshRenderer>();
    r->mesh = meshes[i % 4];
    r->color = {0.3f + 0.7f * static_cast<float>(i % 7) / 7, 0.4f, 0.3f + 0.7f * static_cast<float>(i % 5) / 5, 1};
  }
}

void AddWidgets(Engine& e, int count) {
  SceneObject& canvas = e.CreateObject("BenchCanvas");
  canvas.AddComponent<Canvas>()->referenceResolution = {kWidth, kHeight};
  for (int i = 0; i < count; ++i) {
    SceneObject& o = e.CreateObject("W" + std::to_string(i), &canvas);
    auto* rect = o.AddComponent<UiRect>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->sizeDelta = {56, 22};
    rect->anchoredPosition = {200 + static_cast<float>(i % 20) * 60, 200 + static_cast<float>(i / 20) * 26};
    if (i % 2 == 0) {
      o.AddComponent<Image>()->color = {0.1f, 0.1f, 0.1f, 0.6f};
    } else {
      auto* t = o.AddComponent<Text>();
      t->text = "Item " + std::to_string(i) + "’s";
      t->fontSize = 14;
    }
  }
}

// The scene file at 1280 by 720, stepped and drawn frame after frame; `extras` adds to
// the scene before the first frame. Mesa's software renderer takes its thread count
// from LP_NUM_THREADS: run the program with 2, 4 or none set.
struct Drawing {
  bool shadows = true;
  bool profiled = false;
  float scale = 1;  // the resolution scale the 3D view is drawn at
  float turn = 0;   // degrees the player looks round by each frame
};

void DrawFrames(benchmark::State& state, const char* file, const char* name,
                const std::function<void(Engine&)>& extras, bool inPlay = false, Drawing drawing = {}) {
  std::string error;
  WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.vsync = false;
  auto window = SdlWindow::Open(options, error);
  if (!window) {
    state.SkipWithError(("no window: " + error + " (run under xvfb-run)").c_str());
    return;
  }
  // Started as the game starts, so the level has its textures, materials, sprites and
  // guns; its settings and saves go to a folder of its own.
  const std::string content = COMMANDO_SOURCE_DIR "/content";
  auto data = std::filesystem::temp_directory_path() / ("commando-render-bench-data-" + std::to_string(::getpid()));
  GameStartup::Prepare(content, data.string(), nullptr);
  EngineHost runtime;
  Engine& e = runtime.engine();
  JsonSceneLoader loader(content);
  e.scenes().SetLoader(&loader);
  e.scenes().LoadFileNow(file, name);
  Screen::SetSize(window->pixelWidth(), window->pixelHeight());
  extras(e);

  TextureCache textures(content);
  SceneRenderer scene(textures);
  scene.SetShadows(drawing.shadows);
  scene.SetProfiling(drawing.profiled);
  UiRenderer ui(textures);
  ScaledView view;
  view.SetScale(drawing.scale);
  double collectMs = 0, shadowMs = 0, opaqueMs = 0, skyMs = 0, transparentMs = 0, uiMs = 0, uiCallMs = 0;
  int redrawn = 0;
  const double cpuStart = ProcessCpuMs();
  kit::CameraController* look = drawing.turn != 0 ? e.FindObjectOfType<kit::CameraController>() : nullptr;
  for (auto _ : state) {
    if (look) look->Look(drawing.turn, 0);
    e.Step(1.0 / 60);
    int drawWidth = 0, drawHeight = 0;
    view.Begin(window->pixelWidth(), window->pixelHeight(), drawWidth, drawHeight);
    scene.Render(e, drawWidth, drawHeight);
    view.End(window->pixelWidth(), window->pixelHeight());
    auto uiStart = std::chrono::steady_clock::now();
    ui.Render(e, window->pixelWidth(), window->pixelHeight(), inPlay);
    uiCallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - uiStart).count();
    glFinish();
    uiMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - uiStart).count();
    const RenderStats& s = scene.stats();
    collectMs += s.collectMs, shadowMs += s.shadowMs, opaqueMs += s.opaqueMs, skyMs += s.skyMs, transparentMs += s.transparentMs;
    redrawn += s.shadowRedrawn;
    window->Swap();
  }
  const double cpuMs = ProcessCpuMs() - cpuStart;
  if (drawing.profiled) {
    auto average = [&](double total) { return total / static_cast<double>(std::max<int64_t>(state.iterations(), 1)); };
    state.counters["collectMs"] = average(collectMs);
    state.counters["shadowMs"] = average(shadowMs);
    state.counters["opaqueMs"] = average(opaqueMs);
    state.counters["skyMs"] = average(skyMs);
    state.counters["transparentMs"] = average(transparentMs);
    state.counters["uiMs"] = average(uiMs);
    state.counters["uiCallMs"] = average(uiCallMs);
  }
  state.counters["shadowRedraws"] = static_cast<double>(redrawn) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["casters"] = scene.stats().shadowCasters;
  state.counters["indices"] = static_cast<double>(scene.stats().indices);
  state.counters["shadowIndices"] = static_cast<double>(scene.stats().shadowIndices);
  state.counters["shadowTexels"] = scene.stats().shadowTexels;
  state.counters["instances"] = scene.stats().meshInstances;
  state.counters["inView"] = scene.stats().meshesDrawn;
  state.counters["drawCalls"] = scene.stats().drawCalls;
  state.counters["widgets"] = ui.widgetsDrawn();
  state.counters["cpuMsPerFrame"] = cpuMs / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  const char* threads = std::getenv("LP_NUM_THREADS");
  state.SetLabel(std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) +
                 ", LP_NUM_THREADS=" + (threads ? threads : "unset"));
  std::filesystem::remove_all(data);
}

void BM_ShowcaseFrame(benchmark::State& state) {
  DrawFrames(state, "scenes/showcase.json", "Showcase", [&](Engine& e) {
    AddPrimitives(e, static_cast<int>(state.range(0)));
    AddWidgets(e, static_cast<int>(state.range(1)));
  });
}
BENCHMARK(BM_ShowcaseFrame)->Args({2000, 200})->Args({0, 0})->Unit(benchmark::kMillisecond)->UseRealTime();

// The heaviest mission level (Airstrike 20: soldiers, gunships, the whole base) in play at
// 1280 by 720, stepped and drawn as the window does, HUD and crosshair included.
void BM_MissionFrame(benchmark::State& state) {
  Drawing drawing{state.range(0) != 0, state.range(1) != 0, static_cast<float>(state.range(2)) / 100,
                  static_cast<float>(state.range(3)) / 10};
  auto dir = std::filesystem::temp_directory_path() / ("commando-render-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto store = PreferenceStore::Open(dir);
  PlayerPrefs::Bind(store.get());
  PlayerPrefs::SetInt("CutshotScene", 1);
  PlayerPrefs::SetInt("SelectedVehicle", 1);
  game::GameConstantsLocal::SelectedMode = game::GameConstantsLocal::Mode::Airstrike;
  game::GameConstantsLocal::LevelNo = 20;
  DrawFrames(state, "scenes/mission.json", "GamePlay", [](Engine& e) {
    e.Step(1.0 / 60);
    if (auto* mission = e.FindObjectOfType<game::GamePlay>()) {
      mission->OnClickObjectivePanelOk();
      mission->timeCount = 1e9f;
      if (mission->fpsPlayer) mission->fpsPlayer->hitPoints = mission->fpsPlayer->maxHitPoints = 1e9f;
    }
  }, true, drawing);
  PlayerPrefs::Bind(nullptr);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MissionFrame)
    ->ArgNames({"shadows", "profiled", "scale%", "turn"})
    ->Args({1, 0, 100, 0})
    ->Args({0, 0, 100, 0})
    ->Args({1, 1, 100, 0})
    ->Args({1, 0, 75, 0})
    ->Args({1, 0, 50, 0})
    ->Args({1, 1, 75, 0})
    ->Args({1, 0, 100, 5})
    ->Args({1, 1, 100, 5})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The mission as the player first sees it, the objective panel over the level.
void BM_GamePlayFrame(benchmark::State& state) {
  DrawFrames(state, "scenes/mission.json", "GamePlay", [](Engine&) {}, false,
             Drawing{state.range(0) != 0, state.range(1) != 0});
}
BENCHMARK(BM_GamePlayFrame)
    ->ArgNames({"shadows", "profiled"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
