/*
 * Works out from the unscaled clock where each clip has got to, rather than advancing positions
 * sample by sample. A position is the ticks stored in a Playback plus the pitch-scaled time since
 * anchor_, which the main clip and the one-shots share. Commit folds that time into the stored
 * positions, and must run before anything that changes how time is counted. The source joins a
 * process-wide list while enabled, which the audio system walks to settle sources and collect
 * voices.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace engine {
namespace {

std::vector<AudioSource*>& Enabled() {
  static std::vector<AudioSource*> sources;
  return sources;
}

// Numbers are shared by all sources and start at 1, so a restarted clip gets a new id and a
// backend can tell it from the earlier run.
uint64_t NextVoiceId() {
  static uint64_t next = 0;
  return ++next;
}

// A missing clip counts as zero ticks long, so it never sounds, even when looping.
int64_t LengthTicks(const AudioClipPtr& clip) { return clip ? Clock::ToTicks(clip->length()) : 0; }

}  // namespace

ENGINE_DEFINE_COMPONENT(AudioSource, Component)

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  // Pitch is a property rather than a plain field, so that setting it goes through SetPitch and
  // its Commit.
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Property<float>("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("mute", &AudioSource::mute)
      .Field("reverb", &AudioSource::reverb);
  t.Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .Op("Pause", &AudioSource::Pause)
      .Op("UnPause", &AudioSource::UnPause);
}

void AudioSource::OnEnable() {
  Enabled().push_back(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Returns a new list, so a caller may destroy objects while walking it even if OnDisable then
// edits the shared one.
std::vector<AudioSource*> AudioSource::EnabledIn(const Engine& engine) {
  std::vector<AudioSource*> out;
  for (AudioSource* s : Enabled()) {
    if (&s->gameObject().engine() == &engine) out.push_back(s);
  }
  return out;
}

int64_t AudioSource::Now() const { return gameObject().engine().clock().unscaledTicks(); }

// Speed is the size of the pitch, so -2 counts like 2: 100 ticks on the clock become 200 clip
// ticks. A paused source counts none.
int64_t AudioSource::Elapsed(int64_t now) const {
  if (paused_) return 0;
  return static_cast<int64_t>(std::llround(static_cast<double>(now - anchor_) * std::fabs(pitch_)));
}

bool AudioSource::Sounding(const Playback& p, bool loops, int64_t now) const {
  if (paused_) return false;
  int64_t length = LengthTicks(p.clip);
  if (loops) return length > 0;
  return p.position + Elapsed(now) < length;
}

// Moving anchor_ to now along with the positions keeps the same time from being counted twice.
void AudioSource::Commit() {
  int64_t now = Now();
  int64_t elapsed = Elapsed(now);
  anchor_ = now;
  if (elapsed == 0) return;
  if (main_) {
    main_->position += elapsed;
    // Within one loop, so turning looping off lets the current pass finish.
    int64_t length = LengthTicks(main_->clip);
    // A position of 2300 ticks in a 1000-tick clip becomes 300.
    if (loop && length > 0) main_->position %= length;
  }
  for (Playback& p : oneShots_) p.position += elapsed;
}

void AudioSource::SetPitch(float pitch) {
  if (std::isnan(pitch)) return;
  // The time so far is counted at the old pitch first; otherwise a second played at pitch 1 would
  // become two on a change to 2.
  Commit();
  pitch_ = pitch;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled() || !clip) return;
  // While paused this adds no time but moves anchor_ to now, so the held one-shots resume where
  // they stopped.
  Commit();
  main_ = Playback{clip, 1, 0, NextVoiceId()};
  paused_ = false;
}

void AudioSource::Stop() {
  main_.reset();
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_) return;
  Commit();
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!paused_) return;
  anchor_ = Now();
  paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!isActiveAndEnabled() || !oneShot) return;
  Commit();
  // On a paused source the one-shot is held at its start until UnPause or Play.
  oneShots_.push_back({oneShot, volumeScale, 0, NextVoiceId()});
}

AudioSource* AudioSource::PlayClipAtPoint(const AudioClipPtr& clip, Vec3 position, float volume) {
  Engine* engine = Engine::CurrentOrNull();
  if (!clip || !engine) return nullptr;
  SceneObject& o = engine->CreateObject("One shot audio");
  o.transform().SetPosition(position);
  auto* source = o.AddComponent<AudioSource>();
  source->clip = clip;
  source->volume = volume;
  source->spatialBlend = 1;
  // AddComponent may already have enabled the source, but without a clip nothing started then.
  // Turning this off leaves the Play below as the only start.
  source->playOnAwake = false;
  source->destroyWhenDone_ = true;
  source->Play();
  return source;
}

bool AudioSource::isPlaying() const {
  int64_t now = Now();
  if (main_ && Sounding(*main_, loop, now)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const Playback& p) { return Sounding(p, false, now); });
}

double AudioSource::time() const {
  if (!main_) return 0;
  int64_t length = LengthTicks(main_->clip);
  int64_t position = main_->position + Elapsed(Now());
  if (loop && length > 0) position %= length;
  // A finished clip stays in main_ until the next Settle, so its position is capped at its length.
  return Clock::ToSeconds(std::min(position, length));
}

size_t AudioSource::oneShotCount() const {
  int64_t now = Now();
  return static_cast<size_t>(
      std::count_if(oneShots_.begin(), oneShots_.end(), [&](const Playback& p) { return Sounding(p, false, now); }));
}

bool AudioSource::Settle() {
  Commit();
  // This must return before the clean-up, because Sounding is false for everything while paused
  // and the held sounds would be dropped.
  if (paused_) return main_ || !oneShots_.empty();
  if (main_ && !Sounding(*main_, loop, anchor_)) main_.reset();
  std::erase_if(oneShots_, [&](const Playback& p) { return !Sounding(p, false, anchor_); });
  return main_ || !oneShots_.empty();
}

// With distances 1 and 500, the factor is 0.25 at 4 and stays at 0.002 beyond 500. The floor on
// near avoids dividing by zero, and far is never below near, so the factor cannot exceed 1.
float AudioSource::Attenuation(float distance) const {
  float near = std::max(minDistance, 1e-3f);
  float far = std::max(maxDistance, near);
  return distance <= near ? 1 : near / std::min(distance, far);
}

void AudioSource::AppendVoices(std::vector<AudioVoice>& out, float globalVolume, const Vec3* listener) const {
  if (mute || paused_) return;
  int64_t now = Now();
  Vec3 at = transform().position();
  float blend = std::isnan(spatialBlend) ? 0 : std::clamp(spatialBlend, 0.0f, 1.0f);
  // The blend fades between no attenuation and all of it: a factor of 0.5 at blend 0.5 gives 1 +
  // (0.5 - 1) * 0.5 = 0.75.
  float distanceFactor = listener ? 1 + (Attenuation(Vec3::Distance(at, *listener)) - 1) * blend : 1;
  const float room = AudioListener::roomReverb();
  float base = (std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f)) * globalVolume * distanceFactor;
  auto add = [&](const Playback& p, bool loops) {
    float heard = base * std::max(p.volumeScale, 0.0f);
    // A voice at zero volume is left out of the mix, though its position keeps advancing.
    if (heard <= 0 || !Sounding(p, loops, now)) return;
    int64_t length = LengthTicks(p.clip);
    int64_t position = p.position + Elapsed(now);
    if (loops && length > 0) position %= length;
    float send = std::max(std::isnan(reverb) ? 0 : std::clamp(reverb, 0.0f, 1.0f), room);
    out.push_back({p.voiceId, p.clip, Clock::ToSeconds(position), heard, pitch_, loops, blend, at, send});
  };
  if (main_) add(*main_, loop);
  for (const Playback& p : oneShots_) add(p, false);
}

}  // namespace engine
