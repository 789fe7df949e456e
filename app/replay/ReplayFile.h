#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/input/InputFrame.h"

// A recorded level: what starts it (seed, frame time, mode, level, scene), the player's
// controls frame by frame (a line only where they change), a digest of the level's state
// at the end of every second, and the state at the end. The format is docs/replay-files.md.
struct ReplayFile {
  static constexpr int kVersion = 1;
  // The program version both recorders write.
  static constexpr const char* kProgram = "commando 0.9";
  static constexpr int64_t kMaxFrames = 10'000'000;

  struct Input {
    int64_t frame;  // these controls from this frame on
    kit::InputFrame controls;
  };
  struct Digest {
    int64_t frame;  // at the end of this frame
    uint64_t digest;
  };

  std::string program;  // the version that recorded it
  uint64_t seed = 0;
  double frameSeconds = 0.02;
  std::string mode;
  int level = 1;
  std::string scene;
  std::string driver;  // what played it, for the record
  int64_t frames = 0;
  std::vector<Input> inputs;
  std::vector<Digest> digests;
  uint64_t endDigest = 0;
  std::string endSummary;

  // Throws ReplayFileError "FILE:LINE: problem" (or "FILE: problem").
  static ReplayFile Read(const std::filesystem::path& file);
  // Writes a new file beside `file` and renames it over, so a failed write loses nothing.
  void Write(const std::filesystem::path& file) const;
};

class ReplayFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
