#pragma once

#include <cstddef>
#include <vector>

#include "kit/effects/SoundSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace engine {
class AudioSource;
}

namespace kit {

// Plays sounds at points in the world (impacts, explosions) through a few audio
// sources it keeps, so no object is made per sound. A sound that finds every source
// busy takes the one started longest ago.
class PositionalSoundPlayer : public engine::Component {
  ENGINE_COMPONENT(PositionalSoundPlayer)
 public:
  int voices = 8;

  static PositionalSoundPlayer* Instance();
  // Through the scene's player; without one, on a temporary object.
  static engine::AudioSource* Play(const engine::AudioClipPtr& clip, engine::Vec3 position, SoundSettings settings = {});

  engine::AudioSource* PlayAt(const engine::AudioClipPtr& clip, engine::Vec3 position, SoundSettings settings = {});
  size_t sourceCount() const { return sources_.size(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::AudioSource* FreeSource();

  std::vector<engine::Ref<engine::AudioSource>> sources_;
  size_t next_ = 0;
};

}  // namespace kit
