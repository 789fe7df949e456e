#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "TestModels.h"
#include "tests/platform/backend/GameFrames.h"

namespace {

namespace fs = std::filesystem;
using namespace commando_test;

// Where a point of a layout made for 1280 by 720 (blending width and height evenly)
// lands on a window: its pixel, rows from the top.
struct Layout {
  explicit Layout(int width, int height)
      : scale(std::exp2((std::log2(width / 1280.0) + std::log2(height / 720.0)) / 2)), width(width), height(height) {}
  // A point of a box of w by h units centred on the window, from the box's top left.
  std::pair<int, int> InCentredBox(double w, double h, double x, double y) const {
    return {static_cast<int>(std::lround((width - w * scale) / 2 + x * scale)),
            static_cast<int>(std::lround((height - h * scale) / 2 + y * scale))};
  }
  // A point `up` units above the bottom edge's middle, `right` units right of it.
  std::pair<int, int> FromBottomMiddle(double right, double up) const {
    return {static_cast<int>(std::lround(width / 2.0 + right * scale)),
            static_cast<int>(std::lround(height - up * scale))};
  }
  double scale;
  int width, height;
};

class WindowSizes : public Screenshot, public ::testing::WithParamInterface<std::pair<int, int>> {};

// The settings menu open on a bare scene: its Back button, a full volume slider and
// the left end of the sensitivity slider where the layout puts them, and its text.
TEST_P(WindowSizes, TheSettingsMenuIsLaidOutAndReadable) {
  auto [width, height] = GetParam();
  fs::path content = ContentWith(dir_, "Menu", R"({"objects": [
    {"template": "templates/settings_menu.json", "name": "SettingsMenu",
     "overrides": [{"path": "", "type": "SettingsMenu", "fields": {"openAtStart": true}}]}]})");
  Png png = Shoot(content, "Menu", 3, std::to_string(width) + "x" + std::to_string(height));
  ASSERT_TRUE(png.loaded());
  ASSERT_EQ(png.width, width);
  Layout layout(width, height);
  const Rgb orange{230, 140, 31}, track{41, 43, 51};
  auto box = [&](double x, double y) { return layout.InCentredBox(1080, 600, x, y); };
  for (auto [x, y] : {box(870, 574), box(1070, 574), box(970, 560), box(970, 588)}) {
    EXPECT_TRUE(Near(png, x, y, orange, 30)) << "the Back button at " << x << ", " << y;
  }
  auto [outsideX, outsideY] = box(850, 574);
  EXPECT_FALSE(Near(png, outsideX, outsideY, orange, 60)) << "left of the Back button";
  auto [masterX, masterY] = box(415, -(-78 - 38 * 3));
  EXPECT_TRUE(Near(png, masterX, masterY, orange, 30)) << "the master volume's full fill";
  auto [sensitivityX, sensitivityY] = box(245, 78);
  EXPECT_TRUE(Near(png, sensitivityX, sensitivityY, orange, 30)) << "the sensitivity fill's start";
  auto [trackX, trackY] = box(410, 78);
  EXPECT_TRUE(Near(png, trackX, trackY, track, 20)) << "the sensitivity track beyond its fill";
  // The title is light text across the box's top.
  int light = 0;
  auto [titleLeft, titleY] = box(440, 26);
  auto [titleRight, ignored] = box(640, 26);
  for (int x = titleLeft; x < titleRight; ++x) light += png.At(x, titleY).r > 180;
  EXPECT_GT(light, 10) << "the title";
}

