/*
 * Turns glTF bytes into a ModelAsset. Read loads the file and hands it to Parse, which lets
 * tinygltf decode it through callbacks that confine buffer files to the content folder, then runs
 * a Converter over the result. The converter renumbers the scene's nodes with parents first, and
 * the meshes, skins, clips and bounds that follow use that numbering. Broken references and
 * malformed data end in a ModelError naming the file, while some unsupported features, such as
 * morph weights and primitives that are not triangles, are passed over.
 */
#include "platform/model/GltfReader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include "platform/model/ModelError.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Whether a path, its links followed, stays inside the content folder.
bool InsideRoot(const fs::path& root, const fs::path& path) {
  // Both paths are resolved before they are compared, so a link or a \"..\" inside the name is
  // judged by where it ends up. The weak form also accepts a path whose last parts do not exist.
  // An error on either side counts as outside.
  std::error_code error;
  fs::path full = fs::weakly_canonical(path, error);
  if (error) return false;
  fs::path base = fs::weakly_canonical(root, error);
  if (error) return false;
  fs::path rel = full.lexically_relative(base);
  // The first component is compared whole, so a folder called \"..data\" still counts as inside.
  // An empty result means no relative path exists between the two, such as across drives.
  return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
}

// Reaches the callbacks through tinygltf's untyped user pointer, so it has to stay alive until
// loading ends; Parse keeps it on its stack beside the loader.
struct FileAccess {
  fs::path root;
};

// Files a model names are read only from inside the content folder: a buffer's
// address in a downloaded model cannot reach the rest of the disk.
bool FileExistsInRoot(const std::string& file, void* user) {
  const auto* access = static_cast<const FileAccess*>(user);
  std::error_code error;
  return InsideRoot(access->root, file) && fs::is_regular_file(file, error);
}
// The name is handed back unexpanded, so a home folder mark or an environment variable in it stays
// plain text.
std::string KeepPath(const std::string& file, void*) { return file; }
bool ReadInRoot(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* user) {
  const auto* access = static_cast<const FileAccess*>(user);
  if (!InsideRoot(access->root, file)) {
    if (err) *err += "\"" + file + "\" is outside the content folder\n";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (err) *err += "cannot read \"" + file + "\"\n";
    return false;
  }
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}
bool RefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err += "writing is not allowed\n";
  return false;
}
// Pictures inside a model are not used: materials take the engine's textures by name.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  // Reporting success lets a model load even when its pictures are in a format nobody here
  // decodes.
  return true;
}

// A number read from a file, as a message shows it: whole where it fits.
std::string Whole(float v) {
  // The limit keeps the cast within long long's range, beyond which it is undefined. Joint 7
  // prints as \"7\", not \"7.000000\".
  if (std::fabs(v) < 1e15f) return std::to_string(static_cast<long long>(v));
  return std::to_string(v);
}

// Converts one parsed model into one asset. It holds the model by reference, so the model must
// outlive it, and Run is good for a single call because it moves the result out and leaves the
// node tables filled.
class Converter {
 public:
  Converter(const tinygltf::Model& m, std::string file) : m_(m), file_(std::move(file)) {}

