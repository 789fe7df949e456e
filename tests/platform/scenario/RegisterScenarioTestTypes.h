#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace scenariotest {

enum class Mood { Calm = 0, Angry = 1 };

// A behaviour with one field of each kind the runner reads, references to follow,
// and operations to call.
class Gauge : public engine::Behaviour {
  ENGINE_COMPONENT(Gauge)
 public:
  int hits = 0;
  float speed = 0.1f;
  std::string label;
  Mood mood = Mood::Calm;
  std::vector<int> scores{3, 5};
  engine::Ref<engine::SceneObject> panel;
  engine::Ref<Gauge> next;
  std::vector<engine::Ref<Gauge>> others;
  int frames = 0;
  double gameTime = 0;
  bool started = false;

  void OnStart() override { started = true; }
  void OnUpdate() override {
    ++frames;
    gameTime += engine::Time::deltaTime();
  }
  void Add(int amount) { hits += amount; }
  void Say(std::string text);
  void SlowDown();
};

// Stands in for the UI label: the runner finds labels by the names "Text" and "text".
class Text : public engine::Component {
  ENGINE_COMPONENT(Text)
 public:
  std::string text;
};

// Stands in for the game's run state: static fields on the type of that name.
class GameConstantsLocal : public engine::Component {
  ENGINE_COMPONENT(GameConstantsLocal)
 public:
  static inline int LevelNo = 1;
  static inline float slowMotion = 0.25f;
  static inline Mood SelectedMood = Mood::Angry;
};

void RegisterScenarioTestTypes();

}  // namespace scenariotest

template <>
struct engine::EnumNames<scenariotest::Mood> {
  static std::span<const std::pair<std::string_view, int>> Get();
};
