#pragma once

#include <string>

// One thing wrong with the shipped content: the file, the object path inside it (empty
// for the file as a whole) and what is wrong there.
struct ContentFault {
  std::string scene;
  std::string path;
  std::string message;

  // "scenes/mission.json: LevelManager/Level3: ..." as the checker prints it.
  std::string Text() const { return scene + ": " + (path.empty() ? "" : path + ": ") + message; }
};
