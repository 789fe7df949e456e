/*
 * Registers the members of a gun record under string names, so that generic field code can reach
 * them without knowing the struct.
 */
#include "game/core/Details.h"

#include "platform/core/FieldCodec.h"
#include "platform/core/SceneObject.h"

namespace game {

// Every member of Details is listed, and a new one must be added here as well or the field list
// will not know it. The names repeat the member spelling exactly, including "magzine" and the
// capitals of "StabilityPrice", "GunMaterial" and "GunTexture"; changing a string changes the key
// by which the field is found, even though the code still compiles.
void Details::ReflectFields(engine::FieldListBuilder<Details>& f) {
  f.Field("name", &Details::name)
      .Field("unlocked", &Details::unlocked)
      .Field("price", &Details::price)
      .Field("priceInDiamond", &Details::priceInDiamond)
      .Field("garageObject", &Details::garageObject)
      .Field("scope", &Details::scope)
      .Field("range", &Details::range)
      .Field("stability", &Details::stability)
      .Field("magzine", &Details::magzine)
      .Field("damage", &Details::damage)
      .Field("scopePropertyBarValue", &Details::scopePropertyBarValue)
      .Field("rangePropertyBarValue", &Details::rangePropertyBarValue)
      .Field("stabilityPropertyBarValue", &Details::stabilityPropertyBarValue)
      .Field("magzinePropertyBarValue", &Details::magzinePropertyBarValue)
      .Field("damagePropertyBarValue", &Details::damagePropertyBarValue)
      .Field("objectPropertyBarValue", &Details::objectPropertyBarValue)
      .Field("scopePrice", &Details::scopePrice)
      .Field("rangePrice", &Details::rangePrice)
      .Field("StabilityPrice", &Details::StabilityPrice)
      .Field("magzinePrice", &Details::magzinePrice)
      .Field("damagePrice", &Details::damagePrice)
      .Field("silencerPrice", &Details::silencerPrice)
      .Field("GunMaterial", &Details::GunMaterial)
      .Field("GunTexture", &Details::GunTexture)
      .Field("texturePrice", &Details::texturePrice);
}

}  // namespace game
