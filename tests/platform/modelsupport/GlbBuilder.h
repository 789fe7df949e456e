#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace modeltest {

// Writes binary glTF the way a content tool would: one buffer, an accessor per array,
// the rest of the document filled in by the caller.
class GlbBuilder {
 public:
  GlbBuilder();
  // An accessor over floats; `type` is "SCALAR", "VEC2", "VEC3", "VEC4" or "MAT4".
  int Floats(const std::vector<float>& values, const std::string& type);
  int Indices(const std::vector<uint16_t>& values);
  // VEC4 of unsigned bytes (joint indices).
  int Bytes4(const std::vector<uint8_t>& values);

  nlohmann::json doc;
  std::vector<unsigned char> Glb() const;
  void Write(const std::filesystem::path& file) const;

 private:
  int View(const void* data, size_t bytes);
  std::vector<unsigned char> bin_;
};

}  // namespace modeltest