// The mission as it opens, its objective panel over the HUD: the OK button anchored
// to the bottom middle, the pause button to the top left, at any window shape.
TEST_P(WindowSizes, TheMissionHudStaysAnchored) {
  auto [width, height] = GetParam();
  // The first level's opening has been seen, so the mission itself starts.
  fs::create_directories(dir_ / "data");
  std::ofstream(dir_ / "seen.scn") << "pref set CutshotScene 1\n";
  std::string seen = "env ASAN_OPTIONS=detect_leaks=0 " + Quoted(COMMANDO_SIM_EXE) + " --content " + Quoted(kContent) +
                     " --data-dir " + Quoted(dir_ / "data") + " run " + Quoted(dir_ / "seen.scn") + " > /dev/null";
  ASSERT_EQ(std::system(seen.c_str()), 0) << seen;
  Png png = Shoot(kContent, "GamePlay", 20, std::to_string(width) + "x" + std::to_string(height));
  ASSERT_TRUE(png.loaded());
  Layout layout(width, height);
  const Rgb orange{230, 140, 31};
  for (auto [x, y] : {layout.FromBottomMiddle(-100, 80), layout.FromBottomMiddle(100, 80),
                      layout.FromBottomMiddle(0, 60)}) {
    EXPECT_TRUE(Near(png, x, y, orange, 30)) << "the objective's OK button at " << x << ", " << y;
  }
  auto [pauseX, pauseY] = std::pair{static_cast<int>(std::lround(50 * layout.scale)),
                                    static_cast<int>(std::lround(80 * layout.scale))};
  // Dimmed by the objective panel over it, the pause button still shows orange.
  Rgb pause = png.At(pauseX, pauseY);
  EXPECT_GT(pause.r, pause.b + 20) << "the pause button at " << pauseX << ", " << pauseY;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A bare scene with a Settings button that opens the shared settings menu.
constexpr const char* kMenuScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
   "children": [{"name": "SettingsButton", "components": [
     {"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "sizeDelta": [240, 60], "anchoredPosition": [0, 120]},
     {"type": "Image", "color": [0.9, 0.55, 0.12, 1]},
     {"type": "Button", "onClick": [{"target": "SettingsMenu", "operation": "SettingsMenu.Open"}]}]}]},
  {"template": "templates/settings_menu.json", "name": "SettingsMenu"}]})";

// The player in the window, by the X server's own input (XTest, through xdotool): opens
// the menu with the mouse, drags the sensitivity slider, binds Reload to T, goes back,
// quits; the next start shows the kept sensitivity on the slider.
TEST_F(Screenshot, TheMenuChangesSensitivityWithTheMouseAndTheNextStartKeepsIt) {
  if (!OnPath("xdotool") || display_.empty()) GTEST_SKIP() << "needs xdotool and xvfb-run";
  fs::path content = ContentWith(dir_ / "play", "Menu", kMenuScene);
  fs::path data = dir_ / "data";
  Layout at(1280, 720);
  auto box = [&](double x, double y) { return at.InCentredBox(1080, 600, x, y); };
  auto [settingsX, settingsY] = at.FromBottomMiddle(0, 120);
  auto [trackX, trackY] = box(240, 78);  // the sensitivity slider's left end
  auto [reloadX, reloadY] = box(560 + 120 + 69, 106 + 30 * 8);
  auto [backX, backY] = box(970, 574);
  int dragTo = trackX + 90;  // half of its 180 units: 0.02 + 0.5 * 0.48
  std::ofstream script(dir_ / "play.sh");
  script << "set -e\n"
         << "env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " << Quoted(COMMANDO_EXE)
         << " --content " << Quoted(content) << " --data-dir " << Quoted(data) << " --windowed 1280x720 > "
         << Quoted(dir_ / "play.log") << " 2>&1 &\n"
         << "game=$!\n"
         << "w=$(xdotool search --sync --name '^Commando$' | head -1)\n"
         << "sleep 2\n"
         << "xdotool mousemove --window $w " << settingsX << " " << settingsY << " click 1\n"
         << "sleep 1\n"
         << "xdotool mousemove --window $w " << trackX + 2 << " " << trackY << " mousedown 1\n"
         << "sleep 0.3\n"
         << "xdotool mousemove --window $w " << (trackX + dragTo) / 2 << " " << trackY << "\n"
         << "sleep 0.3\n"
         << "xdotool mousemove --window $w " << dragTo << " " << trackY << " mouseup 1\n"
         << "sleep 0.5\n"
         << "xdotool mousemove --window $w " << reloadX << " " << reloadY << " click 1\n"
         << "sleep 0.5\n"
         << "xdotool key t\n"
         << "sleep 0.5\n"
         << "xdotool mousemove --window $w " << backX << " " << backY << " click 1\n"
         << "sleep 1\n"
         << "kill -TERM $game\n"
         << "wait $game\n";
  script.close();
  std::string command = display_ + "sh " + Quoted(dir_ / "play.sh") + " > " + Quoted(dir_ / "xdotool.log") + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(dir_ / "xdotool.log") << ReadText(dir_ / "play.log");

  std::string saved = ReadText(data / "settings.toml");
  size_t found = saved.find("look_sensitivity = ");
  ASSERT_NE(found, std::string::npos) << saved << ReadText(dir_ / "play.log");
  double sensitivity = std::stod(saved.substr(found + 19));
  EXPECT_NEAR(sensitivity, 0.26, 0.01) << saved;
  EXPECT_NE(saved.find(R"(reload = [ "key:T", "pad:X" ])"), std::string::npos) << saved;

  // The next start, with the menu open at once: the slider's fill ends at the kept value.
  fs::path again = ContentWith(dir_ / "again", "Menu", R"({"objects": [
    {"template": "templates/settings_menu.json", "name": "SettingsMenu",
     "overrides": [{"path": "", "type": "SettingsMenu", "fields": {"openAtStart": true}}]}]})");
  Png png = Shoot(again, "Menu", 3);  // on the same data folder
  ASSERT_TRUE(png.loaded());
  int fillEnd = trackX + static_cast<int>(std::lround(180 * (sensitivity - 0.02) / 0.48));
  EXPECT_TRUE(Near(png, fillEnd - 4, trackY, {230, 140, 31}, 30)) << "the fill reaches the kept value";
  EXPECT_TRUE(Near(png, fillEnd + 6, trackY, {41, 43, 51}, 20)) << "and stops there";
}

