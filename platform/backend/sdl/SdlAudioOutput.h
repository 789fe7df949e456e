#pragma once

#include <memory>
#include <mutex>

#include "platform/audio/AudioOutput.h"
#include "platform/backend/sdl/VoiceMixer.h"

namespace engine {

// Plays the game's voices on the default SDL audio device. Without a device (a build
// machine, no sound server) it logs one line and the game carries on silently.
class SdlAudioOutput : public AudioOutput {
 public:
  SdlAudioOutput();
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  bool open() const { return device_ != 0; }
  void Render(const AudioMix& mix) override;
  void SetLevels(const SoundLevels& levels);

 private:
  static void Callback(void* self, unsigned char* stream, int bytes);

  uint32_t device_ = 0;
  std::mutex lock_;
  std::unique_ptr<VoiceMixer> mixer_;
};

}  // namespace engine
