#pragma once

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace engine {

// A sound file that could not be opened or decoded; the message names the file.
class SoundFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads WAV, FLAC and Ogg Vorbis files. Several channels are averaged to one: the mixer
// places every sound itself.
class SoundFile {
 public:
  struct Info {
    long long frames = 0;
    int sampleRate = 0;
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0; }
  };

  // The header only: cheap enough to check every clip at start-up.
  static Info Probe(const std::filesystem::path& file);
  // Mono samples from -1 to 1; `sampleRate` receives the file's rate.
  static std::vector<float> Read(const std::filesystem::path& file, int& sampleRate);
};

}  // namespace engine