INSTANTIATE_TEST_SUITE_P(WideAndUsual, WindowSizes, ::testing::Values(std::pair{1280, 720}, std::pair{2560, 1080}));

// A canvas floating 10 m ahead, 2 by 1 m: drawn where its place projects, as large as
// the distance makes it (the view is 11.5 m high there, 720 pixels: some 125 by 62).
TEST_F(Screenshot, AWorldSpaceCanvasFloatsAtItsPlaceSizedByDistance) {
  fs::path content = ContentWith(dir_, "Floating", R"({"objects": [
    {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "clearColor": [0, 0, 0, 1]}]},
    {"name": "Bar", "position": [0, 0, 10], "components": [
      {"type": "Canvas", "worldSpace": true, "worldUnitsPerUnit": 0.01, "referenceResolution": [200, 100],
       "followsUiScale": false}],
     "children": [{"name": "Fill", "components": [
       {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Image", "color": [1, 0, 0, 1], "raycastTarget": false}]}]}]})");
  Png png = Shoot(content, "Floating", 5);
  ASSERT_TRUE(png.loaded());
  const Rgb red{255, 0, 0};
  for (auto [x, y] : {std::pair{640, 360}, {585, 360}, {695, 360}, {640, 335}, {640, 385}}) {
    EXPECT_TRUE(Near(png, x, y, red, 30)) << "on the bar at " << x << ", " << y;
  }
  for (auto [x, y] : {std::pair{540, 360}, {740, 360}, {640, 300}, {640, 420}}) {
    EXPECT_FALSE(Near(png, x, y, red, 60)) << "beside the bar at " << x << ", " << y;
  }
}

TEST_F(Screenshot, TheShowcaseShowsItsSceneAndTheButtonWhereTheLayoutPutsIt) {
  Png png = Shoot(kContent, "Showcase", 20);
  ASSERT_TRUE(png.loaded());
  ASSERT_EQ(png.width, 1280);
  ASSERT_EQ(png.height, 720);

  std::set<int> colours;
  for (int y = 0; y < png.height; y += 7) {
    for (int x = 0; x < png.width; x += 7) {
      Rgb c = png.At(x, y);
      colours.insert(c.r << 16 | c.g << 8 | c.b);
    }
  }
  EXPECT_GT(colours.size(), 200u) << "a blank or flat frame";
  EXPECT_TRUE(Near(png, 20, 120, {107, 158, 219})) << "the camera's clear colour above the horizon";

  // The button: 240 by 64 canvas units, 40 from the bottom-left corner, at one pixel per
  // unit on a 1280 by 720 window; rows count from the top, so it spans rows 616 to 680.
  const Rgb orange{255, 140, 26};
  for (auto [x, y] : {std::pair{46, 622}, {274, 622}, {46, 674}, {274, 674}, {160, 620}}) {
    EXPECT_TRUE(Near(png, x, y, orange));
  }
  for (auto [x, y] : {std::pair{34, 648}, {286, 648}, {160, 610}, {160, 686}}) {
    EXPECT_FALSE(Near(png, x, y, orange, 40)) << "outside the button at " << x << ", " << y;
  }
  // The caption is dark text across the button's middle.
  int dark = 0;
  for (int x = 60; x < 260; ++x) dark += png.At(x, 648).r < 120;
  EXPECT_GT(dark, 10);
  // The slider's fill: 60 % of 300 units from x 40, rows 568 to 590.
  EXPECT_TRUE(Near(png, 120, 579, {77, 217, 102}));
  EXPECT_FALSE(Near(png, 300, 579, {77, 217, 102}, 40));
}

// Light pixels (text) along a row between two columns: a label is drawn there.
int LightPixels(const Png& png, int y, int x0, int x1) {
  int light = 0;
  for (int x = x0; x < x1; ++x) light += png.At(x, y).r > 180 && png.At(x, y).g > 180;
  return light;
}

// A skinned column bent by its clip: halfway through, its top half leans 45 degrees to
// the left, so the place the upright top takes shows the sky and the leaning one the
// model; at rest, the other way round. The lower half, on the unmoved joint, stays.
TEST_F(Screenshot, ASkinnedModelDrawsInThePoseOfItsClip) {
  struct Case {
    const char* clip;
    bool bent;
  };
  for (Case c : {Case{"bend", true}, Case{"", false}}) {
    fs::path content = ContentWith(dir_ / c.clip, "Column", std::string(R"({"objects": [
      {"name": "Camera", "position": [0, 1, -4], "components": [
        {"type": "Camera", "fieldOfView": 60, "clearColor": [0.1, 0.1, 0.25, 1]}]},
      {"name": "Sun", "rotation": [30, 20, 0], "components": [{"type": "Light", "intensity": 1}]},
      {"name": "Column", "components": [
        {"type": "ModelRenderer", "model": "testmodels/column.glb", "loop": false, "clip": ")") + c.clip + R"("}]}]})");
    modeltest::SkinnedColumn(0.2f).Write(content / "testmodels" / "column.glb");
    // Frame 31 is half a second in.
    Png png = Shoot(content, "Column", 31);
    ASSERT_TRUE(png.loaded());
    auto red = [&](int x, int y) {
      Rgb p = png.At(x, y);
      return p.r > p.g + 40 && p.r > p.b + 40;
    };
    EXPECT_TRUE(red(640, 438)) << c.clip << ": the lower half";
    EXPECT_EQ(red(640, 243), !c.bent) << c.clip << ": the upright top";
    EXPECT_EQ(red(585, 305), c.bent) << c.clip << ": the leaning top";
  }
}

// The front-end screens on a fresh save, at 1280 by 720: one canvas unit a pixel, rows
// from the top. A probe sits on a landmark the layout puts there.
TEST_F(Screenshot, TheFrontEndScreensShowTheirLandmarksWhereTheLayoutPutsThem) {
  const Rgb orange{230, 140, 31}, green{51, 153, 64}, khaki{84, 92, 56}, padlock{217, 179, 51};

  Png splash = Shoot(kContent, "0", 20);
  ASSERT_TRUE(splash.loaded());
  EXPECT_TRUE(Near(splash, 640, 430, orange)) << "the stripe under the title";
  EXPECT_GT(LightPixels(splash, 320, 300, 980), 40) << "the title across the middle";

  Png menu = Shoot(kContent, "1", 20);
  ASSERT_TRUE(menu.loaded());
  EXPECT_TRUE(Near(menu, 880, 445, green)) << "the privacy policy's Accept, first start";
  EXPECT_GT(LightPixels(menu, 238, 540, 740), 20) << "the policy's heading";

  Png modes = Shoot(kContent, "2", 20);
  ASSERT_TRUE(modes.loaded());
  EXPECT_TRUE(Near(modes, 240, 300, khaki)) << "the Day mode, open";
  EXPECT_TRUE(Near(modes, 640, 280, padlock)) << "the Airstrike lock";
  EXPECT_TRUE(Near(modes, 640, 220, {13, 13, 15})) << "the lock's dark cover";
  EXPECT_GT(LightPixels(modes, 56, 500, 780), 30) << "the title";

  Png levels = Shoot(kContent, "3", 20);
  ASSERT_TRUE(levels.loaded());
  EXPECT_TRUE(Near(levels, 237, 175, padlock)) << "level 2's lock";
  EXPECT_TRUE(Near(levels, 1120, 690, orange)) << "Select";
  EXPECT_GT(LightPixels(levels, 270, 760, 1220), 30) << "the briefing";

  Png garage = Shoot(kContent, "4", 20);
  ASSERT_TRUE(garage.loaded());
  EXPECT_TRUE(Near(garage, 700, 625, orange)) << "Select, under the turntable";
  EXPECT_GT(LightPixels(garage, 680, 530, 590), 2) << "the Desert skin's price";
  EXPECT_GT(LightPixels(garage, 38, 920, 945), 3) << "the cash figure";
}

// The character-select flow on a fresh save: its base scene opens its menu, and each of
// its screens and its activity level shows its landmarks.
TEST_F(Screenshot, TheCharacterSelectFlowShowsItsScreensAndItsLevel) {
  const Rgb gold{242, 191, 51}, green{51, 153, 64}, teal{26, 140, 153};

  Png menu = Shoot(kContent, "SecondFlow", 20);
  ASSERT_TRUE(menu.loaded());
  EXPECT_TRUE(Near(menu, 520, 300, gold)) << "Play, with the loading panel closed";
  EXPECT_TRUE(Near(menu, 640, 490, green)) << "the coins button";
  EXPECT_GT(LightPixels(menu, 48, 1100, 1160), 3) << "the flow's cash";

  Png characters = Shoot(kContent, "Character_Selector", 20);
  ASSERT_TRUE(characters.loaded());
  EXPECT_TRUE(Near(characters, 700, 320, {76, 139, 59}, 24)) << "the first soldier's sleeve, lit";
  EXPECT_TRUE(Near(characters, 640, 300, {54, 73, 37}, 24)) << "his vest";
  EXPECT_TRUE(Near(characters, 540, 590, green)) << "Play, for the owned first soldier";

  Png modes = Shoot(kContent, "Flow_ModeSelection", 20);
  ASSERT_TRUE(modes.loaded());
  EXPECT_TRUE(Near(modes, 300, 320, gold)) << "Career";
  EXPECT_TRUE(Near(modes, 760, 250, teal)) << "Free Mode";

  Png levels = Shoot(kContent, "Flow_LevelSelection", 20);
  ASSERT_TRUE(levels.loaded());
  EXPECT_TRUE(Near(levels, 200, 280, gold)) << "level 1";

  Png level = Shoot(kContent, "StoryMode", 20);
  ASSERT_TRUE(level.loaded());
  EXPECT_TRUE(Near(level, 170, 90, {204, 38, 31})) << "the full health bar";
  EXPECT_GT(LightPixels(level, 40, 590, 690), 10) << "the countdown";
}

// The activity level dresses the player as the soldier chosen on the selection screen:
// each one's sleeve and glove, seen in first person by the gun, in its own colours.
TEST_F(Screenshot, TheActivityLevelShowsTheChosenSoldiersArms) {
  struct Soldier {
    const char* name;
    Rgb sleeve, glove;
  };
  // Under the field's daylight.
  const Soldier soldiers[] = {{"Ranger", {115, 199, 92}, {55, 55, 46}},
                              {"Scout", {231, 221, 138}, {235, 161, 46}},
                              {"Heavy", {161, 161, 184}, {28, 28, 34}}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(soldiers[i].name);
    std::ofstream(dir_ / "choose.scn") << "pref set CurrentCharacter " << i << "\n";
    std::string choose = Quoted(COMMANDO_SIM_EXE) + " --data-dir " + Quoted(dir_ / "data") + " run " +
                         Quoted(dir_ / "choose.scn") + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(choose.c_str()), 0) << choose;
    Png level = Shoot(kContent, "StoryMode", 20);
    ASSERT_TRUE(level.loaded());
    EXPECT_TRUE(Near(level, 680, 690, soldiers[i].sleeve, 20)) << "the left sleeve";
    EXPECT_TRUE(Near(level, 755, 600, soldiers[i].glove, 20)) << "the left glove, on the gun";
  }
}

