#include "game/mission/ModeLook.h"

#include <memory>

#include "game/mission/Weather.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace game {
namespace {

struct Look {
  engine::Color fog;
  float fogDensity;
  engine::Color sun;
  float sunIntensity;
  engine::Color viewLight;
  float viewLightRange;
  // What the ground material is laid over with; empty keeps it.
  const char* ground;
  Weather::Kind weather;
};

// Day haze is light and far; night is blue-grey and close, the view's light warm;
// snow is a pale, thick haze under a cool sun. It rains at night and snows on snow.
constexpr Look kDay{{0.74f, 0.83f, 0.91f, 1}, 0.0055f, {1, 0.95f, 0.84f, 1}, 0.75f, {0, 0, 0, 1}, 0, "", Weather::Kind::Clear};
constexpr Look kNight{{0.12f, 0.16f, 0.23f, 1}, 0.017f, {0.55f, 0.63f, 0.82f, 1}, 0.3f, {0.85f, 0.8f, 0.66f, 1}, 22, "",
                       Weather::Kind::Rain};
constexpr Look kSnow{{0.8f, 0.84f, 0.88f, 1}, 0.012f, {0.9f, 0.94f, 1, 1}, 0.6f, {0, 0, 0, 1}, 0, "Snow",
                      Weather::Kind::Snow};
constexpr const char* kGround = "Ground";

const Look& LookOf(GameConstantsLocal::Mode mode) {
  using Mode = GameConstantsLocal::Mode;
  switch (mode) {
    case Mode::Night:
    case Mode::CommandoNight:
      return kNight;
    case Mode::StoryMode:
      return kSnow;
    default:
      return kDay;
  }
}

}  // namespace

void ModeLook::Apply(GameConstantsLocal::Mode mode, engine::Engine& engine) {
  const Look& look = LookOf(mode);
  engine::RenderSettings::fog = true;
  engine::RenderSettings::fogColor = look.fog;
  engine::RenderSettings::fogDensity = look.fogDensity;
  engine::RenderSettings::viewLight = look.viewLight;
  engine::RenderSettings::viewLightRange = look.viewLightRange;
  for (engine::Light* light : engine.FindObjectsOfType<engine::Light>()) {
    if (light->type != engine::LightType::Directional) continue;
    light->color = look.sun;
    light->intensity = look.sunIntensity;
  }
  for (Weather* weather : engine.FindObjectsOfType<Weather>(true)) weather->Show(look.weather);
  if (!*look.ground) return;
  std::shared_ptr<engine::Material> cover = engine::Material::Library().Find(look.ground);
  if (!cover) return;
  for (engine::MeshRenderer* r : engine.FindObjectsOfType<engine::MeshRenderer>(true)) {
    if (r->material && r->material->name == kGround) r->material = cover;
  }
}

}  // namespace game
