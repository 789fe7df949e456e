#include "game/secondflow/Activity.h"

#include "game/core/PlayerPrefsManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(Activity, engine::Behaviour)

void Activity::Reflect(engine::TypeBuilder<Activity>& t) {
  t.Field("OnInitDelayTimer", &Activity::OnInitDelayTimer)
      .Field("OnInit", &Activity::OnInit)
      .Field("OnComplete", &Activity::OnComplete)
      .Field("OnFailed", &Activity::OnFailed);
  // A scene event passes one argument: the delayed form takes the delay.
  t.Op("OnActivityInit", &Activity::OnActivityInit)
      .Op("ActivityCompleteAfter", &Activity::ActivityCompleteAfter)
      .Op("ActivityComplete", &Activity::ActivityComplete)
      .Op("ActivityFailed", &Activity::ActivityFailed);
}

// Saved active so that each one runs its set-up; the list then shows only the current one.
void Activity::OnCreate() { gameObject().SetActive(false); }

void Activity::OnEnable() { StartSequence(InitSequence()); }

void Activity::OnActivityInit() { StartSequence(InitSequence()); }

engine::Sequence Activity::InitSequence() {
  co_await engine::WaitForSeconds{OnInitDelayTimer};
  OnInit.Invoke();
}

void Activity::ActivityCompleteAfter(float delay) { CallAfter(delay, [this] { ActivityComplete(); }); }

void Activity::ActivityComplete() {
  PlayerPrefsManager::AddCashPref(kReward);
  OnComplete.Invoke();
}

void Activity::ActivityFailed() { OnFailed.Invoke(); }

}  // namespace game