// A rewarded video in the garage: the free-coins button, once the simulated network has
// filled its video, covers the screen with the video, its countdown and its close button.
TEST_F(Screenshot, ARewardedVideoCoversTheScreenWithItsCountdownAndCloseButton) {
  const Rgb cover{10, 13, 20}, picture{41, 82, 56}, closeRed{140, 31, 26};
  Png shot = Shoot(kContent, "4", 120, "1280x720", "60 click 1150 98\n");
  ASSERT_TRUE(shot.loaded());
  EXPECT_TRUE(Near(shot, 100, 600, cover)) << "the dark cover over the garage";
  EXPECT_TRUE(Near(shot, 300, 500, picture)) << "the video's picture";
  EXPECT_TRUE(Near(shot, 1110, 30, closeRed)) << "the close button, top right";
  EXPECT_GT(LightPixels(shot, 428, 540, 740), 20) << "the countdown under the title";
}

// A camera whose far plane is 5 with a cube 3 ahead and another 8 ahead, and no player:
// nobody is in play, so no crosshair is drawn.
TEST_F(Screenshot, TheFarPlaneCutsTheViewAndNoPlayerMeansNoCrosshair) {
  fs::path content = dir_ / "content";
  fs::create_directories(content / "scenes");
  fs::copy_file(kContent / "settings.toml", content / "settings.toml");
  std::ofstream(content / "build.json") << R"({"scenes": [{"name": "Near", "path": "scenes/near.json"},
                                                           {"name": "Far", "path": "scenes/far.json"}]})";
  for (auto [name, far] : {std::pair{"near", 5}, {"far", 100}}) {
    std::ofstream(content / "scenes" / (std::string(name) + ".json")) << R"({"objects": [
      {"name": "Eye", "tag": "MainCamera", "components": [
        {"type": "Camera", "fieldOfView": 60, "farClipPlane": )" << far << R"(, "clearColor": [0, 0, 0, 1]}]},
      {"name": "Close", "position": [-1.5, 0, 3], "components": [{"type": "MeshRenderer", "color": [1, 0, 0, 1]}]},
      {"name": "Beyond", "position": [1.5, 0, 8], "components": [{"type": "MeshRenderer", "color": [0, 1, 0, 1]}]}
    ]})";
  }
  Png cut = Shoot(content, "Near", 2);
  ASSERT_TRUE(cut.loaded());
  EXPECT_GT(cut.At(328, 360).r, 60) << "the close cube is drawn";
  EXPECT_TRUE(Near(cut, 757, 360, {0, 0, 0}, 4)) << "the cube beyond the far plane is cut away";
  EXPECT_TRUE(Near(cut, 650, 360, {0, 0, 0}, 4)) << "no crosshair's right arm";

  Png whole = Shoot(content, "Far", 2);
  ASSERT_TRUE(whole.loaded());
  EXPECT_GT(whole.At(757, 360).g, 60) << "with a far plane of 100 the second cube shows";
}

