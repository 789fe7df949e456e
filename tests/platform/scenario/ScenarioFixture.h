/*
 * Runs scenario scripts against small scenes built in code and hands back what each run returned
 * and printed. Setup() pairs the build list with CodeLoader, which uses an entry's path as the key
 * of a builder function. Run() compiles the script text, runs it with that setup and packs the
 * result and both streams into an Outcome. SetUp() must have filled the loader before a script
 * loads a scene.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "RegisterScenarioTestTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneFileReader.h"
#include "platform/scenario/ScenarioRunner.h"
#include "tests/platform/prefs/TempFolder.h"

namespace scenariotest {

// Builds scenes from code instead of files.
class CodeLoader : public engine::SceneFileReader {
 public:
  using Builder = std::function<void(engine::Scene&, engine::Engine&)>;
  std::map<std::string, Builder> scenes;

  void Build(const std::string& path, engine::Scene& scene, engine::Engine& engine) override {
    // at() throws std::out_of_range for a path without a builder, where operator[] would quietly
    // add an empty one.
    scenes.at(path)(scene, engine);
  }
};

struct Outcome {
  engine::ScenarioResult result;
  std::string out;
  std::string err;
  int code() const { return result.ExitCode(); }
};

// Scenes of the build list: 0 "Room" (two gauges, a canvas with a label and a hidden
// panel), 1 "Broken" (fails to load), 2 "Hall" (one gauge).
class ScenarioFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterScenarioTestTypes(); }

  void SetUp() override {
    // These values live outside the fixture, so they are written afresh for each test and nothing
    // carries over from an earlier one.
    GameConstantsLocal::LevelNo = 1;
    GameConstantsLocal::slowMotion = 0.25f;
    GameConstantsLocal::SelectedMood = Mood::Angry;
    loader.scenes["room"] = [](engine::Scene& s, engine::Engine& e) {
      auto& meter = e.CreateObjectIn(s, "Meter", nullptr);
      auto& spare = e.CreateObjectIn(s, "Spare", nullptr);
      auto& canvas = e.CreateObjectIn(s, "Canvas", nullptr);
      auto& label = e.CreateObjectIn(s, "Label", &canvas);
      auto& hidden = e.CreateObjectIn(s, "Hidden", &canvas);
      hidden.SetActive(false);
      label.AddComponent<Text>()->text = "Ready\nset";
      // Both gauges exist before any field is set, because first refers to second.
      auto* first = meter.AddComponent<Gauge>();
      auto* second = spare.AddComponent<Gauge>();
      first->label = "first";
      first->panel = &label;
      first->next = second;
      // The null entry gives the list an item that refers to nothing.
      first->others = {second, nullptr};
      second->label = "spare";
      second->hits = 7;
      second->panel = &hidden;
    };
    loader.scenes["broken"] = [](engine::Scene&, engine::Engine&) {
      throw engine::SceneLoadError("scenes/broken.json: Meter: Gauge.hits: expected an integer");
    };
    loader.scenes["hall"] = [](engine::Scene& s, engine::Engine& e) {
      e.CreateObjectIn(s, "Keeper", nullptr).AddComponent<Gauge>()->label = "hall";
    };
  }

  engine::ScenarioSetup Setup() const {
    engine::ScenarioSetup setup;
    setup.dataDir = data.Path();
    setup.buildList = {{"Room", "room"}, {"Broken", "broken"}, {"Hall", "hall"}};
    // Setup() is const while the setup takes a non-const loader. The pointer leads into this
    // fixture, which must therefore outlive the run.
    setup.loader = const_cast<CodeLoader*>(&loader);
    return setup;
  }

  Outcome Run(std::string_view script) {
    std::ostringstream out, err;
    engine::ScenarioScript compiled = engine::ScenarioRunner::Compile(script, "t.scn");
    engine::ScenarioResult result = engine::ScenarioRunner::Run(compiled, Setup(), out, err);
    return {result, out.str(), err.str()};
  }

  TempFolder data;
  CodeLoader loader;
};

}  // namespace scenariotest
