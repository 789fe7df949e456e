/*
 * Builds sound clips from a bare length, from samples or from a file, and stores them in scene
 * data by name. A file's header gives length and rate at once, while the samples wait for the
 * first call that needs them. That call goes through Decode, which fills the mutable members of an
 * otherwise constant clip.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClips.h"
#include "platform/audio/SoundFile.h"
#include "platform/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, double lengthSeconds)
    : name_(std::move(name)), length_(lengthSeconds > 0 ? lengthSeconds : 0) {}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
  if (sampleRate <= 0) throw std::invalid_argument("audio clip \"" + name_ + "\": sample rate must be positive");
  // 22050 samples at 44100 per second make 0.5 seconds.
  length_ = static_cast<double>(samples_.size()) / sampleRate;
}

AudioClipPtr AudioClip::Create(std::string name, double lengthSeconds) {
  return std::make_shared<const AudioClip>(std::move(name), lengthSeconds);
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::FromFile(std::string name, const std::filesystem::path& file) {
  SoundFile::Info info = SoundFile::Probe(file);
  auto clip = std::make_shared<AudioClip>(std::move(name), info.seconds());
  clip->sampleRate_ = info.sampleRate;
  clip->pending_ = std::make_shared<Pending>();
  clip->pending_->file = file;
  // Returned non-const so the caller can still set group and caption before sharing it.
  return clip;
}

void AudioClip::Decode() const {
  // Other threads wait here until the first has finished. A caught failure counts as done, so it
  // is logged once and not retried, leaving samples empty and the header's rate.
  std::call_once(pending_->decoded, [this] {
    try {
      int rate = 0;
      samples_ = SoundFile::Read(pending_->file, rate);
      sampleRate_ = rate;
    } catch (const SoundFileError& e) {
      Log::Warning(std::string(e.what()) + ": the clip \"" + name_ + "\" plays its stand-in");
    }
  });
}

const std::vector<float>& AudioClip::samples() const {
  if (pending_) Decode();
  return samples_;
}

int AudioClip::sampleRate() const {
  if (pending_) Decode();
  return sampleRate_;
}

void FieldCodec<AudioClipPtr>::Read(const FieldValue& j, AudioClipPtr& out, ReferenceResolver&) {
  if (j.is_null() || (j.is_string() && j.text().empty())) {
    out = nullptr;
    return;
  }
  if (!j.is_string()) throw FieldError("expected the name of an audio clip, found " + j.Describe());
  const std::string name(j.text());
  AudioClipPtr clip = AudioClips::Find(name);
  // An unknown name is an error, not silence.
  if (!clip) throw FieldError("no audio clip named \"" + name + "\"");
  out = std::move(clip);
}

nlohmann::json FieldCodec<AudioClipPtr>::Write(const AudioClipPtr& clip) {
  if (!clip) return nullptr;
  return clip->name();
}

}  // namespace engine
