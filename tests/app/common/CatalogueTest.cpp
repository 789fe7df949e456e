#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/common/ClipCatalogue.h"
#include "app/common/MaterialCatalogue.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/SceneLoader.h"
#include "platform/render/Material.h"
#include "tests/platform/prefs/TempFolder.h"

namespace {

class Catalogues : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::filesystem::path p = folder.Path() / name;
    std::ofstream(p) << text;
    return p;
  }
  std::string Failure(const std::function<void()>& load) {
    try {
      load();
    } catch (const engine::SceneLoadError& e) {
      return e.what();
    }
    return "loaded";
  }
  TempFolder folder;
};

TEST_F(Catalogues, EntriesAreAddedByName) {
  MaterialCatalogue::Load(Write("materials.json", R"({"materials": [{"name": "SkyTest", "color": "#FF0000"}]})"));
  ClipCatalogue::Load(Write("clips.json", R"({"clips": [{"name": "testBeep", "length": 0.5}]})"));
  ASSERT_NE(engine::Material::Library().Find("SkyTest"), nullptr);
  EXPECT_EQ(engine::Material::Library().Find("SkyTest")->color, (engine::Color{1, 0, 0, 1}));
  ASSERT_NE(engine::AudioClips::Find("testBeep"), nullptr);
  // A missing file adds nothing and is no error.
  EXPECT_NO_THROW(MaterialCatalogue::Load(folder.Path() / "none.json"));
}

TEST_F(Catalogues, BrokenEntriesNameTheFileAndTheEntry) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (Case c : {Case{R"({"materials": {}})", "materials.json: expected {\"materials\": [...]}"},
                 Case{R"({"materials": [{"color": "#FFFFFF"}]})", "materials.json: materials[0]: name: expected a text"},
                 Case{R"({"materials": [{"name": "A", "colour": "#FFFFFF"}]})", "materials.json: materials[0]: unknown key"},
                 Case{R"({"materials": [{"name": "A", "color": "red"}]})", "materials.json: materials[0]: color: expected a colour"}}) {
    std::filesystem::path p = Write("materials.json", c.text);
    EXPECT_THAT(Failure([&] { MaterialCatalogue::Load(p); }), ::testing::StartsWith(c.message)) << c.text;
  }
  std::filesystem::path clips = Write("clips.json", R"({"clips": [{"name": "x", "length": 0}]})");
  EXPECT_THAT(Failure([&] { ClipCatalogue::Load(clips); }),
              ::testing::StartsWith("clips.json: clips[0]: length: expected a number of seconds above 0"));
}

}  // namespace
