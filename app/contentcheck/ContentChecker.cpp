/*
 * Loads each scene of a build list in an engine of its own and gathers what is wrong with it as
 * faults instead of stopping at the first. The constructor reads the catalogue names once;
 * CheckBuildList sets the static game selection, loads a scene and hands the engine to CheckScene.
 * That compares asset names with the catalogues, tries out animation and timeline calls without
 * firing them, and passes mission and activity scenes on to their own checks. Faults are appended
 * to one list in the order the checks run.
 */
#include "app/contentcheck/ContentChecker.h"

#include <unordered_map>

#include <nlohmann/json.hpp>

#include "app/common/CatalogueFile.h"
#include "app/common/ClipCatalogue.h"
#include "app/common/MaterialCatalogue.h"
#include "app/common/SpriteCatalogue.h"
#include "app/common/TextureCatalogue.h"
#include "app/contentcheck/ActivityContentCheck.h"
#include "app/contentcheck/MissionContentCheck.h"
#include "game/core/GameConstantsLocal.h"
#include "game/mission/GamePlay.h"
#include "game/mission/TimelineController.h"
#include "game/mission/TimelineManager.h"
#include "game/secondflow/ActivityManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldError.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/SceneFileReader.h"
#include "platform/core/TypeInfo.h"
#include "platform/host/EngineHost.h"
#include "platform/scenefile/JsonSceneLoader.h"
#include "platform/timeline/TimelineAsset.h"

namespace {

// Collects the "name" of the entries ForEach visits. Being a set, it keeps a repeated name once,
// so duplicates are not reported here.
std::set<std::string> Names(const std::filesystem::path& file, std::string_view list,
                            std::initializer_list<std::string_view> keys) {
  std::set<std::string> names;
  CatalogueFile::ForEach(file, list, keys, [&](const nlohmann::json& entry, const std::string&, const std::string&) {
    names.insert(entry["name"].get<std::string>());
  });
  return names;
}

// Every object of the scene by its path, inactive ones included, as timelines name them.
using Paths = std::unordered_map<std::string, engine::SceneObject*>;

// emplace keeps the first object when two share a path, so a later one of the same path cannot be
// found through this map.
Paths ByPath(engine::Engine& engine) {
  Paths paths;
  for (engine::SceneObject* o : engine.AllObjects()) paths.emplace(o->Path(), o);
  return paths;
}

// A scene call that would fail only when it fires: its target and operation, now.
void CheckCall(engine::SceneObject* target, const std::string& operation, const nlohmann::json& argument,
               const std::string& scene, const std::string& where, std::vector<ContentFault>& out) {
  // Validate needs an object to look the operation up on, so a missing target is reported here and
  // goes no further.
  if (!target) {
    out.push_back({scene, where, "calls " + operation + " on an object that is not in the scene"});
    return;
  }
  // Only a FieldError becomes a fault; another exception would leave the check and end the whole
  // run.
  try {
    engine::SceneEvent::Validate({target, operation, argument});
  } catch (const engine::FieldError& e) {
    out.push_back({scene, where, e.what()});
  }
}

void CheckTimeline(const Paths& paths, const engine::TimelineAsset& timeline, engine::SceneObject& player,
                   const std::string& scene, std::vector<ContentFault>& out) {
  for (const auto& s : timeline.signals) {
    auto found = paths.find(s.target);
    // An empty target means the object that plays the timeline. A path not in the map becomes
    // null, which CheckCall turns into a fault.
    engine::SceneObject* target = s.target.empty() ? &player : found == paths.end() ? nullptr : found->second;
    CheckCall(target, s.operation, s.argument.get(), scene,
              "timeline " + timeline.name + " at " + std::to_string(s.time) + " s (" + s.target + ")", out);
  }
}

}  // namespace

ContentChecker::ContentChecker(const std::filesystem::path& contentDir) : contentDir_(contentDir) {
  clips_ = Names(contentDir / "clips.json", "clips", ClipCatalogue::kKeys);
  materials_ = Names(contentDir / "materials.json", "materials", MaterialCatalogue::kKeys);
  pictures_ = Names(contentDir / "textures.json", "textures", TextureCatalogue::kKeys);
  // Sprites join the textures in one set because an asset field may name either. The sprite fault
  // still speaks of sprites.json alone.
  for (const auto& n : Names(contentDir / "sprites.json", "sprites", SpriteCatalogue::kKeys)) pictures_.insert(n);
}

