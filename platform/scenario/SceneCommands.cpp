/*
 * Provides the script commands that load scenes and check which one is active. The loading
 * commands first settle what to load, from the build list or a file path, then share one helper
 * that loads it and steps the session a single frame. A refused argument therefore stops the
 * command before the scene manager is asked to load anything.
 */
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFileReader.h"
#include "platform/scenario/BuiltinCommands.h"
#include "platform/scenario/ScenarioArgs.h"
#include "platform/scenario/ScenarioContext.h"
#include "platform/scenario/ScenarioError.h"

namespace engine {
namespace {

// Quoting decides the lookup: 2 is a position in the build list, while "2" is a scene with that
// name.
int BuildIndex(ScenarioContext& ctx, const ScenarioArgs& a) {
  SceneManager& scenes = ctx.engine().scenes();
  if (!a[0].quoted) {
    long long index = a.Integer(0);
    // The range is checked as `long long`, before the cast to int could wrap a huge number into a
    // valid index. With four scenes, 0 to 3 pass.
    if (index < 0 || index >= scenes.sceneCountInBuildSettings())
      a.Fail(0, "there is no scene " + std::to_string(index) + " in the build list (it has " +
                    std::to_string(scenes.sceneCountInBuildSettings()) + ")");
    return static_cast<int>(index);
  }
  int index = scenes.BuildIndexOf(a[0].text);
  if (index < 0) {
    std::string names;
    for (const BuildEntry& e : scenes.buildList()) names += (names.empty() ? "" : ", ") + e.name;
    a.Fail(0, "there is no scene \"" + a[0].text + "\" in the build list (" +
                  (names.empty() ? std::string("it is empty") : "it has " + names) + ")");
  }
  return index;
}

// Loads at once, then runs the scene's first frame, in which its behaviours start.
template <class LoadNow>
void LoadAndStart(ScenarioContext& ctx, LoadNow load) {
  // Only the load is inside the try, so an exception from the first frame keeps its own message.
  // When the load fails, that frame is not run.
  try {
    load(ctx.engine().scenes());
  } catch (const SceneLoadError& e) {
    throw ScenarioError(std::string("the scene does not load: ") + e.what());
  }
  ctx.session().RunFrames(1);
}

void Load(ScenarioContext& ctx, const ScenarioArgs& a, LoadMode mode) {
  int index = BuildIndex(ctx, a);
  LoadAndStart(ctx, [&](SceneManager& scenes) { scenes.LoadSceneNow(index, mode); });
}

// A scene file not (yet) in the build list, named as the build list names files.
void LoadFile(ScenarioContext& ctx, const ScenarioArgs& a) {
  std::filesystem::path file(a.Text(0));
  bool climbs = false;
  // Compares whole path parts, so "scenes/../x.json" is refused but "a..b.json" is not.
  for (const auto& part : file) climbs |= part == "..";
  if (file.empty() || file.is_absolute() || climbs)
    a.Fail(0, "name the file from the content folder, e.g. \"scenes/privacy_demo.json\"");
  // The path goes on with forward slashes on every platform, and the stem serves as the second
  // argument: "privacy_demo" for "scenes/privacy_demo.json".
  LoadAndStart(ctx, [&](SceneManager& scenes) { scenes.LoadFileNow(file.generic_string(), file.stem().string()); });
}

}  // namespace

std::vector<ScenarioCommand> SceneCommands() {
  std::vector<ScenarioCommand> c;
  c.push_back(ScenarioCommand::Make("scene load", "INDEX|\"NAME\"", [](ScenarioContext& ctx, const ScenarioArgs& a) {
    Load(ctx, a, LoadMode::Single);
  }));
  c.push_back(ScenarioCommand::Make("scene add", "INDEX|\"NAME\"", [](ScenarioContext& ctx, const ScenarioArgs& a) {
    Load(ctx, a, LoadMode::Additive);
  }));
  c.push_back(ScenarioCommand::Make("scene file", "\"PATH\"", LoadFile));
  c.push_back(ScenarioCommand::Make("scene expect", "INDEX", [](ScenarioContext& ctx, const ScenarioArgs& a) {
    long long wanted = a.Integer(0);
    Scene& active = ctx.engine().scenes().GetActiveScene();
    // The wanted index is not checked against the build list, so one outside it is a failed
    // expectation and not a script error, unlike in the loading commands.
    ctx.Expect(active.buildIndex() == wanted,
               "the active scene is " + std::to_string(active.buildIndex()) + " (\"" + active.name() + "\")");
  }));
  return c;
}

}  // namespace engine
