#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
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
  // A clip read from a sound file. The header is read now (SoundFileError if it cannot
  // be); the samples are decoded the first time they are asked for, so a process that
  // never plays sound never decodes any.
  static std::shared_ptr<AudioClip> FromFile(std::string name, const std::filesystem::path& file);

  const std::string& name() const { return name_; }
  double length() const { return length_; }
  // Empty for a clip without sound, or a file that failed to decode (which is logged).
  // Safe to call from the sound device's thread.
  const std::vector<float>& samples() const;
  int sampleRate() const;
  SoundGroup group() const { return group_; }
  // What a voice-over says, for the captions; empty for sounds without words.
  const std::string& caption() const { return caption_; }
  // Before the clip is shared (registered or played).
  void SetGroup(SoundGroup group) { group_ = group; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }

 private:
  std::string name_;
  double length_;
  // Filled on first use for a clip read from a file.
  mutable std::vector<float> samples_;
  mutable int sampleRate_ = 0;
  // Set for a clip read from a file, until first decoded.
  struct Pending {
    std::filesystem::path file;
    std::once_flag decoded;
  };
  std::shared_ptr<Pending> pending_;
  void Decode() const;
  SoundGroup group_ = SoundGroup::Effects;
  std::string caption_;
};

// Scene files name clips of the library (AudioClips); null or "" is no clip.
template <>
struct FieldCodec<AudioClipPtr> : FieldCodecBase<AudioClipPtr> {
  static constexpr const char* kKind = "clip";
  static void Read(const FieldValue& j, AudioClipPtr& out, ReferenceResolver&);
  static nlohmann::json Write(const AudioClipPtr& clip);
};

}  // namespace engine
