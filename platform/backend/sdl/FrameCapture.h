#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Writes what has been drawn into the back buffer (before it is shown) to a PNG file.
class FrameCapture {
 public:
  // False with `error` set when the file cannot be written.
  static bool WritePng(const std::filesystem::path& file, int width, int height, std::string& error);
};

}  // namespace engine
