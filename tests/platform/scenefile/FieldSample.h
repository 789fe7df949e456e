#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Color.h"

namespace scenefiletest {

enum class Mode { Calm, Alert, Hunt };

struct Reward {
  int cash = 0;
  std::string label;
  static void ReflectFields(engine::FieldListBuilder<Reward>& f) {
    f.Field("cash", &Reward::cash).Field("label", &Reward::label);
  }
};

// One field of every kind a scene file can set, and operations for scene events.
class FieldSample : public engine::Behaviour {
  ENGINE_COMPONENT(FieldSample)
 public:
  bool flag = false;
  int count = 0;
  uint8_t small = 0;
  float ratio = 0;
  double precise = 0;
  std::string title;
  Mode mode = Mode::Calm;
  engine::Vec3 offset;
  engine::Quat turn;
  engine::Color tint;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<FieldSample> peer;
  std::vector<int> numbers;
  std::vector<engine::Ref<engine::SceneObject>> friends;
  std::vector<engine::Ref<FieldSample>> peers;
  engine::SceneEvent onFire;
  Reward reward;
  std::vector<Reward> rewards;
  int limited() const { return limited_; }
  Mode type = Mode::Calm;  // named like the entry's own "type" key
  // Process-wide values a scene may set.
  static inline int sharedLevel = 0;
  static inline engine::Color sharedSky;

  int fired = 0;
  std::string said;
  void Fire() { ++fired; }
  void Say(std::string text) { said = std::move(text); }
  void AddCount(int amount) { count += amount; }

 private:
  int limited_ = 0;  // set through a property that keeps it within 0..10
};

// A derived type: its own field plus everything of FieldSample.
class FieldSampleVariant : public FieldSample {
  ENGINE_COMPONENT(FieldSampleVariant)
 public:
  int extra = 0;
};

void RegisterSceneFileTestTypes();

}  // namespace scenefiletest

template <>
struct engine::EnumNames<scenefiletest::Mode> {
  static std::span<const std::pair<std::string_view, int>> Get();
};
