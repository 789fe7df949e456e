/*
 * Plays clips at a position through a limited set of reusable voices. The static Play uses the
 * enabled player, or a one-off source when there is none; PlayAt takes a voice from FreeSource,
 * moves it, and overwrites its clip and settings. Voices are created as needed up to the limit,
 * after which busy ones are taken in turn.
 */
#include "kit/effects/PositionalSoundPlayer.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace kit {
namespace {

engine::Ref<PositionalSoundPlayer>& Current() {
  static engine::Ref<PositionalSoundPlayer> current;
  return current;
}

void Apply(engine::AudioSource& source, const SoundSettings& s) {
  source.volume = s.volume;
  source.spatialBlend = s.spatialBlend;
  source.minDistance = s.minDistance;
  source.maxDistance = s.maxDistance;
  source.SetPitch(s.pitch);
}

}  // namespace

ENGINE_DEFINE_COMPONENT(PositionalSoundPlayer, engine::Component)

void PositionalSoundPlayer::Reflect(engine::TypeBuilder<PositionalSoundPlayer>& t) {
  t.Field("voices", &PositionalSoundPlayer::voices);
}

PositionalSoundPlayer* PositionalSoundPlayer::Instance() { return Current().Get(); }

void PositionalSoundPlayer::OnEnable() { Current() = this; }

void PositionalSoundPlayer::OnDisable() {
  // Another player enabled later may have taken over; its registration is left alone.
  if (Current() == this) Current() = nullptr;
}

engine::AudioSource* PositionalSoundPlayer::Play(const engine::AudioClipPtr& clip, engine::Vec3 position,
                                                 SoundSettings settings) {
  if (!clip) return nullptr;
  if (PositionalSoundPlayer* player = Instance()) return player->PlayAt(clip, position, settings);
  engine::AudioSource* source = engine::AudioSource::PlayClipAtPoint(clip, position, settings.volume);
  // The one-off call takes only the volume, so the remaining settings are applied to the source it
  // returned.
  if (source) Apply(*source, settings);
  return source;
}

engine::AudioSource* PositionalSoundPlayer::PlayAt(const engine::AudioClipPtr& clip, engine::Vec3 position,
                                                   SoundSettings settings) {
  if (!clip) return nullptr;
  engine::AudioSource* source = FreeSource();
  source->transform().SetPosition(position);
  source->clip = clip;
  source->loop = false;
  // A reused voice still carries the previous sound's settings, so they are replaced before it
  // plays.
  Apply(*source, settings);
  source->Play();
  return source;
}

engine::AudioSource* PositionalSoundPlayer::FreeSource() {
  // Drops voices that were destroyed, since the loop below dereferences each entry.
  std::erase_if(sources_, [](const engine::Ref<engine::AudioSource>& s) { return !s; });
  for (auto& s : sources_) {
    if (!s->isPlaying()) return s.Get();
  }
  // At least one voice is allowed, which also keeps the modulo below from dividing by zero.
  if (sources_.size() < static_cast<size_t>(std::max(voices, 1))) {
    engine::SceneObject& voice = gameObject().engine().CreateObject("Voice", &gameObject());
    auto* source = voice.AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    sources_.emplace_back(source);
    return source;
  }
  // Wraps the turn and copes with a list that has shrunk: a counter at 5 with 3 voices left picks
  // index 2. The voice returned is still playing, and its sound gives way to the new one.
  next_ %= sources_.size();
  return sources_[next_++].Get();
}

}  // namespace kit
