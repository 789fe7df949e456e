#pragma once

#include <cstdint>
#include <optional>

#include "app/replay/ReplayFile.h"
#include "platform/core/EngineSubsystem.h"

namespace engine {
class Engine;
}

// Records the player's controls of a level frame by frame with a digest each second, or
// plays a recording's controls back and notes the first second whose digest differs.
// Attach it to each engine the run starts; it counts that engine's frames.
class InputRecording : public engine::EngineSubsystem {
 public:
  // Recording when `playback` is null; the playback file must outlive this.
  explicit InputRecording(double frameSeconds, const ReplayFile* playback = nullptr);

  void Attach(engine::Engine& engine);
  void Detach(engine::Engine& engine);
  void LateFrameUpdate(double deltaSeconds) override;

  int64_t frames() const { return frame_; }
  // What was recorded: the controls where they changed, and a digest each second.
  const std::vector<ReplayFile::Input>& inputs() const { return inputs_; }
  const std::vector<ReplayFile::Digest>& digests() const { return digests_; }
  // What was recorded, into `file`: the frames, the controls, the digests and the
  // state of `engine` at the end.
  void Fill(ReplayFile& file, const engine::Engine& engine) const;
  // Playing back: the first digest that differs from the recording's.
  const std::optional<ReplayFile::Digest>& firstDifference() const { return firstDifference_; }

 private:
  void OnControls(class kit::InputComponent& input);

  const ReplayFile* playback_;
  engine::Engine* engine_ = nullptr;
  int64_t framesPerSecond_;
  int64_t frame_ = 0;
  size_t nextInput_ = 0;
  size_t nextDigest_ = 0;
  std::vector<ReplayFile::Input> inputs_;
  std::vector<ReplayFile::Digest> digests_;
  std::optional<ReplayFile::Digest> firstDifference_;
};
