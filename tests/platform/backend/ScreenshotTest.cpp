#include <gtest/gtest.h>

#include <stb_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(COMMANDO_SOURCE_DIR) / "content";

bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (fs::exists(fs::path(dirs.substr(start, end - start)) / program)) return true;
    start = end + 1;
  }
  return false;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

struct Rgb {
  int r, g, b;
};

// A frame read back from the PNG the game wrote; rows from the top.
class Png {
 public:
  explicit Png(const fs::path& file) {
    pixels_.reset(stbi_load(file.string().c_str(), &width, &height, &channels_, 3));
  }
  bool loaded() const { return pixels_ != nullptr; }
  Rgb At(int x, int y) const {
    const unsigned char* p = pixels_.get() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {p[0], p[1], p[2]};
  }
  int width = 0, height = 0;

 private:
  struct Free {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
  };
  std::unique_ptr<unsigned char, Free> pixels_;
  int channels_ = 0;
};

::testing::AssertionResult Near(const Png& png, int x, int y, Rgb want, int tolerance = 14) {
  Rgb got = png.At(x, y);
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << got.r << "," << got.g << ","
                                       << got.b << ", expected about " << want.r << "," << want.g << "," << want.b;
}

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

// Light pixels (text) along a row between two columns: a label is drawn there.
int LightPixels(const Png& png, int y, int x0, int x1) {
  int light = 0;
  for (int x = x0; x < x1; ++x) light += png.At(x, y).r > 180 && png.At(x, y).g > 180;
  return light;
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

// A camera whose far plane is 5 with a cube 3 ahead and another 8 ahead, and no widget
// on screen, so the game is in play and shows its crosshair.
TEST_F(Screenshot, TheFarPlaneCutsTheViewAndPlayShowsTheCrosshair) {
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
  EXPECT_TRUE(Near(cut, 650, 360, {255, 255, 255}, 40)) << "the crosshair's right arm";
  EXPECT_TRUE(Near(cut, 640, 360, {0, 0, 0}, 4)) << "the crosshair's open centre";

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
