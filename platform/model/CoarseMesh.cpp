/*
 * Thins a triangle list by snapping vertices to a grid of cubes: each vertex maps to the first one
 * seen in its cube, then the triangles are rewritten through that map, and collapsed or repeated
 * ones are dropped. The vertices themselves are never touched.
 */
#include "platform/model/CoarseMesh.h"

#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace engine {

std::vector<uint32_t> CoarseMesh::Indices(const ModelMesh& mesh, float cell) {
  // Written this way round so that NaN, like zero or a negative size, returns the full mesh.
  if (!(cell > 0)) return mesh.indices;
  auto key = [cell](Vec3 p) {
    // Floor keeps -0.5 and 0.5 in different cells, where a plain cast would put both in cell 0.
    auto at = [cell](float v) { return static_cast<uint64_t>(static_cast<int64_t>(std::floor(v / cell)) & 0x1FFFFF); };
    return at(p.x) | at(p.y) << 21 | at(p.z) << 42;
  };
  std::unordered_map<uint64_t, uint32_t> first;
  std::vector<uint32_t> merged(mesh.vertices.size());
  for (uint32_t i = 0; i < mesh.vertices.size(); ++i) {
    merged[i] = first.try_emplace(key(mesh.vertices[i].position), i).first->second;
  }
  std::vector<uint32_t> out;
  std::unordered_set<uint64_t> seen;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    std::array<uint32_t, 3> v{};
    bool bad = false;
    for (size_t k = 0; k < 3; ++k) {
      uint32_t index = mesh.indices[t + k];
      bad = bad || index >= merged.size();
      v[k] = bad ? 0 : merged[index];
    }
    if (bad || v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) continue;
    // The same triangle from two places is drawn once; turned from its smallest
    // corner, so its winding is kept.
    size_t low = v[0] < v[1] ? (v[0] < v[2] ? 0 : 2) : (v[1] < v[2] ? 1 : 2);
    uint64_t a = v[low], b = v[(low + 1) % 3], c = v[(low + 2) % 3];
    // Corners 5, 2, 9 become the key 2, 9, 5. Three 21-bit indices fit one 64-bit key; triangles
    // with a larger index are kept without the duplicate test.
    if (c < (1u << 21) && b < (1u << 21) && a < (1u << 21) && !seen.insert(a << 42 | b << 21 | c).second) continue;
    out.insert(out.end(), {v[0], v[1], v[2]});
  }
  return out;
}

}  // namespace engine
