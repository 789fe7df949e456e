/*
 * Assembles a binary glTF in memory: raw arrays are appended to one byte buffer, and a JSON
 * document records a buffer view and an accessor for each. The accessor calls return the index
 * that the caller then puts into the meshes, skins and animations of `doc`. Data is only ever
 * appended, so indices and offsets already given out stay valid. Packing works on copies of both
 * parts, so a builder can be added to and packed again.
 */
#include "GlbBuilder.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace modeltest {
namespace {

// Shifting takes the lowest byte first, so these words come out little-endian on any host: 2
// becomes 02 00 00 00.
void Put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

int Width(const std::string& type) {
  if (type == "SCALAR") return 1;
  if (type == "VEC2") return 2;
  if (type == "VEC3") return 3;
  if (type == "MAT4") return 16;
  return 4;
}

}  // namespace

GlbBuilder::GlbBuilder() {
  doc = {{"asset", {{"version", "2.0"}}}, {"scene", 0}, {"scenes", {{{"nodes", nlohmann::json::array()}}}},
         {"nodes", nlohmann::json::array()}, {"accessors", nlohmann::json::array()},
         {"bufferViews", nlohmann::json::array()}};
}

int GlbBuilder::View(const void* data, size_t bytes) {
  while (bin_.size() % 4) bin_.push_back(0);
  // Taken after the padding, so the view starts on a multiple of four, as float accessors need:
  // after 6 bytes of indices the next one starts at 8.
  size_t at = bin_.size();
  bin_.resize(at + bytes);
  std::memcpy(bin_.data() + at, data, bytes);
  doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", at}, {"byteLength", bytes}});
  return static_cast<int>(doc["bufferViews"].size()) - 1;
}

int GlbBuilder::Floats(const std::vector<float>& values, const std::string& type) {
  int width = Width(type);
  nlohmann::json a = {{"bufferView", View(values.data(), values.size() * 4)}, {"componentType", 5126},
                      {"count", values.size() / static_cast<size_t>(width)}, {"type", type}};
  // glTF requires bounds on POSITION accessors; here each non-empty VEC3 array gets them, normals
  // and translations too. i % 3 picks the component, so the array must hold whole triples.
  if (type == "VEC3" && !values.empty()) {
    std::vector<float> lo(values.begin(), values.begin() + 3), hi = lo;
    for (size_t i = 0; i < values.size(); ++i) lo[i % 3] = std::min(lo[i % 3], values[i]), hi[i % 3] = std::max(hi[i % 3], values[i]);
    a["min"] = lo;
    a["max"] = hi;
  }
  doc["accessors"].push_back(a);
  return static_cast<int>(doc["accessors"].size()) - 1;
}

int GlbBuilder::Indices(const std::vector<uint16_t>& values) {
  doc["accessors"].push_back({{"bufferView", View(values.data(), values.size() * 2)}, {"componentType", 5123},
                              {"count", values.size()}, {"type", "SCALAR"}});
  return static_cast<int>(doc["accessors"].size()) - 1;
}

int GlbBuilder::Bytes4(const std::vector<uint8_t>& values) {
  doc["accessors"].push_back({{"bufferView", View(values.data(), values.size())}, {"componentType", 5121},
                              {"count", values.size() / 4}, {"type", "VEC4"}});
  return static_cast<int>(doc["accessors"].size()) - 1;
}

std::vector<unsigned char> GlbBuilder::Glb() const {
  nlohmann::json d = doc;
  std::vector<unsigned char> bin = bin_;
  while (bin.size() % 4) bin.push_back(0);
  // A caller's own "buffers" entry is kept; otherwise the length written is the padded one, equal
  // to the chunk's below.
  if (!d.contains("buffers")) d["buffers"] = {{{"byteLength", bin.size()}}};
  std::string text = d.dump();
  while (text.size() % 4) text.push_back(' ');
  std::vector<unsigned char> out;
  Put32(out, 0x46546C67);  // "glTF"
  Put32(out, 2);
  // The file header is 12 bytes and each chunk header 8. Both parts are padded by now, the JSON
  // with spaces so that it still parses, so the sizes agree with what is written.
  Put32(out, static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
  Put32(out, static_cast<uint32_t>(text.size()));
  Put32(out, 0x4E4F534A);  // "JSON"
  out.insert(out.end(), text.begin(), text.end());
  Put32(out, static_cast<uint32_t>(bin.size()));
  Put32(out, 0x004E4942);  // "BIN"
  out.insert(out.end(), bin.begin(), bin.end());
  return out;
}

void GlbBuilder::Write(const std::filesystem::path& file) const {
  std::filesystem::create_directories(file.parent_path());
  std::vector<unsigned char> bytes = Glb();
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace modeltest
