/*
 * Registers the test components' fields, operations and statics, by which clones, wired events and
 * scene loads reach them, and holds the journal that the Recorders share.
 */
#include "TestComponents.h"

namespace enginetest {

ENGINE_DEFINE_COMPONENT(Recorder, engine::Behaviour)
ENGINE_DEFINE_COMPONENT(Quiet, engine::Behaviour)
ENGINE_DEFINE_COMPONENT(SceneTint, engine::Component)

std::vector<std::string>& Recorder::Journal() {
  // One list for the whole process, made on first use; lines stay until a test clears them.
  static std::vector<std::string> journal;
  return journal;
}

void Recorder::Reflect(engine::TypeBuilder<Recorder>& t) {
  // createdAt, updates, lastArg and duringUpdate are not registered here, so they have no name to
  // be reached by.
  t.Field("label", &Recorder::label)
      .Field("other", &Recorder::other)
      .Field("peer", &Recorder::peer)
      .Field("targets", &Recorder::targets)
      .Field("onPoke", &Recorder::onPoke)
      .Op("Poke", &Recorder::Poke)
      .Op("PokeWith", &Recorder::PokeWith)
      .Op("Poke", &Recorder::PokeWith);  // a second form under one name
}

void Quiet::Reflect(engine::TypeBuilder<Quiet>& t) { t.Field("value", &Quiet::value); }
void SceneTint::Reflect(engine::TypeBuilder<SceneTint>& t) {
  // Ties Reset to scene loads, so a scene loaded in place of another starts with tint 0.
  t.Static("tint", &SceneTint::tint).StaticsResetWithScene(&SceneTint::Reset);
}

void RegisterTestTypes() {
  Recorder::StaticType();
  Quiet::StaticType();
  SceneTint::StaticType();
}

}  // namespace enginetest
