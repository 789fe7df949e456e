/*
 * Watches the weapon's shot count and throws a spent case when it grows, moving the cases by hand
 * rather than through physics. Cases live in a small pool: one that has outlived its lifetime is
 * switched off and its object used again for a later shot. Eject picks and launches a case, and
 * Fly ages, moves and fades it on every late update.
 */
#include "kit/weapons/ShellEjector.h"

#include <algorithm>
#include <cmath>

#include "kit/weapons/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/model/ModelRenderer.h"
#include "platform/system/Application.h"

namespace kit {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kSpinDegreesPerSecond = 1100;
}  // namespace

ENGINE_DEFINE_COMPONENT(ShellEjector, engine::Behaviour)

void ShellEjector::Reflect(engine::TypeBuilder<ShellEjector>& t) {
  t.Field("weapon", &ShellEjector::weapon)
      .Field("model", &ShellEjector::model)
      .Field("speed", &ShellEjector::speed)
      .Field("lifetime", &ShellEjector::lifetime);
}

// Expired cases stay in the pool switched off, so the pool's size would count too many.
int ShellEjector::shellsInFlight() const {
  return static_cast<int>(std::count_if(shells_.begin(), shells_.end(), [](const Shell& s) {
    return s.object && s.object->activeSelf();
  }));
}

void ShellEjector::OnLateUpdate() {
  if (engine::Application::IsHeadless()) return;
  if (!weapon) weapon = gameObject().GetComponentInParent<Weapon>();
  Weapon* w = weapon.Get();
  if (!w) return;
  float dt = engine::Time::deltaTime();
  // Cases already out move before a new one is thrown, so a fresh case is drawn at the port and
  // not a frame further on.
  for (Shell& s : shells_) Fly(s, dt);
  // The count when first seen is history, not a shot; a knife throws nothing.
  if (seenShots_ >= 0 && w->shotsFired > seenShots_ && !w->melee) Eject();
  seenShots_ = w->shotsFired;
}

void ShellEjector::Eject() {
  const engine::Transform& port = transform();
  // The oldest case in flight makes way once every one is out.
  Shell* s = nullptr;
  // A slot is free when its case was switched off or its object no longer exists.
  for (Shell& candidate : shells_) {
    if (!candidate.object || !candidate.object->activeSelf()) {
      s = &candidate;
      break;
    }
  }
  if (!s && static_cast<int>(shells_.size()) < kMaxShells) s = &shells_.emplace_back();
  // With all kMaxShells cases out, the one with the greatest age is pulled back to the port.
  if (!s) s = &*std::max_element(shells_.begin(), shells_.end(), [](const Shell& a, const Shell& b) {
    return a.age < b.age;
  });
  // Runs for a new slot and for one whose object is gone; otherwise the model is already in place.
  if (!s->object) {
    engine::SceneObject& o = gameObject().engine().CreateObject("Shell");
    auto* r = o.AddComponent<engine::ModelRenderer>();
    r->model = model;
    r->castShadows = false;
    s->object = &o;
  }
  // A little different each time, the same on every run.
  float jitter = static_cast<float>((ejected_ * 7) % 5 - 2) / 2;
  // The jitter runs through -1, 0, 1, -0.5 and 0.5, then repeats: for the second case (1 * 7) % 5
  // - 2 is 0, for the third 14 % 5 - 2 is 2, halved to 1.
  ++ejected_;
  engine::SceneObject& o = *s->object;
  o.transform().SetPosition(port.position());
  o.transform().SetRotation(port.rotation());
  o.transform().SetLocalScale(engine::Vec3::One() * port.lossyScale().x);
  o.SetActive(true);
  // Right, up and a little backwards. At speed 1.8 that is 1.8 to the right, 0.45 back and between
  // 1.08 and 1.44 up, depending on the jitter.
  s->velocity = port.right() * speed + port.up() * (speed * (0.7f + 0.1f * jitter)) - port.forward() * (0.25f * speed);
  s->spinAxis = (port.up() + port.forward() * (0.3f * jitter)).Normalized();
  s->age = 0;
  // A step of no time moves nothing but sets the alpha again, which a reused case still has faded
  // from its last flight.
  Fly(*s, 0);
}

void ShellEjector::Fly(Shell& s, float dt) {
  engine::SceneObject* o = s.object.Get();
  if (!o || !o->activeSelf()) return;
  s.age += dt;
  if (s.age >= lifetime) {
    o->SetActive(false);
    return;
  }
  engine::Transform& t = o->transform();
  s.velocity.y -= kGravity * dt;
  t.SetPosition(t.position() + s.velocity * dt);
  // The spin is multiplied on the left because spinAxis is in world space; on the right it would
  // turn about the case's own axes.
  t.SetRotation(engine::Quat::AngleAxis(kSpinDegreesPerSecond * dt, s.spinAxis) * t.rotation());
  if (auto* r = o->GetComponent<engine::ModelRenderer>()) {
    // With a lifetime of 0.9 the case is opaque until 0.6 seconds; at 0.75 the alpha is 0.15 / 0.3
    // = 0.5.
    float fade = lifetime > 0 ? std::clamp((lifetime - s.age) / (lifetime / 3), 0.0f, 1.0f) : 1;
    r->color.a = fade;
  }
}

void ShellEjector::OnDestroy() {
  // The cases are not children of this object, so they have to be destroyed here. Those already on
  // their way out are skipped.
  for (Shell& s : shells_) {
    if (engine::SceneObject* o = s.object.Get(); o && !o->IsDestroying()) gameObject().engine().Destroy(*o);
  }
  shells_.clear();
}

}  // namespace kit
