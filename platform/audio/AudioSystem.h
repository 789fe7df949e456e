#pragma once

#include "platform/audio/AudioMix.h"
#include "platform/core/EngineSubsystem.h"

namespace engine {

class AudioOutput;
class Engine;

// Drives the engine's audio sources each frame after the late updates: ends what has
// finished, destroys the temporary objects of PlayClipAtPoint, and hands the audible
// voices to the output. Make one per engine (the program, or a test that plays sound);
// it joins the engine's loop for as long as it lives.
class AudioSystem : public EngineSubsystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  void SetOutput(AudioOutput* output) { output_ = output; }
  // What is heard now, from the first enabled listener.
  AudioMix CurrentMix() const;

  void LateFrameUpdate(double deltaSeconds) override;

 private:
  Engine& engine_;
  AudioOutput* output_ = nullptr;
};

}  // namespace engine
