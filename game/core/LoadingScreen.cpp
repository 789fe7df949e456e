/*
 * Drives a loading panel and its bar once per frame until an asynchronous scene load is done.
 */
#include "game/core/LoadingScreen.h"

#include "platform/core/Engine.h"

namespace game {

engine::Sequence LoadingScreen::Run(engine::Engine& engine, int sceneIndex, engine::Ref<engine::SceneObject> panel,
                                    engine::Ref<engine::Image> bar, std::shared_ptr<engine::AsyncOperation>& load) {
  if (panel) panel->SetActive(true);
  // Stored through the caller's reference, so Busy sees the load while it runs; that pointer must
  // outlive the sequence.
  load = engine.scenes().LoadSceneAsync(sceneIndex);
  while (!load->isDone()) {
    if (bar) bar->SetFillAmount(load->progress());
    co_await engine::NextFrame{};
  }
  if (load->failed() && panel) panel->SetActive(false);
}

}  // namespace game
