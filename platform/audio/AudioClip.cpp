#include "platform/audio/AudioClip.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClips.h"

namespace engine {

AudioClip::AudioClip(std::string name, double lengthSeconds)
    : name_(std::move(name)), length_(lengthSeconds > 0 ? lengthSeconds : 0) {}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
  if (sampleRate <= 0) throw std::invalid_argument("audio clip \"" + name_ + "\": sample rate must be positive");
  length_ = static_cast<double>(samples_.size()) / sampleRate;
}

AudioClipPtr AudioClip::Create(std::string name, double lengthSeconds) {
  return std::make_shared<const AudioClip>(std::move(name), lengthSeconds);
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

void FieldCodec<AudioClipPtr>::Read(const nlohmann::json& j, AudioClipPtr& out, ReferenceResolver&) {
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
    out = nullptr;
    return;
  }
  if (!j.is_string()) throw FieldError("expected the name of an audio clip, found " + DescribeJson(j));
  AudioClipPtr clip = AudioClips::Find(j.get<std::string>());
  if (!clip) throw FieldError("no audio clip named \"" + j.get<std::string>() + "\"");
  out = std::move(clip);
}

nlohmann::json FieldCodec<AudioClipPtr>::Write(const AudioClipPtr& clip) {
  if (!clip) return nullptr;
  return clip->name();
}

}  // namespace engine
