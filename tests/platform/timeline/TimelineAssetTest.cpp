/*
 * Covers how timelines are read from JSON, both as files through TimelineLibrary and as values of
 * a scene component's field. The file tests write into a temporary folder that the fixture
 * installs in the library, then ask for an asset by its name without the extension. Field tests go
 * through the reflected read and write functions of TimelinePlayer, which turn a string into a
 * library lookup, an object into an inline asset and null into no asset.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/FieldError.h"
#include "platform/core/TypeRegistry.h"
#include "platform/timeline/TimelineAssetCodec.h"
#include "platform/timeline/TimelineError.h"
#include "platform/timeline/TimelineLibrary.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/timeline/RegisterTimelineTypes.h"
#include "tests/platform/prefs/TempFolder.h"

using namespace engine;
using ::testing::HasSubstr;

namespace {

class NoRefs : public ReferenceResolver {
 public:
  // The values read here hold no scene references, so the resolver exists only to satisfy the read
  // signature.
  SceneObject* Resolve(std::string_view) override { return nullptr; }
};

class TimelineFiles : public ::testing::Test {
 protected:
  void SetUp() override { TimelineLibrary::SetFolder(folder.Path()); }
  // The folder is static state of the library and would otherwise stay set after this test's
  // folder object is gone.
  void TearDown() override { TimelineLibrary::SetFolder(std::nullopt); }
  // The temporary stream is destroyed at the end of the statement, so the text is flushed before
  // the library reads the file.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder.Path() / (name + ".json")) << text; }
  TempFolder folder;
};

TEST_F(TimelineFiles, AssetsLoadOnceByNameWithSignalsInTimeOrder) {
  // The signals are listed as 2.5 then 0, so finding the one at 0 first below shows that loading
  // sorts them.
  Write("Intro", R"({"duration": 3, "wrapMode": "Loop", "signals": [
      {"time": 2.5, "operation": "GamePlay.Checkifwin"},
      {"time": 0, "target": "Managers/Cutscenes", "operation": "TimelineManager.isTimeLine", "argument": true}]})");
  auto intro = TimelineLibrary::Get("Intro");
  EXPECT_EQ(intro->name, "Intro");
  EXPECT_DOUBLE_EQ(intro->duration, 3);
  EXPECT_EQ(intro->wrapMode, TimelineWrapMode::Loop);
  ASSERT_EQ(intro->signals.size(), 2u);
  EXPECT_EQ(intro->signals[0].target, "Managers/Cutscenes");
  EXPECT_EQ(intro->signals[0].argument.get(), true);
  EXPECT_EQ(intro->signals[1].operation, "GamePlay.Checkifwin");
  // Comparing the shared pointers shows that the second Get returns the same object and not an
  // equal copy.
  EXPECT_EQ(TimelineLibrary::Get("Intro"), intro);
}

TEST_F(TimelineFiles, BrokenFilesAndUnsafeNamesAreRefusedWithWhereAndWhy) {
  struct Case {
    const char* name;
    const char* text;
    const char* message;
  } cases[] = {
      {"NoDuration", R"({"signals": []})", "NoDuration.json: \"duration\" is missing"},
      {"Late", R"({"duration": 1, "signals": [{"time": 2, "operation": "X"}]})", "signal 0: time 2 is past the duration"},
      {"Typo", R"({"duration": 1, "signal": []})", "unknown key \"signal\""},
      {"NoOp", R"({"duration": 1, "signals": [{"time": 0}]})", "signal 0: \"operation\" must name an operation"},
      {"Wrap", R"({"duration": 1, "wrapMode": "Forever"})", "\"wrapMode\" must be"},
      {"Text", "not json", "Text.json: not valid JSON"},
      {"Huge", R"({"duration": 4e999})", "Huge.json: not valid JSON ([json.exception.out_of_range.406] number overflow"},
      {"Missing", nullptr, "Missing.json: cannot be read"},
      {"../Outside", nullptr, "may hold only letters"},
      {".hidden", nullptr, "may not start with '.'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null text writes no file: "Missing" then fails on reading, while the last two names are
    // refused for their characters or leading dot.
    if (c.text) Write(c.name, c.text);
    try {
      TimelineLibrary::Get(c.name);
      // ADD_FAILURE does not leave the loop, so one file that loads by mistake does not hide the
      // results of the others.
      ADD_FAILURE() << "loaded";
    } catch (const TimelineError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
}

TEST_F(TimelineFiles, SceneFieldsNameATimelineOrHoldOneInline) {
  Write("Ending", R"({"duration": 4})");
  Engine engine;
  RegisterTimelineTypes();
  auto* player = engine.CreateObject("Director").AddComponent<TimelinePlayer>();
  const FieldInfo* field = TimelinePlayer::StaticType().FindField("playableAsset");
  ASSERT_NE(field, nullptr);
  NoRefs refs;
  field->read(player, "Ending", refs);
  EXPECT_DOUBLE_EQ(player->duration(), 4);
  // An asset read by name is written back as that name and not as its contents, which keeps the
  // scene pointing at the file.
  EXPECT_EQ(field->write(player), "Ending");

  field->read(player, nlohmann::json{{"duration", 1.5}, {"wrapMode", "None"}, {"signals", nlohmann::json::array()}}, refs);
  EXPECT_DOUBLE_EQ(player->duration(), 1.5);
  // Assigning the field also applies the asset's own wrap mode to the player.
  EXPECT_EQ(player->extrapolationMode, TimelineWrapMode::None);
  EXPECT_EQ(field->write(player)["wrapMode"], "None");

  // "Absent" has no file and 7 is neither name, object nor null; both must surface as FieldError.
  EXPECT_THROW(field->read(player, "Absent", refs), FieldError);
  EXPECT_THROW(field->read(player, 7, refs), FieldError);
  field->read(player, nullptr, refs);
  EXPECT_EQ(player->playableAsset(), nullptr);

  // A list of timelines keeps empty entries as empty.
  std::vector<std::shared_ptr<TimelineAsset>> list;
  // The null keeps its slot, so the list has two entries and later ones would not shift position.
  FieldCodec<std::vector<std::shared_ptr<TimelineAsset>>>::Read(nlohmann::json::array({"Ending", nullptr}), list, refs);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[0]);
  EXPECT_FALSE(list[1]);
}

}  // namespace
