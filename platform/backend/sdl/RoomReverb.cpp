/*
 * Runs mono samples through four parallel combs and then two all-passes in series, adding the
 * result to an interleaved stereo buffer.
 */
#include "platform/backend/sdl/RoomReverb.h"

namespace engine {
namespace {

// Mutually prime delays, in milliseconds, so the echoes do not pile up into a tone.
constexpr float kCombMs[] = {29.7f, 37.1f, 41.1f, 43.7f};
constexpr float kAllPassMs[] = {5.0f, 1.7f};
constexpr float kFeedback = 0.78f;
constexpr float kDamping = 0.3f;  // high frequencies die sooner, as on walls
constexpr float kAllPassGain = 0.7f;

// The extra sample keeps the buffer from being empty, which the wrap by % needs: 5 ms at 48000 Hz
// gives 241 samples.
std::vector<float> Delay(int rate, float ms) {
  return std::vector<float>(static_cast<size_t>(static_cast<float>(rate) * ms / 1000.0f) + 1, 0.0f);
}

}  // namespace

RoomReverb::RoomReverb(int sampleRate) {
  for (float ms : kCombMs) combs_.push_back({Delay(sampleRate, ms)});
  for (float ms : kAllPassMs) allPasses_.push_back({Delay(sampleRate, ms)});
}

void RoomReverb::Process(const float* send, float* out, int frames, float wet) {
  for (int f = 0; f < frames; ++f) {
    float in = send[f];
    float sum = 0;
    for (Line& c : combs_) {
      // Read before the write below, so what went in returns one full buffer length later.
      float delayed = c.buffer[c.at];
      c.low = delayed * (1 - kDamping) + c.low * kDamping;
      c.buffer[c.at] = in + c.low * kFeedback;
      c.at = (c.at + 1) % c.buffer.size();
      sum += delayed;
    }
    // Averages the four combs; the factor has to follow their number.
    float y = sum * 0.25f;
    for (Line& a : allPasses_) {
      float delayed = a.buffer[a.at];
      float v = y + delayed * kAllPassGain;
      a.buffer[a.at] = v;
      a.at = (a.at + 1) % a.buffer.size();
      y = delayed - v * kAllPassGain;
    }
    out[2 * f] += y * wet;
    out[2 * f + 1] += y * wet;
  }
}

}  // namespace engine
