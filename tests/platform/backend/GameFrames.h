#pragma once

// For tests that run the real game in a window under a virtual display: finding the
// display runner, quoting paths for the shell, and reading back the frames it wrote.

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <unistd.h>

#include <gtest/gtest.h>

namespace commando_test {

namespace fs = std::filesystem;

inline bool OnPath(const char* program) {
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

inline std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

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

inline ::testing::AssertionResult Near(const Png& png, int x, int y, Rgb want, int tolerance = 14) {
  Rgb got = png.At(x, y);
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << got.r << "," << got.g << ","
                                       << got.b << ", expected about " << want.r << "," << want.g << "," << want.b;
}

// Spread of brightness over a square patch: near 0 on a flat colour, well above it on
// a textured surface.
inline double Spread(const Png& png, int cx, int cy, int half) {
  double sum = 0, squares = 0;
  int n = 0;
  for (int y = cy - half; y < cy + half; ++y) {
    for (int x = cx - half; x < cx + half; ++x) {
      Rgb p = png.At(x, y);
      double l = 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
      sum += l, squares += l * l, ++n;
    }
  }
  double mean = sum / n;
  return std::sqrt(std::max(0.0, squares / n - mean * mean));
}

// A test that runs the game under a virtual display (xvfb-run, else the DISPLAY there
// is), in a scratch folder of its own named after the test.
class DisplayTest : public ::testing::Test {
 protected:
  explicit DisplayTest(std::string prefix) : prefix_(std::move(prefix)) {}
  void SetUp() override {
    if (OnPath("xvfb-run")) {
      display_ = "xvfb-run -a -s '-screen 0 2600x1200x24' ";
    } else if (!std::getenv("DISPLAY")) {
      GTEST_SKIP() << "neither a display nor xvfb-run";
    }
    dir_ = fs::temp_directory_path() / (prefix_ + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  std::string display_;
  fs::path dir_;

 private:
  std::string prefix_;
};

inline const fs::path kContent = fs::path(COMMANDO_SOURCE_DIR) / "content";

// Runs the game under a virtual display with the software renderer, writes a frame of
// 1280 by 720 and reads it back.
class Screenshot : public DisplayTest {
 protected:
  Screenshot() : DisplayTest("commando-shot-") {}

  // `replay` is input played into the window on the way (see InputReplay).
  Png Shoot(const fs::path& content, const std::string& scene, int frames, const std::string& size = "1280x720",
            const std::string& replay = "") {
    fs::path png = dir_ / "shot.png";
    std::string input;
    if (!replay.empty()) {
      std::ofstream(dir_ / "input.txt") << replay;
      input = " --replay " + Quoted(dir_ / "input.txt");
    }
    // Under the sanitizers the child's leak check is off: the GL driver and the session
    // bus library keep allocations past exit, in libraries unloaded by then.
    std::string command = display_ + "env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                          Quoted(COMMANDO_EXE) +
                          " --content " + Quoted(content) + " --data-dir " + Quoted(dir_ / "data") +
                          " --scene " + scene + " --windowed " + size + " --screenshot " + Quoted(png) +
                          " --frames " + std::to_string(frames) + input + " > " + Quoted(dir_ / "log.txt") + " 2>&1";
    int status = std::system(command.c_str());
    std::ifstream log(dir_ / "log.txt");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << command << "\n" << text;
    return Png(png);
  }
};

// The shipped content with a build list of its own: scenes made by the test beside
// the shipped mission.
inline fs::path ContentWith(const fs::path& dir, const std::string& name, const std::string& scene) {
  fs::path content = dir / "content";
  fs::create_directories(content / "scenes");
  for (const auto& shared : fs::directory_iterator(kContent)) {
    std::string file = shared.path().filename().string();
    if (file != "scenes" && file != "build.json") fs::create_symlink(shared.path(), content / file);
  }
  fs::create_symlink(kContent / "scenes" / "mission.json", content / "scenes" / "mission.json");
  std::ofstream(content / "scenes" / (name + ".json")) << scene;
  std::ofstream(content / "build.json") << R"({"scenes": [{"name": ")" << name << R"(", "path": "scenes/)" << name
                                        << R"(.json"}, {"name": "GamePlay", "path": "scenes/mission.json"}]})";
  return content;
}

}  // namespace commando_test
