#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// A small room's reverb: four damped feedback combs in parallel, then two all-passes
// (the classic Schroeder shape). Fed the voices' sends in mono, it adds the same tail
// to both channels. Its state carries over from one pull of the device to the next.
class RoomReverb {
 public:
  explicit RoomReverb(int sampleRate);
  // Adds the tail of `send` (`frames` mono samples) into stereo `out` at `wet`.
  void Process(const float* send, float* out, int frames, float wet = 0.35f);

 private:
  struct Line {
    std::vector<float> buffer;
    size_t at = 0;
    float low = 0;  // the comb's damping state
  };
  std::vector<Line> combs_;
  std::vector<Line> allPasses_;
};

}  // namespace engine
