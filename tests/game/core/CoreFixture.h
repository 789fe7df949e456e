#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/core/GameConstantsLocal.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/platform/prefs/TempFolder.h"

namespace game {

// A fresh preference store in a temporary folder, bound for PlayerPrefs, and the run
// state as at process start.
class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = engine::PreferenceStore::Open(folder_.Path());
    engine::PlayerPrefs::Bind(store_.get());
    GameConstantsLocal::ResetToProcessStart();
  }
  void TearDown() override {
    engine::PlayerPrefs::Bind(nullptr);
    GameConstantsLocal::ResetToProcessStart();
  }

  TempFolder folder_;
  std::unique_ptr<engine::PreferenceStore> store_;
};

}  // namespace game
