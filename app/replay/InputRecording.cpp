/*
 * Hooks into the engine as a subsystem and into its input components through a tap, and either
 * stores the controls it sees or overwrites them with a recording's. Controls are stored only
 * where they change. The frame counter rises in LateFrameUpdate, so controls seen earlier in a
 * frame carry that frame's number.
 */
#include "app/replay/InputRecording.h"

#include <cmath>

#include "app/replay/ReplayState.h"
#include "kit/input/InputComponent.h"
#include "kit/input/InputTap.h"
#include "platform/core/Engine.h"

// A frame time of 0.02 gives 50 frames a second. The floor of 1 keeps the modulo in
// LateFrameUpdate from dividing by zero when frames are very long.
InputRecording::InputRecording(double frameSeconds, const ReplayFile* playback)
    : playback_(playback), framesPerSecond_(std::max<int64_t>(1, std::llround(1 / frameSeconds))) {}

void InputRecording::Attach(engine::Engine& engine) {
  engine_ = &engine;
  engine.AddSubsystem(this);
  kit::InputTap::Install(engine, {[this](kit::InputComponent& input) { OnControls(input); }});
}

void InputRecording::Detach(engine::Engine& engine) {
  kit::InputTap::Remove(engine);
  engine.RemoveSubsystem(this);
  if (engine_ == &engine) engine_ = nullptr;
}

void InputRecording::OnControls(kit::InputComponent& input) {
  if (!playback_) {
    kit::InputFrame now = kit::InputFrame::Of(input);
    if (inputs_.empty() || !(inputs_.back().controls == now)) {
      // Twice in one frame (a second player): the later reading stands.
      if (!inputs_.empty() && inputs_.back().frame == frame_) inputs_.pop_back();
      // Compared again because the entry now last may already hold these controls, and then the
      // frame changed nothing.
      if (inputs_.empty() || !(inputs_.back().controls == now)) inputs_.push_back({frame_, now});
    }
    return;
  }
  const auto& recorded = playback_->inputs;
  while (nextInput_ + 1 < recorded.size() && recorded[nextInput_ + 1].frame <= frame_) ++nextInput_;
  // A recorded entry holds until the next one; before the first, the controls are set to an empty
  // frame.
  if (!recorded.empty() && recorded[nextInput_].frame <= frame_) {
    recorded[nextInput_].controls.ApplyTo(input);
  } else {
    kit::InputFrame{}.ApplyTo(input);
  }
}

void InputRecording::LateFrameUpdate(double) {
  // At 50 frames a second the digests fall on frames 49, 99 and so on.
  if ((frame_ + 1) % framesPerSecond_ == 0 && engine_) {
    const uint64_t digest = ReplayState::Capture(*engine_).Digest();
    digests_.push_back({frame_, digest});
    if (playback_ && !firstDifference_) {
      const auto& recorded = playback_->digests;
      while (nextDigest_ < recorded.size() && recorded[nextDigest_].frame < frame_) ++nextDigest_;
      // Only digests of the same frame are compared, and the first difference is kept.
      if (nextDigest_ < recorded.size() && recorded[nextDigest_].frame == frame_ && recorded[nextDigest_].digest != digest) {
        firstDifference_ = ReplayFile::Digest{frame_, digest};
      }
    }
  }
  ++frame_;
}

void InputRecording::Fill(ReplayFile& file, const engine::Engine& engine) const {
  file.frames = frame_;
  file.inputs = inputs_;
  file.digests = digests_;
  ReplayState end = ReplayState::Capture(engine);
  file.endDigest = end.Digest();
  file.endSummary = end.Summary();
}
