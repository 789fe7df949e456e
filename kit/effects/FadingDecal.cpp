/*
 * Times a mark from the moment it is enabled, fades it, then returns its holder. InitializeDecal
 * records the start time and the holder's parent, OnUpdate derives the alpha from the elapsed
 * time, and Finish undoes any reparenting and switches the object off.
 */
#include "kit/effects/FadingDecal.h"

#include <algorithm>
#include <memory>

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"

namespace kit {

ENGINE_DEFINE_COMPONENT(FadingDecal, engine::Behaviour)

void FadingDecal::Reflect(engine::TypeBuilder<FadingDecal>& t) {
  t.Field("holder", &FadingDecal::holder)
      .Field("mark", &FadingDecal::mark)
      .Field("visibleTime", &FadingDecal::visibleTime)
      .Field("fadeTime", &FadingDecal::fadeTime);
  t.Op("InitializeDecal", &FadingDecal::InitializeDecal);
}

void FadingDecal::OnEnable() { InitializeDecal(); }

void FadingDecal::InitializeDecal() {
  if (!mark) mark = &gameObject();
  engine::Transform* parent = holder ? holder->transform().parent() : nullptr;
  // Has to be read before the holder is hung elsewhere; EffectsPool parents a copy before
  // activating it, so OnEnable comes early enough.
  home_ = parent ? &parent->gameObject() : nullptr;
  startTime_ = engine::Time::time();
  SetAlpha(1);
}

void FadingDecal::OnUpdate() {
  double shown = engine::Time::time() - startTime_;
  if (shown < visibleTime) return;
  // With the default 10 and 2 seconds, 11 seconds gives alpha 0.5 and 12 gives 0. A fade time of
  // zero ends the mark at once.
  float faded = fadeTime > 0 ? static_cast<float>((shown - visibleTime) / fadeTime) : 1.0f;
  SetAlpha(std::clamp(1 - faded, 0.0f, 1.0f));
  if (alpha_ <= 0) Finish();
}

void FadingDecal::SetAlpha(float alpha) {
  alpha_ = alpha;
  if (!mark) return;
  for (engine::MeshRenderer* r : mark->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (r->material) {
      if (r->material->color.a == alpha) continue;
      // The material may be shared with every other mark; fade a copy of our own.
      if (r->material.use_count() > 1) r->material = std::make_shared<engine::Material>(*r->material);
      r->material->color.a = alpha;
    } else {
      r->color.a = alpha;
    }
  }
}

void FadingDecal::Finish() {
  // Restores full strength before the object goes inactive, so a reused mark does not start out
  // invisible.
  SetAlpha(1);
  engine::SceneObject* h = holder.Get();
  if (!h) {
    mark->SetActive(false);
    return;
  }
  if (mark.Get() != h) mark->transform().SetParent(&h->transform());
  if (home_) h->transform().SetParent(&home_->transform());
  h->SetActive(false);
}

}  // namespace kit
