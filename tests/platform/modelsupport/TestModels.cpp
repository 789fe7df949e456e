/*
 * Generates two small models for the tests, one skinned and one moved by its nodes alone. Box
 * geometry is computed first, stored through the builder as accessors, and then tied together by
 * nodes, skins and animation channels in the JSON document. Those links are plain index numbers,
 * so the order in which nodes and meshes are added is part of each model. Adding a node in the
 * middle shifts every number after it.
 */
#include "TestModels.h"

#include <array>
#include <cmath>

namespace modeltest {
namespace {

using Json = nlohmann::json;

// Positions and normals hold three floats per vertex in the same order; indices name vertices,
// three to a triangle.
struct Geometry {
  std::vector<float> positions, normals;
  std::vector<uint16_t> indices;
};

// A box from `lo` to `hi` in rings of four corners at each height, triangles wound
// counter-clockwise seen from outside, normals pointing out from the axis.
Geometry Column(float half, const std::vector<float>& heights, float cx = 0, float cz = 0) {
  Geometry g;
  const std::array<std::array<float, 2>, 4> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
  for (float y : heights) {
    for (auto [x, z] : corners) {
      g.positions.insert(g.positions.end(), {cx + x * half, y, cz + z * half});
      // Scales the diagonal to unit length: corner (1, 1) gets the normal (0.707, 0, 0.707). The
      // four sides share these vertices, so a normal belongs to a corner and not to a face.
      float n = std::sqrt(2.0f) / 2;
      g.normals.insert(g.normals.end(), {x * n, 0, z * n});
    }
  }
  // The indices are taken by value, so swapping them below changes this triangle only.
  auto tri = [&](uint16_t a, uint16_t b, uint16_t c, float ox, float oy, float oz) {
    // Turned so that its face points away from (ox, oy, oz), inside the box.
    auto p = [&](uint16_t i) { return std::array<float, 3>{g.positions[i * 3], g.positions[i * 3 + 1], g.positions[i * 3 + 2]}; };
    auto A = p(a), B = p(b), C = p(c);
    float u[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]}, v[3] = {C[0] - A[0], C[1] - A[1], C[2] - A[2]};
    float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    float out[3] = {(A[0] + B[0] + C[0]) / 3 - ox, (A[1] + B[1] + C[1]) / 3 - oy, (A[2] + B[2] + C[2]) / 3 - oz};
    // u x v is the normal that the order a, b, c gives. If it points against the direction from
    // the inside point to the triangle's centre, swapping two corners turns the face round, so
    // callers may pass corners in either order.
    if (n[0] * out[0] + n[1] * out[1] + n[2] * out[2] < 0) std::swap(b, c);
    g.indices.insert(g.indices.end(), {a, b, c});
  };
  auto rings = static_cast<uint16_t>(heights.size());
  for (uint16_t r = 0; r + 1 < rings; ++r) {
    float mid = (heights[r] + heights[r + 1u]) / 2;
    for (uint16_t k = 0; k < 4; ++k) {
      // The modulo closes the ring: for k = 3 in the lowest ring the side has a = 3, b = 0, c = 4,
      // d = 7.
      auto a = static_cast<uint16_t>(r * 4 + k), b = static_cast<uint16_t>(r * 4 + (k + 1) % 4);
      auto c = static_cast<uint16_t>(b + 4), d = static_cast<uint16_t>(a + 4);
      tri(a, b, c, cx, mid, cz);
      tri(a, c, d, cx, mid, cz);
    }
  }
  float midAll = (heights.front() + heights.back()) / 2;
  // The first and last rings are closed with two triangles each. With three heights the bases are
  // 0 and 8, and the whole column has 16 side and 4 end triangles.
  for (uint16_t base : {uint16_t(0), static_cast<uint16_t>((rings - 1) * 4)}) {
    tri(base, base + 1, base + 2, cx, midAll, cz);
    tri(base, base + 2, base + 3, cx, midAll, cz);
  }
  return g;
}

Json Primitive(GlbBuilder& b, const Geometry& g, int material) {
  Json attributes = {{"POSITION", b.Floats(g.positions, "VEC3")}, {"NORMAL", b.Floats(g.normals, "VEC3")}};
  return {{"attributes", attributes}, {"indices", b.Indices(g.indices)}, {"material", material}};
}

int AddNode(GlbBuilder& b, Json node) {
  b.doc["nodes"].push_back(std::move(node));
  return static_cast<int>(b.doc["nodes"].size()) - 1;
}

}  // namespace

