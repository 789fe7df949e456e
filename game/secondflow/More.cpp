/*
 * Shows the cash total on its label, passes cash grants to a flow helper and leads back to the
 * character scene.
 */
#include "game/secondflow/More.h"

#include "game/secondflow/FlowScenes.h"
#include "game/secondflow/FlowScreen.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace game {

ENGINE_DEFINE_COMPONENT(More, engine::Behaviour)

void More::Reflect(engine::TypeBuilder<More>& t) {
  t.Field("tx", &More::tx);
  t.Op("MoreCash", &More::MoreCash).Op("back", &More::back);
}

void More::OnStart() { flow::ShowCash(tx); }

void More::MoreCash() { flow::GrantCashLater(*this, 0.5, 20, tx); }

void More::back() {
  // The scene removed is the mode selection, because this panel is part of it.
  flow::Unload(flowscenes::kModeSelection);
  flow::Load(flowscenes::kCharacterSelector);
}

}  // namespace game
