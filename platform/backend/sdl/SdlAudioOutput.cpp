/*
 * Opens a stereo float device and lets SDL pull sound from a VoiceMixer on its own audio thread.
 * The game's side only hands over mixes and levels, and lock_ keeps those apart from the mixing.
 * With no device there is no mixer, and both calls do nothing.
 */
#include "platform/backend/sdl/SdlAudioOutput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace engine {

SdlAudioOutput::SdlAudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("No audio device (") + SDL_GetError() + "): the game runs without sound");
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioOutput::Callback;
  want.userdata = this;
  // Only the rate may differ from the request, so Callback can count on stereo floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    Log::Info(std::string("No audio device (") + SDL_GetError() + "): the game runs without sound");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  mixer_ = std::make_unique<VoiceMixer>(have.freq);
  // Devices open paused, so the mixer exists before the first callback.
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ == 0) return;
  // Closing ends the callbacks before mixer_ and lock_ are destroyed.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Render(const AudioMix& mix) {
  if (!mixer_) return;
  std::lock_guard guard(lock_);
  mixer_->SetMix(mix);
}

void SdlAudioOutput::SetLevels(const SoundLevels& levels) {
  if (!mixer_) return;
  std::lock_guard guard(lock_);
  mixer_->SetLevels(levels);
}

void SdlAudioOutput::Callback(void* self, unsigned char* stream, int bytes) {
  auto* out = static_cast<SdlAudioOutput*>(self);
  auto* samples = reinterpret_cast<float*>(stream);
  // 8192 bytes make 1024 frames of two 4-byte samples.
  int frames = bytes / static_cast<int>(2 * sizeof(float));
  std::memset(stream, 0, static_cast<size_t>(bytes));
  {
    std::lock_guard guard(out->lock_);
    out->mixer_->Mix(samples, frames);
  }
  for (int i = 0; i < 2 * frames; ++i) samples[i] = std::clamp(samples[i], -1.0f, 1.0f);
}

}  // namespace engine