GlbBuilder SkinnedColumn(float halfWidth, const char* material) {
  GlbBuilder b;
  Geometry g = Column(halfWidth, {0, 1, 2});
  b.doc["materials"] = {{{"name", material}, {"pbrMetallicRoughness", {{"baseColorFactor", {0.8, 0.2, 0.2, 1}}}}}};
  Json prim = Primitive(b, g, 0);
  std::vector<float> colors;
  std::vector<uint8_t> joints;
  std::vector<float> weights;
  for (size_t v = 0; v < g.positions.size() / 3; ++v) {
    colors.insert(colors.end(), {1, 0.5f, 0.5f, 1});
    // The rings lie at 0, 1 and 2, so only the one at 2 passes. The band between 1 and 2 is
    // therefore the part that deforms when the torso turns.
    bool top = g.positions[v * 3 + 1] > 1.5f;
    joints.insert(joints.end(), {static_cast<uint8_t>(top ? 1 : 0), 0, 0, 0});
    // The whole weight is on the first slot, so the zeros in the other three joint slots have no
    // effect.
    weights.insert(weights.end(), {1, 0, 0, 0});
  }
  prim["attributes"]["COLOR_0"] = b.Floats(colors, "VEC4");
  prim["attributes"]["JOINTS_0"] = b.Bytes4(joints);
  prim["attributes"]["WEIGHTS_0"] = b.Floats(weights, "VEC4");
  b.doc["meshes"] = {{{"name", "Column"}, {"primitives", {prim}}}};
  // The hips become node 0 and name child 1 before it exists, so the torso has to be the very next
  // node added. The skin's joints and the clips' targets use the same numbers.
  int hips = AddNode(b, {{"name", "Hips"}, {"children", {1}}});
  AddNode(b, {{"name", "Torso"}, {"translation", {0, 1, 0}}});
  int body = AddNode(b, {{"name", "Body"}, {"mesh", 0}, {"skin", 0}});
  b.doc["scenes"][0]["nodes"] = {hips, body};
  // Matrices are column by column, so the last four numbers hold the translation. The torso's (0,
  // -1, 0) undoes its rest offset of a metre, which leaves the vertices in place in the rest pose.
  std::vector<float> inverseBind = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                                    1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1};
  b.doc["skins"] = {{{"name", "Rig"}, {"joints", {0, 1}}, {"inverseBindMatrices", b.Floats(inverseBind, "MAT4")}}};
  // A quaternion holds the half angle: for 90 degrees that is 45, whose sine and cosine are both
  // 0.7071, so s serves as z and as w in the second key.
  float s = std::sin(0.25f * 3.14159265f);
  int bendTimes = b.Floats({0, 1}, "SCALAR"), bendTurns = b.Floats({0, 0, 0, 1, 0, 0, s, s}, "VEC4");
  int shiftTimes = b.Floats({0, 1}, "SCALAR"), shiftMoves = b.Floats({0, 0, 0, 1, 0, 0}, "VEC3");
  b.doc["animations"] = {
      {{"name", "bend"},
       {"samplers", {{{"input", bendTimes}, {"output", bendTurns}, {"interpolation", "LINEAR"}}}},
       {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "rotation"}}}}}}},
      {{"name", "shift"},
       {"samplers", {{{"input", shiftTimes}, {"output", shiftMoves}, {"interpolation", "STEP"}}}},
       {"channels", {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "translation"}}}}}}}};
  return b;
}

GlbBuilder RigidGun() {
  GlbBuilder b;
  b.doc["materials"] = {{{"name", "Metal"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0.3, 0.3, 0.3, 1}}}}}};
  b.doc["meshes"] = {{{"name", "Body"}, {"primitives", {Primitive(b, Column(0.05f, {-0.05f, 0.05f}), 0)}}},
                     {{"name", "Slide"}, {"primitives", {Primitive(b, Column(0.04f, {0, 0.04f}), 0)}}}};
  // The body is node 0 and parent of both others, so "reload", which moves node 0, carries the
  // slide and the muzzle along.
  int body = AddNode(b, {{"name", "Body"}, {"mesh", 0}, {"children", {1, 2}}});
  AddNode(b, {{"name", "Slide"}, {"mesh", 1}, {"translation", {0, 0.05, 0}}});
  AddNode(b, {{"name", "Muzzle"}, {"translation", {0, 0, 0.5}}});
  b.doc["scenes"][0]["nodes"] = {body};
  int fireTimes = b.Floats({0, 0.05f, 0.1f}, "SCALAR");
  // An animated translation replaces the node's own instead of adding to it, so each key repeats
  // the slide's rest height of 0.05 and only z changes.
  int fireMoves = b.Floats({0, 0.05f, 0, 0, 0.05f, -0.1f, 0, 0.05f, 0}, "VEC3");
  int reloadTimes = b.Floats({0, 0.5f, 1}, "SCALAR");
  int reloadMoves = b.Floats({0, 0, 0, 0, -0.2f, 0, 0, 0, 0}, "VEC3");
  // No interpolation is named, and glTF then means LINEAR: at t = 0.25 "reload" has the body at y
  // = -0.1.
  b.doc["animations"] = {
      {{"name", "fire"},
       {"samplers", {{{"input", fireTimes}, {"output", fireMoves}}}},
       {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}}}}},
      {{"name", "reload"},
       {"samplers", {{{"input", reloadTimes}, {"output", reloadMoves}}}},
       {"channels", {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "translation"}}}}}}}};
  return b;
}

}  // namespace modeltest