  // The order of the steps matters. ReadPrimitive checks material numbers against the finished
  // material list, ReadSkin and ReadClip translate node numbers through the table OrderNodes
  // fills, the skin check needs both meshes and skins, and Bound needs all nodes and meshes.
  ModelAsset Run() {
    out_.file = file_;
    for (const tinygltf::Material& mat : m_.materials) {
      ModelMaterial material{mat.name, Color::White()};
      const std::vector<double>& f = mat.pbrMetallicRoughness.baseColorFactor;
      if (f.size() == 4) material.baseColor = {float(f[0]), float(f[1]), float(f[2]), float(f[3])};
      out_.materials.push_back(material);
    }
    OrderNodes();
    for (size_t i = 0; i < order_.size(); ++i) ReadNode(static_cast<int>(i));
    for (const tinygltf::Skin& skin : m_.skins) ReadSkin(skin);
    CheckSkinnedMeshes();
    for (const tinygltf::Animation& a : m_.animations) ReadClip(a);
    Bound();
    return std::move(out_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { throw ModelError(file_, what); }

  // Nodes of the scene, parents first; the rest of the file's nodes are left out.
  void OrderNodes() {
    std::vector<int> roots;
    // A file that names no default scene gets its first one. With no such scene at all, the roots
    // are the nodes that no other node lists as a child.
    int scene = m_.defaultScene >= 0 ? m_.defaultScene : 0;
    if (scene < static_cast<int>(m_.scenes.size())) {
      roots = m_.scenes[static_cast<size_t>(scene)].nodes;
    } else {
      std::vector<bool> child(m_.nodes.size());
      for (const tinygltf::Node& n : m_.nodes) {
        for (int c : n.children) {
          if (c >= 0 && c < static_cast<int>(child.size())) child[static_cast<size_t>(c)] = true;
        }
      }
      for (size_t i = 0; i < child.size(); ++i) {
        if (!child[i]) roots.push_back(static_cast<int>(i));
      }
    }
    ours_.assign(m_.nodes.size(), -1);
    std::vector<std::pair<int, int>> pending;  // file node, our parent
    for (int r : roots) pending.emplace_back(r, -1);
    // The stack pops from the back, so roots and children are pushed in reverse to come out in
    // file order. Roots 0 and 3, with 1 and 2 under node 0, give the order 0, 1, 2, 3 and the
    // parents -1, 0, 0, -1.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
      auto [node, parent] = pending.back();
      pending.pop_back();
      if (node < 0 || node >= static_cast<int>(m_.nodes.size())) Fail("a node names node " + std::to_string(node) + ", which does not exist");
      // Rejects a node with two parents as well as a cycle. Since each node can be placed only
      // once, this also guarantees that the loop ends.
      if (ours_[static_cast<size_t>(node)] >= 0) Fail("node " + std::to_string(node) + " appears twice in the tree");
      ours_[static_cast<size_t>(node)] = static_cast<int>(order_.size());
      order_.push_back(node);
      parents_.push_back(parent);
      const std::vector<int>& children = m_.nodes[static_cast<size_t>(node)].children;
      for (auto it = children.rbegin(); it != children.rend(); ++it) pending.emplace_back(*it, ours_[static_cast<size_t>(node)]);
    }
  }

  // Must be called with 0, 1, 2 and so on, because the node is appended and its place in
  // out_.nodes has to equal its place in order_.
  void ReadNode(int index) {
    const tinygltf::Node& n = m_.nodes[static_cast<size_t>(order_[static_cast<size_t>(index)])];
    ModelNode node;
    node.name = n.name;
    node.parent = parents_[static_cast<size_t>(index)];
    // A full matrix takes precedence over separate parts. Parts the file leaves out keep the
    // values ModelNode starts with.
    if (n.matrix.size() == 16) {
      float c[16];
      for (int i = 0; i < 16; ++i) c[i] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
      Decompose(Affine::FromMatrix(c), node);
    } else {
      if (n.translation.size() == 3) node.translation = {float(n.translation[0]), float(n.translation[1]), float(n.translation[2])};
      if (n.rotation.size() == 4)
        node.rotation = Quat(float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]), float(n.rotation[3])).Normalized();
      if (n.scale.size() == 3) node.scale = {float(n.scale[0]), float(n.scale[1]), float(n.scale[2])};
    }
    // Checked before any primitive is read, because ReadPrimitive uses the skin number as an index
    // without testing it again. A negative number means no skin and passes.
    if (n.skin >= static_cast<int>(m_.skins.size())) Fail("node \"" + n.name + "\" names skin " + std::to_string(n.skin) + ", which does not exist");
    if (n.mesh >= 0) {
      if (n.mesh >= static_cast<int>(m_.meshes.size())) Fail("node \"" + n.name + "\" names mesh " + std::to_string(n.mesh) + ", which does not exist");
      const tinygltf::Mesh& mesh = m_.meshes[static_cast<size_t>(n.mesh)];
      for (size_t p = 0; p < mesh.primitives.size(); ++p) {
        // Nodes that show the same primitive with the same skin share one built mesh. Two
        // unskinned nodes using mesh 2 both resolve to the key (2, 0, -1), while a third using
        // skin 0 gets its own copy under (2, 0, 0), since joints are checked and stored per skin.
        auto key = std::make_tuple(n.mesh, static_cast<int>(p), n.skin);
        auto found = meshByKey_.find(key);
        if (found == meshByKey_.end()) {
          // tinygltf leaves the mode at -1 when the file gives none, and glTF's default is
          // triangles. Points, lines, strips and fans are skipped without an error.
          if (mesh.primitives[p].mode != TINYGLTF_MODE_TRIANGLES && mesh.primitives[p].mode != -1) continue;
          ModelMesh built = ReadPrimitive(mesh, mesh.primitives[p], n.skin);
          // The size before the push is the index the new mesh is about to take.
          found = meshByKey_.emplace(key, static_cast<int>(out_.meshes.size())).first;
          out_.meshes.push_back(std::move(built));
        }
        node.meshes.push_back(found->second);
      }
    }
    out_.nodes.push_back(std::move(node));
  }

  // A pose matrix as a move, a turn and a scale (a shear is lost).
  static void Decompose(const Affine& a, ModelNode& node) {
    Vec3 x(a.m[0], a.m[1], a.m[2]), y(a.m[3], a.m[4], a.m[5]), z(a.m[6], a.m[7], a.m[8]);
    node.translation = a.position();
    node.scale = {x.Length(), y.Length(), z.Length()};
    // A negative determinant means the matrix mirrors, which no quaternion can express, so the
    // mirror moves into the X scale. A Z scale of -1 comes out as scale (-1, 1, 1) with a half
    // turn about Y, which multiplies back to the same matrix. The lengths are taken first, while
    // the axes still carry their scale.
    if (Vec3::Dot(Vec3::Cross(x, y), z) < 0) node.scale.x = -node.scale.x, x = -x;
    x = x.Normalized(), y = y.Normalized(), z = z.Normalized();
    // Rotation matrix to quaternion (Shepperd's method), rows r, columns x y z.
    float m00 = x.x, m11 = y.y, m22 = z.z, trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
      float s = std::sqrt(trace + 1) * 2;
      q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, s / 4};
    } else if (m00 > m11 && m00 > m22) {
      float s = std::sqrt(1 + m00 - m11 - m22) * 2;
      q = {s / 4, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    } else if (m11 > m22) {
      float s = std::sqrt(1 + m11 - m00 - m22) * 2;
      q = {(y.x + x.y) / s, s / 4, (z.y + y.z) / s, (z.x - x.z) / s};
    } else {
      float s = std::sqrt(1 + m22 - m00 - m11) * 2;
      q = {(z.x + x.z) / s, (z.y + y.z) / s, s / 4, (x.y - y.x) / s};
    }
    node.rotation = q.Normalized();
  }

  // Every element of an accessor as floats, `width` a row; integer kinds are scaled to
  // 0..1 (or -1..1) when the accessor is normalized, kept as whole numbers otherwise.
  std::vector<float> Floats(int index, int width, const char* what) const {
    // The checks run from the accessor to its view to its buffer, each index being tested before
    // it is used. Callers therefore get exactly count * width finite floats or an exception.
    if (index < 0 || index >= static_cast<int>(m_.accessors.size())) Fail(std::string(what) + ": accessor " + std::to_string(index) + " does not exist");
    const tinygltf::Accessor& a = m_.accessors[static_cast<size_t>(index)];
    int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (components != width) Fail(std::string(what) + ": accessor " + std::to_string(index) + " has " + std::to_string(components) + " values an element, expected " + std::to_string(width));
    // Doubles have a valid size but no case in the switch below, so they are turned away here.
    if (size <= 0 || a.componentType == TINYGLTF_COMPONENT_TYPE_DOUBLE) Fail(std::string(what) + ": accessor " + std::to_string(index) + " has an unknown component type");
    if (a.sparse.isSparse) Fail(std::string(what) + ": sparse accessors are not supported");
    // More than any of our models holds by far: a count that only a broken file gives.
    constexpr size_t kMostElements = size_t{1} << 24;
    if (a.count > kMostElements) Fail(std::string(what) + ": accessor " + std::to_string(index) + " has " + std::to_string(a.count) + " elements");
    std::vector<float> out(a.count * static_cast<size_t>(width), 0.0f);
    if (a.bufferView < 0) return out;  // all zeros, as glTF says
    if (a.bufferView >= static_cast<int>(m_.bufferViews.size())) Fail(std::string(what) + ": buffer view " + std::to_string(a.bufferView) + " does not exist");
    const tinygltf::BufferView& view = m_.bufferViews[static_cast<size_t>(a.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(m_.buffers.size())) Fail(std::string(what) + ": buffer " + std::to_string(view.buffer) + " does not exist");
    const std::vector<unsigned char>& data = m_.buffers[static_cast<size_t>(view.buffer)].data;
    size_t element = static_cast<size_t>(size) * static_cast<size_t>(width);
    // A stride of zero means the elements are tightly packed.
    size_t stride = view.byteStride ? view.byteStride : element;
    size_t start = view.byteOffset + a.byteOffset;
    // Each step checked on its own, so no sum can wrap round.
    bool inside = view.byteOffset <= data.size() && view.byteLength <= data.size() - view.byteOffset;
    // The last element needs only its own bytes, not a full stride. With 36 bytes, 12-byte
    // elements and a stride of 12, (36 - 12) / 12 allows 2 steps past the first, so 3 elements
    // pass and 4 fail. An empty accessor has nothing to reach.
    if (inside && a.count) {
      inside = a.byteOffset <= view.byteLength && element <= view.byteLength - a.byteOffset &&
               a.count - 1 <= (view.byteLength - a.byteOffset - element) / stride;
    }
    if (!inside) Fail(std::string(what) + ": accessor " + std::to_string(index) + " reaches past the end of its buffer");
    for (size_t i = 0; i < a.count; ++i) {
      const unsigned char* at = data.data() + start + i * stride;
      for (int c = 0; c < width; ++c, at += size) {
        float v = 0;
        switch (a.componentType) {
          // Copied byte by byte because the offsets in the file need not be aligned for the type.
          case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, at, 4); break;
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = *at; if (a.normalized) v /= 255.0f; break;
          // Signed types have one more negative step than positive: -128 / 127 is about -1.008, so
          // it is held at -1.
          case TINYGLTF_COMPONENT_TYPE_BYTE: v = static_cast<float>(static_cast<int8_t>(*at)); if (a.normalized) v = std::max(v / 127.0f, -1.0f); break;
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { uint16_t s; std::memcpy(&s, at, 2); v = s; if (a.normalized) v /= 65535.0f; break; }
          case TINYGLTF_COMPONENT_TYPE_SHORT: { int16_t s; std::memcpy(&s, at, 2); v = s; if (a.normalized) v = std::max(v / 32767.0f, -1.0f); break; }
          // Values above 2^24 may round, but never to below 2^24, so the index range test in
          // ReadPrimitive still rejects them.
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { uint32_t s; std::memcpy(&s, at, 4); v = static_cast<float>(s); break; }
          default: Fail(std::string(what) + ": accessor " + std::to_string(index) + " has an unknown component type");
        }
        // Stopping NaN here matters because it would slip through range tests such as `f < 0 || f
        // >= count`, both of which are false for it.
        if (!std::isfinite(v)) Fail(std::string(what) + ": accessor " + std::to_string(index) + " holds a number that is not finite");
        out[i * static_cast<size_t>(width) + static_cast<size_t>(c)] = v;
      }
    }
    return out;
  }

  // Gives -1 for a missing attribute; callers test for a negative number, so a negative accessor
  // in the file also reads as missing.
  int Attribute(const tinygltf::Primitive& p, const char* name) const {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
  }

  // POSITION decides the vertex count, and each other attribute that is read must match it.
  // Indices are settled before normals are generated, since those are summed over the triangles,
  // and the bounding sphere comes last.
  ModelMesh ReadPrimitive(const tinygltf::Mesh& mesh, const tinygltf::Primitive& p, int skin) {
    const std::string what = "mesh \"" + mesh.name + "\"";
    int position = Attribute(p, "POSITION");
    if (position < 0) Fail(what + " has a primitive without POSITION");
    std::vector<float> pos = Floats(position, 3, (what + " POSITION").c_str());
    size_t count = pos.size() / 3;
    ModelMesh out;
    out.vertices.resize(count);
    for (size_t i = 0; i < count; ++i) out.vertices[i].position = {pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]};
    auto same = [&](const std::vector<float>& v, size_t width, const char* name) {
      if (v.size() != count * width) Fail(what + " " + name + " has " + std::to_string(v.size() / width) + " elements for " + std::to_string(count) + " vertices");
    };
    if (int n = Attribute(p, "NORMAL"); n >= 0) {
      std::vector<float> v = Floats(n, 3, (what + " NORMAL").c_str());
      same(v, 3, "NORMAL");
      for (size_t i = 0; i < count; ++i) out.vertices[i].normal = Vec3(v[i * 3], v[i * 3 + 1], v[i * 3 + 2]).Normalized();
    }
    if (int n = Attribute(p, "TEXCOORD_0"); n >= 0) {
      std::vector<float> v = Floats(n, 2, (what + " TEXCOORD_0").c_str());
      same(v, 2, "TEXCOORD_0");
      for (size_t i = 0; i < count; ++i) out.vertices[i].u = v[i * 2], out.vertices[i].v = v[i * 2 + 1];
    }
    if (int n = Attribute(p, "COLOR_0"); n >= 0) {
      // Colours may have three or four channels, and three get an alpha of 1. The range test only
      // protects this lookup: a bad accessor number falls through to width 4 and is reported by
      // Floats.
      bool rgb = static_cast<size_t>(n) < m_.accessors.size() &&
                 tinygltf::GetNumComponentsInType(static_cast<uint32_t>(m_.accessors[static_cast<size_t>(n)].type)) == 3;
      int width = rgb ? 3 : 4;
      std::vector<float> v = Floats(n, width, (what + " COLOR_0").c_str());
      same(v, static_cast<size_t>(width), "COLOR_0");
      for (size_t i = 0; i < count; ++i) {
        const float* c = &v[i * static_cast<size_t>(width)];
        out.vertices[i].color = {c[0], c[1], c[2], width == 4 ? c[3] : 1.0f};
      }
    }
    int joints = Attribute(p, "JOINTS_0"), weights = Attribute(p, "WEIGHTS_0");
    // Skinning needs the node's skin and both attributes; if one is missing the mesh is built as a
    // rigid one.
    if (skin >= 0 && joints >= 0 && weights >= 0) {
      size_t jointCount = m_.skins[static_cast<size_t>(skin)].joints.size();
      std::vector<float> j = Floats(joints, 4, (what + " JOINTS_0").c_str());
      std::vector<float> w = Floats(weights, 4, (what + " WEIGHTS_0").c_str());
      same(j, 4, "JOINTS_0");
      same(w, 4, "WEIGHTS_0");
      for (size_t i = 0; i < count; ++i) {
        ModelVertex& vertex = out.vertices[i];
        float sum = 0;
        for (size_t k = 0; k < 4; ++k) {
          float weight = std::max(w[i * 4 + k], 0.0f);
          float joint = j[i * 4 + k];
          // A joint number matters only where its weight is positive. Slots without weight may
          // hold any number in the file and are stored as joint 0.
          if (weight > 0 && (joint < 0 || joint >= static_cast<float>(jointCount)))
            Fail(what + " vertex " + std::to_string(i) + " names joint " + Whole(joint) + " of a skin of " + std::to_string(jointCount));
          vertex.joints[k] = weight > 0 ? static_cast<uint16_t>(joint) : 0;
          vertex.weights[k] = weight;
          sum += weight;
        }
        // Weights are rescaled to sum to 1, so 0.5 and 0.25 become 0.667 and 0.333. A vertex with
        // no weight at all would divide by zero, so it follows joint 0 fully; CheckSkinnedMeshes
        // makes sure that joint exists.
        if (sum <= 0) {
          vertex.weights = {1, 0, 0, 0};
          vertex.joints = {0, 0, 0, 0};
        } else {
          for (float& weight : vertex.weights) weight /= sum;
        }
      }
      out.skin = skin;
    }
    if (p.indices >= 0) {
      std::vector<float> idx = Floats(p.indices, 1, (what + " indices").c_str());
      out.indices.reserve(idx.size());
      for (float f : idx) {
        // This test is what allows SmoothNormals to index the vertices directly.
        if (f < 0 || f >= static_cast<float>(count)) Fail(what + " has index " + Whole(f) + " of " + std::to_string(count) + " vertices");
        out.indices.push_back(static_cast<uint32_t>(f));
      }
    } else {
      // Without an index list the vertices are taken in order, three to a triangle.
      for (uint32_t i = 0; i < count; ++i) out.indices.push_back(i);
    }
    if (out.indices.size() % 3) Fail(what + " has " + std::to_string(out.indices.size()) + " indices, not whole triangles");
    if (Attribute(p, "NORMAL") < 0) SmoothNormals(out);
    // A negative number means no material and is stored as it is.
    if (p.material >= static_cast<int>(out_.materials.size())) Fail(what + " names material " + std::to_string(p.material) + ", which does not exist");
    out.material = p.material;
    // The sphere is centred on the middle of the bounding box and reaches to the farthest vertex.
    // Vertices at (0, 0, 0) and (6, 8, 0) give centre (3, 4, 0) and radius 5. It encloses the mesh
    // but is not always the smallest such sphere.
    Vec3 lo = count ? out.vertices[0].position : Vec3(), hi = lo;
    for (const ModelVertex& v : out.vertices) {
      lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
      hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    out.centre = (lo + hi) * 0.5f;
    for (const ModelVertex& v : out.vertices) out.radius = std::max(out.radius, Vec3::Distance(v.position, out.centre));
    return out;
  }

  // Normals a file left out: each vertex the sum of its faces', by their area.
  static void SmoothNormals(ModelMesh& mesh) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      ModelVertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]], &c = mesh.vertices[mesh.indices[i + 2]];
      // The cross product's length is twice the triangle's area, so adding it unnormalized gives
      // the weighting by area. Normalizing each face here would lose it.
      Vec3 face = Vec3::Cross(b.position - a.position, c.position - a.position);
      a.normal += face, b.normal += face, c.normal += face;
    }
    for (ModelVertex& v : mesh.vertices) v.normal = v.normal.Normalized();
  }

  void ReadSkin(const tinygltf::Skin& s) {
    ModelSkin skin;
    for (int j : s.joints) {
      if (j < 0 || j >= static_cast<int>(ours_.size()) || ours_[static_cast<size_t>(j)] < 0)
        Fail("skin \"" + s.name + "\" names joint node " + std::to_string(j) + ", which is not in the scene");
      // Joint order is kept because the joint numbers in the vertices are positions in this list,
      // and inverseBind runs parallel to it.
      skin.joints.push_back(ours_[static_cast<size_t>(j)]);
    }
    if (s.inverseBindMatrices >= 0) {
      std::vector<float> m = Floats(s.inverseBindMatrices, 16, ("skin \"" + s.name + "\" inverse bind matrices").c_str());
      if (m.size() != skin.joints.size() * 16) Fail("skin \"" + s.name + "\" has " + std::to_string(m.size() / 16) + " inverse bind matrices for " + std::to_string(skin.joints.size()) + " joints");
      for (size_t i = 0; i < skin.joints.size(); ++i) skin.inverseBind.push_back(Affine::FromMatrix(&m[i * 16]));
    } else {
      // One entry per joint even when the file has no matrices, so the two lists can still be
      // indexed together.
      skin.inverseBind.assign(skin.joints.size(), Affine());
    }
    out_.skins.push_back(std::move(skin));
  }

  // Has to wait until the skins are read, since meshes are built before them. ReadSkin appends one
  // skin per file skin, so mesh.skin is valid for both lists.
  void CheckSkinnedMeshes() {
    for (const ModelMesh& mesh : out_.meshes) {
      if (mesh.skin >= 0 && out_.skins[static_cast<size_t>(mesh.skin)].joints.empty()) Fail("a skin without joints deforms a mesh");
    }
  }

  // Collects the channels the engine can play. A clip whose channels are all skipped is still
  // added, so clip positions match the file's.
  void ReadClip(const tinygltf::Animation& a) {
    ModelClip clip;
    clip.name = a.name;
    for (const tinygltf::AnimationChannel& c : a.channels) {
      ModelChannel channel;
      if (c.target_path == "translation") channel.path = ChannelPath::Translation;
      else if (c.target_path == "rotation") channel.path = ChannelPath::Rotation;
      else if (c.target_path == "scale") channel.path = ChannelPath::Scale;
      else continue;  // morph weights: the engine has no morph targets
      if (c.target_node < 0 || c.target_node >= static_cast<int>(ours_.size())) Fail("clip \"" + a.name + "\" moves node " + std::to_string(c.target_node) + ", which does not exist");
      channel.node = ours_[static_cast<size_t>(c.target_node)];
      // Tested before the sampler is looked at, so a channel for a node left out of the scene is
      // dropped without its key data being read.
      if (channel.node < 0) continue;  // a node outside the scene
      if (c.sampler < 0 || c.sampler >= static_cast<int>(a.samplers.size())) Fail("clip \"" + a.name + "\" names sampler " + std::to_string(c.sampler) + ", which does not exist");
      const tinygltf::AnimationSampler& s = a.samplers[static_cast<size_t>(c.sampler)];
      bool cubic = s.interpolation == "CUBICSPLINE";
      channel.interpolation = s.interpolation == "STEP" ? Interpolation::Step : Interpolation::Linear;
      int width = channel.path == ChannelPath::Rotation ? 4 : 3;
      std::string what = "clip \"" + a.name + "\"";
      channel.times = Floats(s.input, 1, (what + " times").c_str());
      std::vector<float> values = Floats(s.output, width, (what + " values").c_str());
      size_t keys = channel.times.size();
      // Cubic keys store an in-tangent, a value and an out-tangent. A cubic rotation thus takes 4
      // * 3 = 12 floats a key, and 5 keys need 60.
      size_t perKey = static_cast<size_t>(width) * (cubic ? 3 : 1);
      // Refusing zero keys also makes the later call to times.back() valid.
      if (keys == 0 || values.size() != keys * perKey) Fail(what + " has " + std::to_string(values.size() / perKey) + " values for " + std::to_string(keys) + " times");
      for (size_t k = 1; k < keys; ++k) {
        // Equal neighbouring times are accepted; only a step backwards is an error.
        if (channel.times[k] < channel.times[k - 1]) Fail(what + " has times that go back");
      }
      if (cubic) {
        // The key values only, between their tangents: played as straight lines.
        for (size_t k = 0; k < keys; ++k) {
          // Skips the in-tangent. For key 1 of a cubic translation this starts at 1 * 9 + 3 = 12
          // and takes floats 12 to 14.
          auto from = values.begin() + static_cast<long>(k * perKey + static_cast<size_t>(width));
          channel.values.insert(channel.values.end(), from, from + width);
        }
      } else {
        channel.values = std::move(values);
      }
      // The clip lasts until the latest final key among its channels.
      clip.duration = std::max(clip.duration, channel.times.back());
      clip.channels.push_back(std::move(channel));
    }
    out_.clips.push_back(std::move(clip));
  }

  // The rest pose's round: every mesh's sphere placed by its node.
  void Bound() {
    std::vector<Affine> world(out_.nodes.size());
    Vec3 lo, hi;
    bool any = false;
    std::vector<std::pair<Vec3, float>> spheres;
    for (size_t i = 0; i < out_.nodes.size(); ++i) {
      const ModelNode& n = out_.nodes[i];
      Affine local = Affine::Pose(n.translation, n.rotation, n.scale);
      // Parents come before their children in out_.nodes, so the parent's matrix is already
      // computed here.
      world[i] = n.parent >= 0 ? world[static_cast<size_t>(n.parent)] * local : local;
      for (int m : n.meshes) {
        const ModelMesh& mesh = out_.meshes[static_cast<size_t>(m)];
        // A skinned mesh's vertices are already in the model's space.
        Affine place = mesh.skin >= 0 ? Affine() : world[i];
        // Measures how far the transform stretches each axis. The largest stretch scales the
        // radius, so a radius of 2 under scale (1, 3, 1) becomes 6 and the sphere still covers the
        // mesh.
        Vec3 axes = Vec3(place.TransformVector({1, 0, 0}).Length(), place.TransformVector({0, 1, 0}).Length(),
                         place.TransformVector({0, 0, 1}).Length());
        float r = mesh.radius * std::max({axes.x, axes.y, axes.z});
        Vec3 c = place.TransformPoint(mesh.centre);
        spheres.emplace_back(c, r);
        Vec3 a = c - Vec3(r, r, r), b = c + Vec3(r, r, r);
        // The first sphere sets the box outright; otherwise the starting values of lo and hi would
        // count as a point of the model.
        lo = any ? Vec3(std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)) : a;
        hi = any ? Vec3(std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)) : b;
        any = true;
      }
    }
    out_.centre = (lo + hi) * 0.5f;
    // Distance plus radius covers each sphere whole. Two spheres of radius 1 at x = 0 and x = 10
    // give a box from -1 to 11 along x, a centre at 5 and a radius of 6.
    for (const auto& [c, r] : spheres) out_.radius = std::max(out_.radius, Vec3::Distance(c, out_.centre) + r);
  }

  const tinygltf::Model& m_;
  std::string file_;
  ModelAsset out_;
  std::vector<int> order_;    // our node -> file node
  std::vector<int> parents_;  // our node -> our parent
  std::vector<int> ours_;     // file node -> our node, -1 outside the scene
  // File mesh, primitive and skin numbers, leading to the index in out_.meshes.
  std::map<std::tuple<int, int, int>, int> meshByKey_;
};

}  // namespace

