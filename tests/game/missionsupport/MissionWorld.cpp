/*
 * Builds a running game around one mission scene for tests and takes it down again. Construction
 * binds a preference store, points the settings at the content folder and resets the run state.
 * Load turns the mode and level chosen since then into a build list and loads the scene, and Start
 * adds one frame. The lookups by path and by living receiver search the engine's current objects,
 * so they need a loaded scene.
 */
#include "MissionWorld.h"

#include "ArenaWorld.h"
#include "game/core/GameConstantsLocal.h"
#include "game/mission/GamePlay.h"
#include "kit/damage/DamageReceiver.h"
#include "platform/analytics/Analytics.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderSettings.h"
#include "platform/system/Application.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"

namespace missiontest {

namespace {

using game::GameConstantsLocal;

std::filesystem::path Content() { return kittest::ArenaWorld::PrepareContent(); }

}  // namespace

MissionWorld::MissionWorld(MissionLayout layout) : layout_(layout), loader_(Content()) {
  store_ = engine::PreferenceStore::Open(folder_.Path());
  engine::PlayerPrefs::Bind(store_.get());
  engine::Settings::SetContentDir(loader_.contentRoot());
  GameConstantsLocal::ResetToProcessStart();
  engine::Analytics::ClearRecent();
  engine::Application::ClearOpenedUrls();

  engine().scenes().SetLoader(&loader_);
}

MissionWorld::~MissionWorld() {
  // The objects go first, while this world's store is still bound, so a preference touched during
  // their destruction still has a store behind it.
  engine().DestroyAll();
  engine::PlayerPrefs::Bind(nullptr);
  GameConstantsLocal::ResetToProcessStart();
  engine::RenderSettings::Reset();
}

std::unique_ptr<MissionWorld> MissionWorld::Shipped() {
  auto world = std::make_unique<MissionWorld>();
  world->shipped_ = true;
  return world;
}

void MissionWorld::Load() {
  // Mode and level are read here and not at construction, so a test sets them before this call;
  // the shipped list uses neither them nor layout_.
  engine().scenes().SetBuildList(
      shipped_ ? engine::JsonSceneLoader::ReadBuildList(loader_.contentRoot() / "build.json")
               : WriteMissionBuild(folder_.Path(), layout_, GameConstantsLocal::SelectedMode, GameConstantsLocal::LevelNo));
  engine().scenes().LoadSceneNow(kMissionScene);
}

void MissionWorld::Start() {
  Load();
  Frames(1);
}

game::GamePlay& MissionWorld::mission() const {
  game::GamePlay* m = game::GamePlay::Current();
  if (!m) throw std::runtime_error("no mission is loaded");
  return *m;
}

engine::SceneObject& MissionWorld::Object(const std::string& path) {
  for (engine::SceneObject* o : engine().AllObjects()) {
    if (!o->IsDestroying() && o->Path() == path) return *o;
  }
  throw std::runtime_error("no object at " + path);
}

const std::string& MissionWorld::Text(const std::string& path) { return Get<engine::Text>(path).text; }

std::vector<kit::DamageReceiver*> MissionWorld::Alive(bool victims) {
  std::vector<kit::DamageReceiver*> out;
  for (kit::DamageReceiver* r : engine().FindObjectsOfType<kit::DamageReceiver>()) {
    if (!r->dead && r->victom == victims) out.push_back(r);
  }
  return out;
}

void MissionWorld::Kill(int count, bool victims) {
  // Taken once before the first hit, so deaths do not shift the indices, and too high a count
  // throws before anyone is hurt.
  std::vector<kit::DamageReceiver*> alive = Alive(victims);
  if (static_cast<size_t>(count) > alive.size()) throw std::runtime_error("not that many alive");
  for (int i = 0; i < count; ++i) {
    kit::DamageReceiver& r = *alive[static_cast<size_t>(i)];
    // One point more than is left: a receiver with 100 takes 101.
    r.TakeDamage(kit::DamageInfo{r.hitPoints + 1, {0, 0, 1}, {}, nullptr, true, false});
  }
}

}  // namespace missiontest
