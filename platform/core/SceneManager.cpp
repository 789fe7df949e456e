/*
 * Keeps the list of scenes and carries out loads and unloads. Requests by name or build index go
 * through Enqueue into a queue, and Advance feeds the front one to StepRequest until it reports
 * that it is finished. A load builds the new scene beside the old ones with BuildScene, then, for
 * a single load, unloads the others, marks the new one loaded and hands it to the engine for
 * activation. LoadSceneNow and LoadFileNow take the same steps at once, without the queue. A
 * failed build leaves the previous scenes in place.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFileReader.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

// Starts with an empty scene, so active_ points at a scene before anything has been loaded.
SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  Scene& first = CreateScene("Untitled");
  active_ = &first;
}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuildList(std::vector<BuildEntry> entries) { build_ = std::move(entries); }

int SceneManager::BuildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < build_.size(); ++i) {
    if (build_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Runtime scenes carry build index -1 and are loaded from the start, since there is no file to
// build.
Scene& SceneManager::CreateScene(std::string name) {
  auto scene = std::make_unique<Scene>(nextHandle_++, std::move(name), "", -1);
  scene->loaded_ = true;
  scenes_.push_back(std::move(scene));
  return *scenes_.back();
}

// Made on first use and held outside scenes_, which is why UnloadAllBut, the lookups and
// sceneCount do not reach it.
Scene& SceneManager::KeptScene() {
  if (!kept_) {
    kept_ = std::make_unique<Scene>(nextHandle_++, "KeptAcrossLoads", "", -1);
    kept_->loaded_ = true;
  }
  return *kept_;
}

Scene& SceneManager::GetActiveScene() { return *active_; }

bool SceneManager::SetActiveScene(Scene& scene) {
  // The kept scene is refused even though it is loaded; active_ has to point into scenes_, where
  // Unload can replace it.
  if (!scene.isLoaded() || &scene == kept_.get()) return false;
  active_ = &scene;
  return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : scenes_) {
    if (s->name() == name) return s.get();
  }
  return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
  for (auto& s : scenes_) {
    if (s->buildIndex() == buildIndex) return s.get();
  }
  return nullptr;
}

// With three entries in the build list, indices 0 to 2 are queued. Anything else gets an operation
// that is already done and failed, so a caller waiting on it doesn't wait forever.
std::shared_ptr<AsyncOperation> SceneManager::Enqueue(Request::Kind kind, int buildIndex, LoadMode mode, bool async) {
  auto op = std::make_shared<AsyncOperation>();
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("Scene " + std::to_string(buildIndex) + " is not in the build list");
    op->failed_ = true;
    op->done_ = true;
    return op;
  }
  requests_.push_back({kind, buildIndex, mode, op, async, 0});
  return op;
}

void SceneManager::LoadScene(int buildIndex, LoadMode mode) { Enqueue(Request::Kind::Load, buildIndex, mode, false); }

void SceneManager::LoadScene(std::string_view name, LoadMode mode) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene \"" + std::string(name) + "\" is not in the build list");
    return;
  }
  LoadScene(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadMode mode) {
  return Enqueue(Request::Kind::Load, buildIndex, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadMode mode) {
  int index = BuildIndexOf(name);
  if (index < 0) Log::Error("Scene \"" + std::string(name) + "\" is not in the build list");
  // An unknown name still goes to Enqueue as -1, so the caller gets a failed operation rather than
  // a null pointer.
  return Enqueue(Request::Kind::Load, index < 0 ? -1 : index, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
  return Enqueue(Request::Kind::Unload, buildIndex, LoadMode::Additive, true);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  int index = BuildIndexOf(name);
  if (index < 0) Log::Error("Scene \"" + std::string(name) + "\" is not in the build list");
  return Enqueue(Request::Kind::Unload, index < 0 ? -1 : index, LoadMode::Additive, true);
}

// Adds a scene marked pending but not loaded and lets the loader fill it. Whatever the loader
// throws is passed on after the scene has been removed again, so callers either get a complete
// scene or find the list without it.
Scene* SceneManager::BuildScene(int buildIndex, const std::string& path, const std::string& name, LoadMode mode) {
  std::vector<std::function<void()>> look;
  if (mode == LoadMode::Single) {
    // The statics are reset while the old scene is still loaded, so their current values are
    // captured first; if the build fails, the old scene carries on with them.
    look = TypeRegistry::Instance().KeepSceneStatics();
    TypeRegistry::Instance().ResetSceneStatics();
  }
  auto scene = std::make_unique<Scene>(nextHandle_++, name, path, buildIndex);
  scene->pending_ = true;
  Scene& s = *scene;
  scenes_.push_back(std::move(scene));
  try {
    if (!loader_) throw SceneLoadError(path + ": no scene loader is set");
    loader_->Build(path, s, engine_);
  } catch (...) {
    for (auto& putBack : look) putBack();
    // The objects go before the Scene they belong to is freed by the erase.
    engine_.DestroyScene(s);
    scenes_.erase(std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &s; }));
    throw;
  }
  return &s;
}

void SceneManager::UnloadAllBut(Scene* keep) {
  // Unload erases from scenes_, so the scenes to drop are collected before the first one goes.
  std::vector<Scene*> old;
  for (auto& s : scenes_) {
    if (s.get() != keep) old.push_back(s.get());
  }
  for (Scene* s : old) Unload(*s);
}

void SceneManager::Unload(Scene& scene) {
  engine_.DestroyScene(scene);
  scene.loaded_ = false;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &scene; });
  // Ownership moves out of the list first, which keeps the scene alive until the end of this
  // function, while its address is still compared with active_.
  std::unique_ptr<Scene> gone = std::move(*it);
  scenes_.erase(it);
  if (active_ == &scene) {
    // Losing the active scene makes the first remaining one active; if none is left, an empty one
    // is created so that active_ never dangles.
    if (scenes_.empty()) CreateScene("Untitled");
    active_ = scenes_.front().get();
  }
}

// Moves one request forward and returns true when it can leave the queue. A synchronous load
// normally passes through all stages in one call. An asynchronous one takes at least three:
// progress 0.3, then built at 0.9, then activated at 1.
bool SceneManager::StepRequest(Request& r) {
  AsyncOperation& op = *r.op;
  const BuildEntry& entry = build_[static_cast<size_t>(r.buildIndex)];
  if (r.kind == Request::Kind::Unload) {
    if (Scene* s = GetSceneByBuildIndex(r.buildIndex)) {
      Unload(*s);
    } else {
      Log::Warning("Scene \"" + entry.name + "\" is not loaded");
      op.failed_ = true;
    }
    op.progress_ = 1;
    op.done_ = true;
    return true;
  }
  // Asynchronous loads show their progress: read on the first frame, build on the
  // second, and switch over once activation is allowed.
  if (r.async && r.stage == 0) {
    r.stage = 1;
    op.progress_ = 0.3f;
    return false;
  }
  Scene* built = nullptr;
  if (r.stage <= 1) {
    try {
      built = BuildScene(r.buildIndex, entry.path, entry.name, r.mode);
    } catch (const std::exception& e) {
      // A failed load also counts as finished, so the requests behind it still get their turn.
      Log::Error(std::string("Scene load failed: ") + e.what());
      op.failed_ = true;
      op.done_ = true;
      op.progress_ = 1;
      return true;
    }
    // Stage 2 stops later calls from building the scene again while activation is being held back.
    r.stage = 2;
    op.progress_ = 0.9f;
    if (r.async) return false;
  }
  // While this is false the request stays at the front, so everything queued behind it waits too.
  if (!op.allowSceneActivation) return false;
  // The switch may happen in a later call than the build, so the scene is looked up by its pending
  // mark and build index instead of being remembered.
  built = nullptr;
  for (auto& s : scenes_) {
    if (s->pending_ && s->buildIndex() == r.buildIndex) built = s.get();
  }
  if (!built) return true;
  // The old scenes go before the new one is activated, and active_ is set before that too, so code
  // run by the activation already gets the new scene from GetActiveScene.
  if (r.mode == LoadMode::Single) UnloadAllBut(built);
  built->loaded_ = true;
  if (r.mode == LoadMode::Single) active_ = built;
  engine_.ActivateScene(*built);
  op.progress_ = 1;
  op.done_ = true;
  return true;
}

void SceneManager::Advance() {
  // One request at a time, in order; a finished one lets the next start at once.
  while (!requests_.empty()) {
    if (!StepRequest(requests_.front())) return;
    requests_.pop_front();
  }
}

// Does not touch the queue: requests already waiting stay there for the next Advance. A bad index
// throws before anything changes, and a build error reaches the caller directly.
Scene& SceneManager::LoadSceneNow(int buildIndex, LoadMode mode) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings())
    throw SceneLoadError("scene " + std::to_string(buildIndex) + " is not in the build list");
  const BuildEntry& entry = build_[static_cast<size_t>(buildIndex)];
  Scene* built = BuildScene(buildIndex, entry.path, entry.name, mode);
  if (mode == LoadMode::Single) UnloadAllBut(built);
  built->loaded_ = true;
  if (mode == LoadMode::Single) active_ = built;
  engine_.ActivateScene(*built);
  return *built;
}

// The scene gets build index -1, so it can't be unloaded through UnloadSceneAsync, which accepts
// only indices and names from the build list.
Scene& SceneManager::LoadFileNow(const std::string& path, std::string name, LoadMode mode) {
  Scene* built = BuildScene(-1, path, std::move(name), mode);
  if (mode == LoadMode::Single) UnloadAllBut(built);
  built->loaded_ = true;
  if (mode == LoadMode::Single) active_ = built;
  engine_.ActivateScene(*built);
  return *built;
}

}  // namespace engine
