/*
 * A test fixture that joins an engine to a JSON scene loader reading from a temporary content
 * folder, with helpers that write and load a scene and then look things up in it by path.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ContentFolder.h"
#include "FieldSample.h"
#include "TestComponents.h"
#include "platform/core/Engine.h"
#include "platform/scenefile/JsonSceneLoader.h"

// An engine whose scenes come from a temporary content folder the test writes into.
class SceneFileTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs. The journal is static, so it is cleared to
  // drop what an earlier test logged.
  SceneFileTest() : loader(content.Path()) {
    scenefiletest::RegisterSceneFileTestTypes();
    enginetest::RegisterTestTypes();
    enginetest::Recorder::Journal().clear();
    engine.scenes().SetLoader(&loader);
  }

  engine::Scene& Load(const std::string& path, const std::string& text) {
    content.Write(path, text);
    return engine.scenes().LoadFileNow(path, path);
  }
  engine::SceneObject& Find(const std::string& path) {
    engine::SceneObject* o = engine.FindObject(path);
    // Throwing ends the test with the path in the message, where a null would crash it.
    if (!o) throw std::runtime_error("no active object " + path);
    return *o;
  }
  scenefiletest::FieldSample& Sample(const std::string& path) {
    auto* s = Find(path).GetComponent<scenefiletest::FieldSample>();
    if (!s) throw std::runtime_error("no FieldSample on " + path);
    return *s;
  }

  // The order matters: the loader is built from the folder's path, and the engine, which is given
  // a pointer to the loader, is destroyed first.
  ContentFolder content;
  engine::JsonSceneLoader loader;
  engine::Engine engine;
};
