#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldListBuilder.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/NamedAssetCodec.h"
#include "platform/render/Texture.h"


namespace game {

// One gun of the garage catalogue. Its `name` is the prefix of every preference kept for
// it, so it must be unique; its place in the catalogue is its gun index everywhere.
struct Details {
  std::string name;
  bool unlocked = false;
  int32_t price = 0;
  int32_t priceInDiamond = 0;
  engine::Ref<engine::SceneObject> garageObject;
  int32_t scope = 0;
  int32_t range = 0;
  int32_t stability = 0;
  int32_t magzine = 0;
  int32_t damage = 0;
  float scopePropertyBarValue = 0;
  float rangePropertyBarValue = 0;
  float stabilityPropertyBarValue = 0;
  float magzinePropertyBarValue = 0;
  float damagePropertyBarValue = 0;
  float objectPropertyBarValue = 0;
  std::vector<int32_t> scopePrice;
  std::vector<int32_t> rangePrice;
  std::vector<int32_t> StabilityPrice;
  std::vector<int32_t> magzinePrice;
  std::vector<int32_t> damagePrice;
  int32_t silencerPrice = 0;
  std::vector<std::shared_ptr<engine::Material>> GunMaterial;
  std::vector<std::shared_ptr<engine::Texture>> GunTexture;
  std::vector<int32_t> texturePrice;

  static void ReflectFields(engine::FieldListBuilder<Details>& f);
};

}  // namespace game
