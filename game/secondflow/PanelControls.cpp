/*
 * Freezes scaled game time on request; resuming is left to other code, such as
 * MenuManager::OnStart, which sets the scale to 1.
 */
#include "game/secondflow/PanelControls.h"

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(PanelControls, engine::Behaviour)

void PanelControls::Reflect(engine::TypeBuilder<PanelControls>& t) { t.Op("StopTime", &PanelControls::StopTime); }

void PanelControls::StopTime() { engine::Time::SetTimeScale(0); }

}  // namespace game
