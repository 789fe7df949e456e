/*
 * Gives the second flow's tests an engine of their own and short helpers to create objects and let
 * time pass.
 */
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "tests/game/core/CoreFixture.h"

namespace game {

// A fresh store and engine, stepped by 20 ms frames.
class FlowFixture : public CoreFixture {
 protected:
  static constexpr double kFrame = 0.02;
  void TearDown() override {
    // The time scale is shared by all engines, so a test that pauses must not leave the next one
    // paused.
    engine::Time::SetTimeScale(1);
    CoreFixture::TearDown();
  }
  void Run(double seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  engine::SceneObject& Make(const char* name, engine::SceneObject* parent = nullptr) {
    return engine.CreateObject(name, parent);
  }

  engine::Engine engine;
};

}  // namespace game
