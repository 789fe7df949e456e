#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMix.h"
#include "platform/backend/sdl/SdlAudioOutput.h"

namespace {

using namespace engine;

// The sound device's own thread pulls the mix while the frame thread hands over new
// voices and volumes, as in play. SDL's disk driver calls back like a real device and
// writes what it gets to a file, so the test hears the result (and a thread checker
// sees both threads at work).
TEST(AudioThread, TheDeviceThreadMixesWhatTheFrameThreadHandsOver) {
  const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                    ("commando-audio-" + std::to_string(::getpid()) + ".raw");
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  ::setenv("SDL_DISKAUDIODELAY", "2", 1);
  {
    SdlAudioOutput output;
    if (!output.open()) GTEST_SKIP() << "this SDL has no disk audio driver";
    auto tone = AudioClip::FromSamples("tone", std::vector<float>(4800, 0.25f), 48000);
    for (int frame = 0; frame < 200; ++frame) {
      AudioMix mix;
      // A voice that comes and goes, and one that stays: the mixer follows both.
      mix.voices.push_back({.id = 1, .clip = tone, .loop = true});
      if (frame % 20 < 10) mix.voices.push_back({.id = 2 + static_cast<uint64_t>(frame / 20), .clip = tone});
      output.Render(mix);
      output.SetLevels({1, 1.0f - static_cast<float>(frame % 10) / 20, 1});
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::ifstream in(out, std::ios::binary);
  std::vector<float> samples;
  float v;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
  std::filesystem::remove(out);
  size_t heard = 0;
  for (float s : samples) heard += std::fabs(s) > 0.1f && std::fabs(s) <= 1.0f;
  EXPECT_GT(heard, 1000u) << "of " << samples.size() << " samples written";
}

}  // namespace
