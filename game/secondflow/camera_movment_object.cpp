/*
 * Eases its own object toward the position and angles of a chosen view object. ViewChanger selects
 * the target by index and OnLateUpdate closes part of the remaining gap each frame, so the motion
 * slows as it nears the view.
 */
#include "game/secondflow/camera_movment_object.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace game {

namespace {

// Toward `to` by t of the way, the shorter way round.
float LerpAngle(float from, float to, float t) {
  // The remainder lies between -360 and 360, so one correction is enough. From 350 to 10 gives
  // -340, which becomes 20: the turn goes forward through 360 instead of back.
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return from + delta * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

ENGINE_DEFINE_COMPONENT(camera_movment_object, engine::Behaviour)

void camera_movment_object::Reflect(engine::TypeBuilder<camera_movment_object>& t) {
  t.Field("views", &camera_movment_object::views)
      .Field("transitionSpeed", &camera_movment_object::transitionSpeed)
      .Field("CurrentView", &camera_movment_object::CurrentView);
  t.Op("ViewChanger", &camera_movment_object::ViewChanger);
}

void camera_movment_object::ViewChanger(int View) {
  // An index outside the list is ignored and the current view stays the target.
  if (View >= 0 && static_cast<size_t>(View) < views.size()) CurrentView = views[static_cast<size_t>(View)];
}

void camera_movment_object::OnLateUpdate() {
  if (!CurrentView) return;
  // With a speed of 2 and a 0.02 second frame, t is 0.04, or 4% of the remaining way. The clamp
  // stops a long frame from overshooting the view.
  const float t = std::clamp(engine::Time::deltaTime() * transitionSpeed, 0.0f, 1.0f);
  engine::Transform& self = gameObject().transform();
  const engine::Transform& view = CurrentView->transform();
  self.SetPosition(engine::Vec3::Lerp(self.position(), view.position(), t));
  const engine::Vec3 from = self.eulerAngles();
  const engine::Vec3 to = view.eulerAngles();
  self.SetEulerAngles({LerpAngle(from.x, to.x, t), LerpAngle(from.y, to.y, t), LerpAngle(from.z, to.z, t)});
}

}  // namespace game
