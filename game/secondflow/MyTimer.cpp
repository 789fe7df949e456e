/*
 * Counts down the time of the chosen level, writes it to a label and reports a failed activity to
 * the GameManager at zero. OnEnable picks the starting time, OnUpdate spends it, and checkTime
 * does the reporting.
 */
#include "game/secondflow/MyTimer.h"

#include <cmath>
#include <string>

#include "game/secondflow/GameManager.h"
#include "game/secondflow/SaveManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace game {

ENGINE_DEFINE_COMPONENT(MyTimer, engine::Behaviour)

void MyTimer::Reflect(engine::TypeBuilder<MyTimer>& t) {
  t.Field("timerText", &MyTimer::timerText).Field("LevelTimes", &MyTimer::LevelTimes);
  t.Op("SetTaskTime", &MyTimer::SetTaskTime).Op("checkTime", &MyTimer::checkTime);
}

void MyTimer::OnEnable() {
  level = SaveManager::Activity();
  // A level without a time of its own keeps the default count.
  if (level >= 0 && static_cast<size_t>(level) < LevelTimes.size()) textCount = LevelTimes[static_cast<size_t>(level)];
}

std::string MyTimer::Format(float seconds) {
  // For 75.4 seconds, 75 / 60 gives 1 minute and the remainder 15.4 rounds to 15, so the label
  // reads "1:15".
  const int minutes = static_cast<int>(std::trunc(seconds)) / 60;
  const long secs = std::lround(std::fmod(seconds, 60.0f));
  return std::to_string(minutes) + ":" + std::to_string(secs);
}

void MyTimer::OnUpdate() {
  textCount -= engine::Time::deltaTime();
  if (timerText) {
    timerText->text = Format(textCount);
    if (textCount < 10) timerText->color = engine::Color{1, 0, 0, 1};
  }
  if (textCount <= 0) {
    // Replaces the text written above, which may come from a count already below zero.
    if (timerText) timerText->text = "0:0";
    checkTime();
  }
}

void MyTimer::SetTaskTime(float time) { textCount = time; }

void MyTimer::checkTime() {
  // OnUpdate calls in on each frame once the count has run out; the flag lets only the first call
  // reach the manager.
  if (setval) return;
  setval = true;
  if (GameManager* manager = GameManager::instance.Get()) manager->ActivityFailed();
}

}  // namespace game
