/*
 * Measures the sound file of each clip in the catalogue and holds the figures against limits for
 * loudness, headroom, silence and length. Samples are read from disk, reduced to a few numbers in
 * one helper, printed as a table and then checked. The file names gathered on the way serve a last
 * check in the other direction, from the sounds folder back to the catalogue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/SoundFile.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(COMMANDO_SOURCE_DIR) / "content";

struct Loudness {
  float peak = 0;
  double rms = 0;
  size_t clipped = 0;       // samples at full scale
  double longestQuiet = 0;  // seconds in a row of 20 ms stretches below -60 dBFS
};

// The first pass takes peak, energy and clipped samples, the second looks for silence window by
// window. An empty clip gives zeros throughout.
Loudness Measure(const std::vector<float>& s, int rate) {
  Loudness l;
  double sum = 0;
  for (float v : s) {
    l.peak = std::max(l.peak, std::fabs(v));
    sum += static_cast<double>(v) * v;
    if (std::fabs(v) >= 0.999f) ++l.clipped;
  }
  l.rms = s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
  // A fiftieth of a second: 882 samples at a rate of 44100. The rate must be at least 50, or the
  // window is 0 and the loop below cannot advance.
  const size_t window = static_cast<size_t>(rate / 50);
  double quiet = 0;
  for (size_t start = 0; start + window <= s.size(); start += window) {
    double w = 0;
    for (size_t i = start; i < start + window; ++i) w += static_cast<double>(s[i]) * s[i];
    // An RMS of 0.001 is -60 dBFS. One louder window sets the run back to 0, so separate pauses do
    // not add up.
    quiet = std::sqrt(w / static_cast<double>(window)) < 0.001 ? quiet + 0.02 : 0;
    l.longestQuiet = std::max(l.longestQuiet, quiet);
  }
  return l;
}

// The listening check: every clip the game names has its sound file, and each one is
// heard (not silent, no dead stretch), kept clear of full scale, and not a wall of noise.
TEST(ClipFiles, EveryClipIsAudibleAndNoneIsClipped) {
  nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(kContent / "clips.json"));
  std::set<std::string> named;
  std::printf("%-22s %8s %8s %8s\n", "clip", "seconds", "peak", "rms dB");
  for (const auto& entry : catalogue["clips"]) {
    const std::string name = entry["name"];
    ASSERT_TRUE(entry.contains("file")) << name << " has no sound file";
    named.insert(std::filesystem::path(entry["file"].get<std::string>()).filename().string());
    int rate = 0;
    std::vector<float> s = engine::SoundFile::Read(kContent / entry["file"].get<std::string>(), rate);
    Loudness l = Measure(s, rate);
    const double seconds = static_cast<double>(s.size()) / rate;
    std::printf("%-22s %8.3f %8.3f %8.1f\n", name.c_str(), seconds, l.peak, 20 * std::log10(l.rms));
    EXPECT_GT(l.peak, 0.25f) << name << ": too quiet to hear";
    EXPECT_LT(l.peak, 0.95f) << name << ": no headroom";
    EXPECT_EQ(l.clipped, 0u) << name << ": clipped";
    EXPECT_GT(l.rms, 0.02) << name << ": mostly silence";
    EXPECT_LT(l.rms, 0.35) << name << ": a wall of sound";
    EXPECT_LT(l.longestQuiet, 1.0) << name << ": goes dead for " << l.longestQuiet << " s";
    EXPECT_NEAR(seconds, entry["length"].get<double>(), 0.01) << name << ": the catalogue's length is stale";
  }
  // Files are matched by name alone, without their folder.
  for (const auto& file : std::filesystem::directory_iterator(kContent / "sounds")) {
    EXPECT_TRUE(named.contains(file.path().filename().string())) << file.path() << " is named by no clip";
  }
}

}  // namespace
