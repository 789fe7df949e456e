/*
 * Gives the fuzz targets a scratch folder on disk, made at the first call of Folder() and removed
 * when the process exits normally.
 */
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

// A scratch folder for one fuzzing process; each input is written into it as a file.
class FuzzFolder {
 public:
  FuzzFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "commando-fuzz-XXXXXX").string();
    // mkdtemp fills in the X's in place, so it needs a writable string, and the unique name keeps
    // parallel processes apart.
    root_ = mkdtemp(pattern.data());
  }
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  const std::filesystem::path& Path() const { return root_; }
  std::filesystem::path Write(const std::string& relative, const uint8_t* data, size_t size) const {
    const auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // a reader gets the path.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    return file;
  }

 private:
  std::filesystem::path root_;
};

inline FuzzFolder& Folder() {
  static FuzzFolder folder;
  return folder;
}

}  // namespace fuzz
