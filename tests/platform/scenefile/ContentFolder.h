#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/prefs/TempFolder.h"

// A temporary content root the test writes scene and template files into.
class ContentFolder {
 public:
  const std::filesystem::path& Path() const { return folder_.Path(); }

  // Writes `text` to a file at `relative`, making its folders.
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = Path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }

 private:
  TempFolder folder_;
};