// A wall with a textured material shows its picture laid on by world position; one
// with only a colour stays flat. Fails when materials lose their textures.
TEST_F(Screenshot, TexturedMaterialsShowTheirPicture) {
  fs::path content = ContentWith(dir_, "Walls", R"({"objects": [
    {"name": "Eye", "tag": "MainCamera", "components": [
      {"type": "Camera", "fieldOfView": 60, "clearColor": [0, 0, 0, 1]}]},
    {"name": "Sun", "rotation": [20, 10, 0], "components": [{"type": "Light"}]},
    {"name": "Brick", "position": [-2, 0, 6], "scale": [3, 3, 1],
     "components": [{"type": "MeshRenderer", "material": "Brick"}]},
    {"name": "Plain", "position": [2, 0, 6], "scale": [3, 3, 1],
     "components": [{"type": "MeshRenderer", "color": [0.6, 0.35, 0.25, 1]}]}]})");
  Png png = Shoot(content, "Walls", 2);
  ASSERT_TRUE(png.loaded());
  EXPECT_GT(Spread(png, 414, 360, 40), 8) << "the brick wall's texture";
  EXPECT_LT(Spread(png, 866, 330, 20), 3) << "the plain wall is flat";
  EXPECT_GT(png.At(414, 360).r, png.At(414, 360).b) << "brick is warm";
}

}  // namespace

namespace {

TEST(NoDisplay, TheGameSaysSoAndPointsToTheSimulator) {
  fs::path dir = fs::temp_directory_path() / ("commando-nodisplay-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path log = dir / "log.txt";
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
                        "ASAN_OPTIONS=detect_leaks=0 " +
                        Quoted(COMMANDO_EXE) + " --content " + Quoted(kContent) + " --data-dir " +
                        Quoted(dir / "data") + " > " + Quoted(log) + " 2>&1";
  int status = std::system(command.c_str());
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove_all(dir);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3) << text;
  EXPECT_NE(text.find("cannot open a window"), std::string::npos) << text;
  EXPECT_NE(text.find("commando-sim"), std::string::npos) << text;
}

}  // namespace
