#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Scene.h"

namespace engine {

class Engine;
class SceneFileReader;

enum class LoadMode { Single, Additive };

struct BuildEntry {
  std::string name;
  std::string path;
};

// The build list and the loaded scenes. Loads run at the end of the frame that asked
// for them (asynchronous ones over the following frames), so the caller's frame
// finishes with the old scene intact.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void SetLoader(SceneFileReader* loader) { loader_ = loader; }
  void SetBuildList(std::vector<BuildEntry> entries);
  const std::vector<BuildEntry>& buildList() const { return build_; }
  int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
  // Build index of a scene name, or -1.
  int BuildIndexOf(std::string_view name) const;

  // Unknown names and indices are logged and ignored (the caller's scene stays).
  void LoadScene(int buildIndex, LoadMode mode = LoadMode::Single);
  void LoadScene(std::string_view name, LoadMode mode = LoadMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadMode mode = LoadMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Single);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
  // Loads now, outside the frame (start-up, tests). Throws SceneLoadError.
  Scene& LoadSceneNow(int buildIndex, LoadMode mode = LoadMode::Single);
  Scene& LoadFileNow(const std::string& path, std::string name, LoadMode mode = LoadMode::Single);

  Scene& GetActiveScene();
  bool SetActiveScene(Scene& scene);
  Scene* GetSceneByName(std::string_view name);
  Scene* GetSceneByBuildIndex(int buildIndex);
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene& GetSceneAt(int index) { return *scenes_[static_cast<size_t>(index)]; }
  // Runtime scene (empty, not from the build list).
  Scene& CreateScene(std::string name);
  // Where KeepAcrossLoads puts objects; never unloaded by single loads.
  Scene& KeptScene();
  bool HasPendingWork() const { return !requests_.empty(); }

  // The engine calls this once a frame, after the late updates.
  void Advance();

 private:
  struct Request {
    enum class Kind { Load, Unload } kind;
    int buildIndex;
    LoadMode mode;
    std::shared_ptr<AsyncOperation> op;
    bool async;
    int stage = 0;
  };

  bool StepRequest(Request& r);
  // A scene loaded in place of everything starts from the scene statics' start values.
  Scene* BuildScene(int buildIndex, const std::string& path, const std::string& name, LoadMode mode);
  void Unload(Scene& scene);
  void UnloadAllBut(Scene* keep);
  std::shared_ptr<AsyncOperation> Enqueue(Request::Kind kind, int buildIndex, LoadMode mode, bool async);

  Engine& engine_;
  SceneFileReader* loader_ = nullptr;
  std::vector<BuildEntry> build_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> kept_;
  Scene* active_ = nullptr;
  std::deque<Request> requests_;
  int nextHandle_ = 1;
};

}  // namespace engine
