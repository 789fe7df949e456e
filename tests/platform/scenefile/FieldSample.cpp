/*
 * Describes the sample components to the type registry, so that scene files can set their members
 * by name and scene events can call their operations. Each Reflect() lists one type's own members,
 * and the variant adds just its extra field. RegisterSceneFileTestTypes() touches both types,
 * which has to happen before a scene names them.
 */
#include "FieldSample.h"

#include <algorithm>

namespace scenefiletest {

ENGINE_DEFINE_COMPONENT(FieldSample, engine::Behaviour)
ENGINE_DEFINE_COMPONENT(FieldSampleVariant, FieldSample)

void FieldSample::Reflect(engine::TypeBuilder<FieldSample>& t) {
  t.Static("sharedLevel", &FieldSample::sharedLevel).Static("sharedSky", &FieldSample::sharedSky);
  t.Field("type", &FieldSample::type);
  t.Field("flag", &FieldSample::flag)
      .Field("count", &FieldSample::count)
      .Field("small", &FieldSample::small)
      .Field("ratio", &FieldSample::ratio)
      .Field("precise", &FieldSample::precise)
      .Field("title", &FieldSample::title)
      .Field("mode", &FieldSample::mode)
      .Field("offset", &FieldSample::offset)
      .Field("turn", &FieldSample::turn)
      .Field("tint", &FieldSample::tint)
      .Field("target", &FieldSample::target)
      .Field("peer", &FieldSample::peer)
      .Field("numbers", &FieldSample::numbers)
      .Field("friends", &FieldSample::friends)
      .Field("peers", &FieldSample::peers)
      .Field("onFire", &FieldSample::onFire)
      .Field("reward", &FieldSample::reward)
      .Field("rewards", &FieldSample::rewards);
  // The setter clamps, so 15 is stored as 10 and -3 as 0 without an error.
  t.Property<int>(
      "limited", [](const FieldSample& s) { return s.limited_; },
      [](FieldSample& s, int v) { s.limited_ = std::clamp(v, 0, 10); });
  t.Op("Fire", &FieldSample::Fire).Op("Say", &FieldSample::Say).Op("AddCount", &FieldSample::AddCount);
}

void FieldSampleVariant::Reflect(engine::TypeBuilder<FieldSampleVariant>& t) {
  t.Field("extra", &FieldSampleVariant::extra);
}

void RegisterSceneFileTestTypes() {
  FieldSample::StaticType();
  FieldSampleVariant::StaticType();
}

}  // namespace scenefiletest

std::span<const std::pair<std::string_view, int>> engine::EnumNames<scenefiletest::Mode>::Get() {
  // The table is static because the returned span only points at it and would otherwise dangle.
  static const std::pair<std::string_view, int> names[] = {{"Calm", 0}, {"Alert", 1}, {"Hunt", 2}};
  return names;
}
