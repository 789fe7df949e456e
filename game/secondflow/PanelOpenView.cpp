/*
 * Mirrors one animator boolean onto the active state of a content object, checked in each late
 * update.
 */
#include "game/secondflow/PanelOpenView.h"

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(PanelOpenView, engine::Behaviour)

void PanelOpenView::Reflect(engine::TypeBuilder<PanelOpenView>& t) {
  t.Field("parameter", &PanelOpenView::parameter).Field("content", &PanelOpenView::content);
}

void PanelOpenView::OnLateUpdate() {
  if (!content) return;
  const auto* animator = gameObject().GetComponent<engine::Animator>();
  // Without an animator on this object the panel counts as closed, so the content is hidden.
  const bool open = animator && animator->GetBool(parameter);
  if (content->activeSelf() != open) content->SetActive(open);
}

}  // namespace game