// Only loads the bytes; all decoding is in Parse, so a model already in memory takes the same
// path. Errors carry the name relative to the content folder, not the full path.
ModelAsset GltfReader::Read(const fs::path& contentRoot, const std::string& file) {
  fs::path path = contentRoot / file;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ModelError(file, "cannot read the file");
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(bytes, file, contentRoot);
}

ModelAsset GltfReader::Parse(std::span<const unsigned char> bytes, const std::string& file, const fs::path& contentRoot) {
  // tinygltf takes the length as an unsigned int, so a larger size would be cut short by the cast
  // below.
  if (bytes.size() > 0xFFFFFFF0u) throw ModelError(file, "the file is too large");
  FileAccess access{contentRoot};
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(SkipImage, nullptr);
  loader.SetFsCallbacks({FileExistsInRoot, KeepPath, ReadInRoot, RefuseWrite, &access});
  tinygltf::Model model;
  std::string err, warn;
  // Buffer names in a model are relative to the model's own folder, not to the content root.
  std::string base = (contentRoot / fs::path(file).parent_path()).string();
  auto length = static_cast<unsigned int>(bytes.size());
  // The extension alone decides the format, and the comparison is case-sensitive; any other ending
  // is parsed as JSON text.
  bool binary = fs::path(file).extension() == ".glb";
  bool ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), length, base)
                   : loader.LoadASCIIFromString(&model, &err, &warn, reinterpret_cast<const char*>(bytes.data()), length, base);
  if (!ok) {
    while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
    // The loader's messages may span several lines; joining them with semicolons keeps the error
    // on one.
    for (char& c : err) if (c == '\n') c = ';';
    throw ModelError(file, err.empty() ? "not a glTF 2.0 model" : err);
  }
  return Converter(model, file).Run();
}

}  // namespace engine