std::vector<ContentFault> ContentChecker::CheckBuildList(const std::vector<engine::BuildEntry>& list,
                                                         const std::filesystem::path& dataDir) const {
  std::vector<ContentFault> faults;
  for (size_t i = 0; i < list.size(); ++i) {
    // A plain level without its opening cutscene, so the mission sets up as in play.
    game::GameConstantsLocal::ResetToProcessStart();
    game::GameConstantsLocal::SelectedMode = game::GameConstantsLocal::Mode::Day;
    game::GameConstantsLocal::LevelNo = 2;
    // A new host for each scene keeps objects left by one scene out of the next one's checks. The
    // game selection is static and not part of the host, which is why it is reset above.
    engine::EngineHost host(engine::EngineConfig{}, dataDir);
    engine::JsonSceneLoader loader(contentDir_);
    host.engine().scenes().SetLoader(&loader);
    host.engine().scenes().SetBuildList(list);
    try {
      host.engine().scenes().LoadSceneNow(static_cast<int>(i));
    } catch (const engine::SceneLoadError& e) {
      // A scene that does not load gets one fault with an empty path, for the file as a whole. Its
      // content is skipped and the next scene is still checked.
      faults.push_back({list[i].path, "", e.what()});
      continue;
    }
    for (auto& f : CheckScene(host.engine(), list[i].path)) faults.push_back(std::move(f));
  }
  // The selection made in the loop is static and would otherwise outlast this call.
  game::GameConstantsLocal::ResetToProcessStart();
  return faults;
}

std::vector<ContentFault> ContentChecker::CheckScene(engine::Engine& engine, const std::string& scene) const {
  std::vector<ContentFault> out;
  for (engine::SceneObject* o : engine.AllObjects()) {
    for (const auto& c : o->components()) {
      const engine::TypeInfo& type = c->GetType();
      for (auto [owner, field] : type.AllFields()) {
        // A picture named by a plain text field draws as a blank rectangle when missing.
        const bool sprite = field->kind == "text" && (field->name == "sprite" || field->name.ends_with("Sprite"));
        if (field->kind != "clip" && field->kind != "asset" && !sprite) continue;
        // The field is read through the type that declares it, which can differ from the
        // component's own type, hence the cast by owner.
        nlohmann::json value = field->write(owner->cast(*c));
        // An empty name means nothing was assigned, which is no fault here.
        if (!value.is_string() || value.get<std::string>().empty()) continue;
        const std::string name = value.get<std::string>();
        const std::string where = o->Path() + " " + type.name + "." + field->name;
        // The order of these cases matters. A sprite field has kind "text" and is settled first. A
        // field called "material" must be in the materials, so a name found only among the
        // pictures is a fault there, while an asset field of another name accepts it.
        if (sprite) {
          if (!pictures_.contains(name)) out.push_back({scene, where, "no sprite named \"" + name + "\" in sprites.json"});
        } else if (field->kind == "clip" && !clips_.contains(name)) {
          out.push_back({scene, where, "no clip named \"" + name + "\" in clips.json"});
        } else if (field->kind == "asset" && field->name == "material" && !materials_.contains(name)) {
          out.push_back({scene, where, "no material named \"" + name + "\" in materials.json"});
        } else if (field->kind == "asset" && !materials_.contains(name) && !pictures_.contains(name)) {
          out.push_back({scene, where, "no material, texture or sprite named \"" + name + "\""});
        }
      }
    }
  }
  for (auto* animator : engine.FindObjectsOfType<engine::Animator>(true)) {
    for (const auto& clip : animator->controller().clips) {
      for (const auto& e : clip.events) {
        // Animation events carry no target of their own: they are checked against the object that
        // holds the animator.
        CheckCall(&animator->gameObject(), e.operation, e.argument.value, scene,
                  animator->gameObject().Path() + " animation " + clip.name, out);
      }
    }
  }
  // Built once and shared by the managers and controllers below, since it walks the whole scene.
  const Paths paths = ByPath(engine);
  for (auto* manager : engine.FindObjectsOfType<game::TimelineManager>(true)) {
    for (const auto& timeline : manager->Custscens) {
      // An empty entry has no signals to check. MissionContentCheck reports it where the cutscene
      // list expects a timeline.
      if (timeline) CheckTimeline(paths, *timeline, manager->gameObject(), scene, out);
    }
  }
  for (auto* controller : engine.FindObjectsOfType<game::TimelineController>(true)) {
    if (controller->OverideThisTimeline) {
      CheckTimeline(paths, *controller->OverideThisTimeline, controller->gameObject(), scene, out);
    }
  }
  // These checks run only in scenes that hold the matching manager, so a menu scene without either
  // passes them by.
  if (auto* gp = engine.FindObjectOfType<game::GamePlay>(true)) MissionContentCheck::Check(engine, *gp, scene, out);
  if (auto* activities = engine.FindObjectOfType<game::ActivityManager>(true)) {
    ActivityContentCheck::Check(engine, *activities, scene, out);
  }
  return out;
}
