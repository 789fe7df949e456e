/*
 * Checks the shipped models from two sides: every entry in the models folder must read and hold
 * the joints, nodes and clips listed here for its kind, and every model that a template or scene
 * names must read too. The names come from a recursive walk over the parsed JSON, so a reference
 * counts however deep it is nested. Both tests get their models through the shared ModelLibrary,
 * which the fixture points at the content folder first and clears afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/model/ModelLibrary.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(COMMANDO_SOURCE_DIR) / "content";

// Every "model" a ModelRenderer names in a template or scene, with the file naming it.
std::set<std::pair<std::string, std::string>> NamedModels() {
  std::set<std::pair<std::string, std::string>> named;
  // A std::function and not a plain lambda, because the walk calls itself by name for nested
  // values.
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                           const std::string& file) {
    if (j.is_object()) {
      if (j.value("type", "") == "ModelRenderer" && j.contains("model")) named.insert({j["model"], file});
      // The type is not checked here, so any object whose "fields" holds a "model" counts. The set
      // keeps a model once per file, however often that file names it.
      if (j.contains("fields") && j["fields"].contains("model")) named.insert({j["fields"]["model"], file});
      for (const auto& [key, value] : j.items()) walk(value, file);
    } else if (j.is_array()) {
      for (const auto& value : j) walk(value, file);
    }
  };
  for (const char* folder : {"templates", "scenes"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent / folder)) {
      if (entry.path().extension() != ".json") continue;
      walk(nlohmann::json::parse(std::ifstream(entry.path())), entry.path().lexically_relative(kContent).string());
    }
  }
  return named;
}

class ModelFiles : public ::testing::Test {
 protected:
  void SetUp() override { engine::ModelLibrary::SetContentDir(kContent); }
  void TearDown() override { engine::ModelLibrary::Clear(); }
};

// What the content tool writes, the engine's reader takes: people with their joints and
// clips, weapons with their muzzle and clips.
TEST_F(ModelFiles, EveryModelReadsWithWhatTheGameLooksUp) {
  // People are told by file stem. A person left out of this set falls to the other branch below,
  // and his joints go unchecked.
  const std::set<std::string> people = {"soldier", "victim", "hands", "character_ranger", "character_scout",
                                        "character_heavy"};
  int read = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kContent / "models")) {
    const std::string stem = entry.path().stem().string();
    auto model = engine::ModelLibrary::Get("models/" + entry.path().filename().string());
    ASSERT_TRUE(model) << stem;
    ++read;
    EXPECT_FALSE(model->meshes.empty()) << stem;
    if (people.count(stem)) {
      ASSERT_EQ(model->skins.size(), 1u) << stem;
      for (const char* joint : {"Hips", "Torso", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"})
        EXPECT_GE(model->FindNode(joint), 0) << stem << " lacks " << joint;
      for (const char* clip : {"idle", "walk", "run", "aim", "fire", "reload", "hit", "death"})
        EXPECT_TRUE(model->FindClip(clip)) << stem << " lacks " << clip;
    } else if (model->FindClip("fire")) {
      // Outside the people, having a "fire" clip is what makes a model a weapon; one without it
      // needs only to read and have a mesh.
      EXPECT_GE(model->FindNode("Muzzle"), 0) << stem;
      EXPECT_TRUE(model->FindClip("reload")) << stem;
    }
  }
  // Without a minimum, a folder with most of its models gone would still pass the loop above.
  EXPECT_GE(read, 29);
}

TEST_F(ModelFiles, EveryModelTheContentNamesExists) {
  auto named = NamedModels();
  EXPECT_FALSE(named.empty());
  for (const auto& [model, file] : named) EXPECT_TRUE(engine::ModelLibrary::Get(model)) << model << " in " << file;
}

}  // namespace
