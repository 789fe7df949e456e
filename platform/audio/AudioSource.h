#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMix.h"
#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace engine {

class Engine;

// Plays clips from its object. Sound runs in real time: the time scale neither slows
// nor stops it (a paused game still plays its button clicks and jingles), so a clip
// ends once its length divided by |pitch| has passed on the unscaled clock. Pause holds
// the playing position until UnPause. Disabling the source stops it; enabling it plays
// the clip again when playOnAwake is set.
class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  AudioClipPtr clip;
  float volume = 1;  // heard clamped to 0..1
  bool loop = false;
  bool playOnAwake = true;
  float spatialBlend = 0;  // 0 not positional, 1 fully attenuated by distance
  float minDistance = 1;   // full volume up to here
  float maxDistance = 500; // no quieter beyond here
  bool mute = false;       // keeps playing, unheard
  float reverb = 0;        // 0 dry, 1 fully sent to the room's reverb (sounds indoors)

  float pitch() const { return pitch_; }
  // Also the speed: 2 ends a clip in half its length. Affects one-shots playing too.
  void SetPitch(float pitch);

  // Starts `clip` from its beginning (restarting it if playing) and resumes one-shots.
  // Does nothing while the source is disabled or its object inactive.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // Plays `oneShot` once beside whatever else plays, at volume × volumeScale.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);

  // A temporary object at `position` that plays the clip fully positional and is
  // destroyed once it has finished (by the AudioSystem). Returns its source, or nullptr
  // without a clip or a running engine.
  static AudioSource* PlayClipAtPoint(const AudioClipPtr& clip, Vec3 position, float volume = 1);

  // The clip or a one-shot is sounding now; false while paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip (within one loop).
  double time() const;
  size_t oneShotCount() const;

  // For the AudioSystem: folds the time passed into the playing positions and drops
  // what has finished; true while something still plays (or is paused).
  bool Settle();
  bool destroyWhenDone() const { return destroyWhenDone_; }
  // The voices heard from this source now, scaled by the global volume and, for a
  // positional source, by its distance from the listener (none: heard as if beside it).
  void AppendVoices(std::vector<AudioVoice>& out, float globalVolume, const Vec3* listener) const;
  // Volume factor at a distance: 1 up to minDistance, then minDistance / distance,
  // which stops falling at maxDistance.
  float Attenuation(float distance) const;
  // Enabled sources of an engine, in the order they were enabled.
  static std::vector<AudioSource*> EnabledIn(const Engine& engine);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playback {
    AudioClipPtr clip;
    float volumeScale = 1;
    int64_t position = 0;  // clip ticks played up to anchor_
    uint64_t voiceId = 0;
  };

  int64_t Now() const;
  int64_t Elapsed(int64_t now) const;
  bool Sounding(const Playback& p, bool loops, int64_t now) const;
  void Commit();

  std::optional<Playback> main_;
  std::vector<Playback> oneShots_;
  int64_t anchor_ = 0;  // unscaled clock ticks up to which positions are counted
  float pitch_ = 1;
  bool paused_ = false;
  bool destroyWhenDone_ = false;
};

}  // namespace engine
