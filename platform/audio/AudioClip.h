#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldCodecFwd.h"

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Which volume setting a clip is heard at: music, or everything else (effects, voices).
enum class SoundGroup { Effects, Music };

// A sound: its name, its length and, where it was generated or decoded, its samples.
// Shared and immutable, so a clip replaced in the library keeps playing where it is.
class AudioClip {
 public:
  AudioClip(std::string name, double lengthSeconds);
  // Mono samples from -1 to 1; the length follows from their count and rate.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);

  static AudioClipPtr Create(std::string name, double lengthSeconds);
  static AudioClipPtr FromSamples(std::string name, std::vector<float> samples, int sampleRate);

  const std::string& name() const { return name_; }
  double length() const { return length_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  SoundGroup group() const { return group_; }
  // What a voice-over says, for the captions; empty for sounds without words.
  const std::string& caption() const { return caption_; }
  // Before the clip is shared (registered or played).
  void SetGroup(SoundGroup group) { group_ = group; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }

 private:
  std::string name_;
  double length_;
  std::vector<float> samples_;
  int sampleRate_ = 0;
  SoundGroup group_ = SoundGroup::Effects;
  std::string caption_;
};

// Scene files name clips of the library (AudioClips); null or "" is no clip.
template <>
struct FieldCodec<AudioClipPtr> : FieldCodecBase<AudioClipPtr> {
  static constexpr const char* kKind = "clip";
  static void Read(const nlohmann::json& j, AudioClipPtr& out, ReferenceResolver&);
  static nlohmann::json Write(const AudioClipPtr& clip);
};

}  // namespace engine
