#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/backend/GameFrames.h"

namespace {

namespace fs = std::filesystem;
using namespace commando_test;

const fs::path kContent = fs::path(COMMANDO_SOURCE_DIR) / "content";

// Runs the game under a virtual display with the software renderer, writes a frame of
// 1280 by 720 and reads it back.
class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (OnPath("xvfb-run")) {
      display_ = "xvfb-run -a -s '-screen 0 1920x1080x24' ";
    } else if (!std::getenv("DISPLAY")) {
      GTEST_SKIP() << "neither a display nor xvfb-run";
    }
    dir_ = fs::temp_directory_path() / ("commando-shot-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  Png Shoot(const fs::path& content, const std::string& scene, int frames) {
    fs::path png = dir_ / "shot.png";
    // Under the sanitizers the child's leak check is off: the GL driver and the session
    // bus library keep allocations past exit, in libraries unloaded by then.
    std::string command = display_ + "env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                          Quoted(COMMANDO_EXE) +
                          " --content " + Quoted(content) + " --data-dir " + Quoted(dir_ / "data") +
                          " --scene " + scene + " --windowed 1280x720 --screenshot " + Quoted(png) +
                          " --frames " + std::to_string(frames) + " > " + Quoted(dir_ / "log.txt") + " 2>&1";
    int status = std::system(command.c_str());
    std::ifstream log(dir_ / "log.txt");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << command << "\n" << text;
    return Png(png);
  }

  std::string display_;
  fs::path dir_;
};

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
