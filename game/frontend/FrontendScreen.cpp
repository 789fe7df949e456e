/*
 * Resets cursor mode and time scale so that a menu does not depend on earlier values.
 */
#include "game/frontend/FrontendScreen.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace game::frontend {

void FreeCursorAndTime() {
  engine::Input::Current().SetCursorMode(engine::CursorMode::Auto);
  engine::Time::SetTimeScale(1);
}

}  // namespace game::frontend
