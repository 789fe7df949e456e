#pragma once

// For tests that run the real game in a window under a virtual display: finding the
// display runner, quoting paths for the shell, and reading back the frames it wrote.

#include <stb_image.h>

#include <cstdlib>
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

}  // namespace commando_test
