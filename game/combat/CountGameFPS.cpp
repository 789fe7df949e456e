#include "game/combat/CountGameFPS.h"

#include <cstdio>

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Screen.h"
#include "platform/ui/ImmediateGui.h"

namespace game {

namespace {
constexpr float kLabelWidth = 100;
constexpr float kLabelHeight = 30;
}  // namespace

ENGINE_DEFINE_COMPONENT(CountGameFPS, engine::Behaviour)

void CountGameFPS::Reflect(engine::TypeBuilder<CountGameFPS>& t) {
  t.Field("updateInterval", &CountGameFPS::updateInterval)
      .Field("x_location", &CountGameFPS::x_location)
      .Field("y_location", &CountGameFPS::y_location)
      .Field("lastInterval", &CountGameFPS::lastInterval)
      .Field("frames", &CountGameFPS::frames)
      .Field("fps", &CountGameFPS::fps);
}

// The immediate-mode interface here has no layout pass to turn off.
void CountGameFPS::OnEnable() { engine::ImmediateGui::Join(*this); }
void CountGameFPS::OnDisable() { engine::ImmediateGui::Leave(*this); }

void CountGameFPS::OnStart() {
  frames = 0;
  lastInterval = engine::Time::realtimeSinceStartup();
}

void CountGameFPS::OnUpdate() {
  frames += 1;
  const double now = engine::Time::realtimeSinceStartup();
  if (now > lastInterval + updateInterval) {
    fps = frames / (now - lastInterval);
    frames = 0;
    lastInterval = now;
  }
}

std::string CountGameFPS::Label() const {
  char text[48];
  std::snprintf(text, sizeof text, "FPS: %.2f", fps);
  return text;
}

void CountGameFPS::OnDrawGUI() {
  // The label ends x_location and y_location pixels in from the right and bottom edges,
  // so the whole of it stays on screen.
  const float x = static_cast<float>(engine::Screen::width()) - x_location - kLabelWidth;
  const float y = static_cast<float>(engine::Screen::height()) - y_location - kLabelHeight;
  engine::ImmediateGui::Label({x, y, kLabelWidth, kLabelHeight}, Label());
}

}  // namespace game
