/*
 * Checks loading glTF models, posing and skinning them, and sharing them through the library. Most
 * tests start from one generated column with two joints and change its JSON before parsing, so a
 * test differs from a good model in a single point. Posing runs in a fixed order: sample a clip,
 * place the nodes, build the joint matrices, skin the vertices. Loading reports trouble by
 * throwing ModelError, whereas ModelLibrary turns it into a null result and a log line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "TestModels.h"
#include "platform/core/Log.h"
#include "platform/model/GltfReader.h"
#include "platform/model/ModelError.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/ModelPose.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float kEps = 1e-4f;

// Parses from memory; the file name given here is what error messages begin with.
ModelAsset Parse(const modeltest::GlbBuilder& b, const std::string& file = "models/test.glb") {
  std::vector<unsigned char> bytes = b.Glb();
  return GltfReader::Parse(bytes, file, fs::temp_directory_path());
}

void ExpectNear(Vec3 got, Vec3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, kEps) << what;
  EXPECT_NEAR(got.y, want.y, kEps) << what;
  EXPECT_NEAR(got.z, want.z, kEps) << what;
}

TEST(ModelLoad, ReadsTheTreeTheSkinTheMaterialsAndTheClips) {
  ModelAsset m = Parse(modeltest::SkinnedColumn());
  ASSERT_EQ(m.nodes.size(), 3u);
  EXPECT_EQ(m.nodes[0].name, "Hips");
  EXPECT_EQ(m.nodes[1].name, "Torso");
  EXPECT_EQ(m.nodes[1].parent, 0);
  ExpectNear(m.nodes[1].translation, {0, 1, 0}, "torso rest");
  ASSERT_EQ(m.skins.size(), 1u);
  EXPECT_EQ(m.skins[0].joints, (std::vector<int>{0, 1}));
  // The torso rests at (0, 1, 0), so its inverse bind moves by -1 to bring vertices into the
  // joint's own space.
  ExpectNear(m.skins[0].inverseBind[1].position(), {0, -1, 0}, "torso inverse bind");
  ASSERT_EQ(m.meshes.size(), 1u);
  const ModelMesh& mesh = m.meshes[0];
  EXPECT_EQ(mesh.skin, 0);
  EXPECT_EQ(mesh.vertices.size(), 12u);
  // Twelve vertices are three rings of four corners. Two bands of four sides with two triangles
  // each make 16, and two triangles for each end make 4.
  EXPECT_EQ(mesh.indices.size(), 3u * (16 + 4));
  EXPECT_EQ(mesh.vertices[0].color, (Color{1, 0.5f, 0.5f, 1}));
  EXPECT_EQ(m.materials.at(0).name, "TestRed");
  EXPECT_NEAR(m.materials[0].baseColor.g, 0.2f, kEps);
  ASSERT_NE(m.FindClip("bend"), nullptr);
  EXPECT_FLOAT_EQ(m.FindClip("bend")->duration, 1);
  // An unknown clip gives null, which ModelPose::Sample takes as the rest pose.
  EXPECT_EQ(m.FindClip("walk"), nullptr);
  // Round the two-metre column.
  EXPECT_NEAR(m.centre.y, 1, 0.05f);
  // The corners lie 1 above or below the centre and 0.1 out on two axes, so the radius has to be a
  // little over 1.
  EXPECT_GT(m.radius, 1);
}

// Where a top corner of the column goes, and where the hips are, at a time of a clip.
struct PoseCase {
  const char* clip;
  float time;
  Vec3 topCorner;  // the vertex at (-0.1, 2, -0.1) at rest
  Vec3 hips;
};

TEST(ModelPose, SamplesClipsAndSkinsTheMesh) {
  ModelAsset m = Parse(modeltest::SkinnedColumn());
  // The sine and cosine of 45 degrees.
  float h = std::sqrt(0.5f);
  // The full bend turns the corner 90 degrees about +Z round (0, 1, 0): relative to that point it
  // goes from (-0.1, 1) to (-1, -0.1), which is (-1, 0.9) once the 1 is added back.
  const PoseCase cases[] = {
      {"", 0, {-0.1f, 2, -0.1f}, {0, 0, 0}},
      {"bend", 1, {-1, 0.9f, -0.1f}, {0, 0, 0}},
      // Halfway through the turn: 45 degrees about +Z round (0, 1, 0).
      {"bend", 0.5f, {-0.1f * h - h, 1 + h - 0.1f * h, -0.1f}, {0, 0, 0}},
      // Past the last key the last key holds.
      {"bend", 7, {-1, 0.9f, -0.1f}, {0, 0, 0}},
      // STEP holds the first key until the second.
      {"shift", 0.99f, {-0.1f, 2, -0.1f}, {0, 0, 0}},
      {"shift", 1, {0.9f, 2, -0.1f}, {1, 0, 0}},
  };
  std::vector<NodePose> poses;
  std::vector<Affine> world, joints;
  // Skin writes into a buffer that already has one entry for each vertex. The pose and matrix
  // vectors above start empty and are reused between cases, so stale values from an earlier case
  // would show up as a failure.
  std::vector<SkinnedVertex> out(m.meshes[0].vertices.size());
  for (const PoseCase& c : cases) {
    std::string what = std::string(c.clip) + " at " + std::to_string(c.time);
    // Each step reads what the one before wrote: local poses, then world matrices through the
    // parents, then those combined with the inverse binds, then the vertices.
    ModelPose::Sample(m, m.FindClip(c.clip), c.time, poses);
    ModelPose::Place(m, poses, world);
    ModelPose::JointMatrices(m, 0, world, joints);
    ModelPose::Skin(m.meshes[0], joints, out);
    ExpectNear(world[0].position(), c.hips, what + ": hips");
    // Vertex 8 is the first corner of the top ring.
    ExpectNear(out[8].position, c.topCorner, what + ": top corner");
    // A turn must not change the length of a normal.
    EXPECT_NEAR(out[8].normal.Length(), 1, kEps) << what;
  }
}

TEST(ModelPose, BlendsTheJointsOfAVertexByItsWeights) {
  modeltest::GlbBuilder b = modeltest::SkinnedColumn();
  ModelAsset m = Parse(b);
  // Half on each joint: halfway between the unmoved and the fully turned place.
  ModelMesh mesh = m.meshes[0];
  // Only the copy of the mesh is changed; the nodes, skin and clip still come from the model.
  mesh.vertices[8].joints = {0, 1, 0, 0};
  mesh.vertices[8].weights = {0.5f, 0.5f, 0, 0};
  std::vector<NodePose> poses;
  std::vector<Affine> world, joints;
  ModelPose::Sample(m, m.FindClip("bend"), 1, poses);
  ModelPose::Place(m, poses, world);
  ModelPose::JointMatrices(m, 0, world, joints);
  std::vector<SkinnedVertex> out(mesh.vertices.size());
  ModelPose::Skin(mesh, joints, out);
  // The hips stay still in this clip, so joint 0 leaves the corner at rest and joint 1 turns it
  // fully. The average is (-0.55, 1.45, -0.1).
  ExpectNear(out[8].position, (Vec3(-0.1f, 2, -0.1f) + Vec3(-1, 0.9f, -0.1f)) * 0.5f, "blended corner");
}

TEST(ModelLoad, AMatrixNodeIsSplitIntoItsMoveTurnAndScale) {
  modeltest::GlbBuilder b = modeltest::SkinnedColumn();
  // Torso: turned 90 degrees about +Y, scaled by 2, a metre up.
  b.doc["nodes"][1].erase("translation");
  // The numbers run column by column: the X axis goes to (0, 0, -2), and the last column holds the
  // move (0, 1, 0).
  b.doc["nodes"][1]["matrix"] = {0, 0, -2, 0, 0, 2, 0, 0, 2, 0, 0, 0, 0, 1, 0, 1};
  ModelAsset m = Parse(b);
  const ModelNode& torso = m.nodes[1];
  ExpectNear(torso.translation, {0, 1, 0}, "move");
  ExpectNear(torso.scale, {2, 2, 2}, "scale");
  // The scale has to be taken out of the rotation first, otherwise this would come out as (0, 0,
  // -2).
  ExpectNear(torso.rotation * Vec3(1, 0, 0), {0, 0, -1}, "turn");
}

// Files that cannot be used: each message names the file and what is wrong.
TEST(ModelLoad, BadFilesAreRefusedWithWhatIsWrong) {
  struct Case {
    const char* name;
    std::function<void(modeltest::GlbBuilder&)> spoil;
    const char* message;
  };
  // Each entry breaks one thing in an otherwise good model. The skin case leaves one joint while
  // vertices still name joint 1, and the tree case lists node 1 as a root although it is already a
  // child of node 0. The very large counts and offsets have to be refused by the size checks,
  // before anything is read or allocated from them.
  const Case cases[] = {
      {"index past the vertices", [](auto& b) { b.doc["meshes"][0]["primitives"][0]["indices"] = b.Indices({0, 1, 40}); },
       "has index 40 of 12 vertices"},
      {"accessor past its buffer", [](auto& b) { b.doc["accessors"][0]["count"] = 1000; }, "reaches past the end of its buffer"},
      {"wide stride", [](auto& b) { b.doc["accessors"][0]["count"] = 1ull << 23; b.doc["bufferViews"][0]["byteStride"] = 252; },
       "reaches past the end of its buffer"},
      {"offset far past the buffer", [](auto& b) { b.doc["accessors"][0]["byteOffset"] = 1ull << 40; }, "reaches past the end of its buffer"},
      {"count no model has", [](auto& b) { b.doc["accessors"][0]["count"] = 1ull << 40; }, "has 1099511627776 elements"},
      {"joint past the skin", [](auto& b) { b.doc["skins"][0]["joints"] = {0}; }, "names joint 1 of a skin of 1"},
      {"missing mesh", [](auto& b) { b.doc["nodes"][2]["mesh"] = 9; }, "names mesh 9, which does not exist"},
      {"node in the tree twice", [](auto& b) { b.doc["scenes"][0]["nodes"] = {0, 1}; }, "appears twice in the tree"},
      {"clip values short", [](auto& b) { b.doc["animations"][0]["samplers"][0]["output"] = b.Floats({0, 0, 0, 1}, "VEC4"); },
       "clip \"bend\" has 1 values for 2 times"},
      {"buffer outside the content", [](auto& b) { b.doc["buffers"] = {{{"byteLength", 4}, {"uri", "../../etc/passwd"}}}; }, ""},
  };
  for (const Case& c : cases) {
    // A fresh model for each case keeps one change from leaking into the next.
    modeltest::GlbBuilder b = modeltest::SkinnedColumn();
    c.spoil(b);
    try {
      Parse(b, "models/bad.glb");
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const ModelError& e) {
      std::string what = e.what();
      // rfind with position 0 matches at the start alone, so this tests for a prefix.
      EXPECT_EQ(what.rfind("models/bad.glb: ", 0), 0u) << c.name << ": " << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << c.name << ": " << what;
    }
  }
  // The second text is given its length because it contains zero bytes, which would otherwise end
  // it early. It holds the magic and the version but stops short of the 12-byte header.
  for (std::string junk : {std::string("not a model"), std::string("glTF\x02\0\0\0", 8)}) {
    std::vector<unsigned char> bytes(junk.begin(), junk.end());
    EXPECT_THROW(GltfReader::Parse(bytes, "models/junk.glb", fs::temp_directory_path()), ModelError);
  }
}

// A model's buffer file beside it in the content folder is read; one outside it is not,
// even when a path leads there.
TEST(ModelLoad, ATextModelReadsItsBufferOnlyFromInsideTheContent) {
  // The process id keeps test runs at the same time out of each other's folder, and the removal
  // below clears what an earlier run with the same id left.
  fs::path root = fs::temp_directory_path() / ("commando-models-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "content" / "models");
  modeltest::GlbBuilder b = modeltest::SkinnedColumn();
  std::vector<unsigned char> glb = b.Glb();
  // The binary chunk of the .glb, as a file of its own.
  uint32_t jsonLength = glb[12] | glb[13] << 8 | glb[14] << 16 | static_cast<uint32_t>(glb[15]) << 24;
  // A .glb has a 12-byte header, then chunks with 8 bytes of length and type each. The JSON thus
  // starts at 20, and the binary data 8 bytes after the JSON ends.
  std::vector<unsigned char> bin(glb.begin() + 20 + jsonLength + 8, glb.end());
  // Both places get the same valid bytes, so the second load can fail only because of where the
  // file lies, not because it is absent or damaged.
  for (fs::path file : {root / "content" / "models" / "column.bin", root / "secret.bin"}) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bin.data()), static_cast<std::streamsize>(bin.size()));
  }
  // From content/models, "../../secret.bin" leads to the file written just outside the content
  // folder.
  for (auto [uri, loads] : {std::pair{"column.bin", true}, std::pair{"../../secret.bin", false}}) {
    nlohmann::json doc = b.doc;
    doc["buffers"] = {{{"byteLength", bin.size()}, {"uri", uri}}};
    // The temporary stream closes at the end of this statement, so the text is on disk before Read
    // opens it. Each pass overwrites the same file.
    std::ofstream(root / "content" / "models" / "column.gltf") << doc.dump();
    if (loads) {
      EXPECT_EQ(GltfReader::Read(root / "content", "models/column.gltf").meshes.size(), 1u) << uri;
    } else {
      EXPECT_THROW(GltfReader::Read(root / "content", "models/column.gltf"), ModelError) << uri;
    }
  }
  fs::remove_all(root);
}

TEST(ModelLibrary, SharesEachModelAndSkipsBadOnesWithOneLogLine) {
  fs::path root = fs::temp_directory_path() / ("commando-library-" + std::to_string(::getpid()));
  fs::remove_all(root);
  modeltest::SkinnedColumn().Write(root / "models" / "column.glb");
  std::ofstream(root / "models" / "broken.glb") << "glTF but not really";
  // The library's state is shared by the whole process, so models cached by other tests have to go
  // before the folder is changed.
  ModelLibrary::Clear();
  ModelLibrary::SetContentDir(root);
  LogCapture log;
  auto first = ModelLibrary::Get("models/column.glb");
  ASSERT_NE(first, nullptr);
  // The path is normalised before the lookup, so another spelling of it gives the same shared
  // model and not a second copy.
  EXPECT_EQ(ModelLibrary::Get("models/./column.glb"), first);
  // Each path is asked for twice, yet four log lines are expected below: a failure is remembered
  // and reported once. The lines come in the order of this list, which is why index 0 is the
  // missing file and index 2 the first path that leaves the folder.
  for (const char* bad : {"models/missing.glb", "models/broken.glb", "../column.glb", "/etc/passwd"}) {
    EXPECT_EQ(ModelLibrary::Get(bad), nullptr) << bad;
    EXPECT_EQ(ModelLibrary::Get(bad), nullptr) << bad;
  }
  ASSERT_EQ(log.Lines().size(), 4u);
  EXPECT_NE(log.Lines()[0].text.find("models/missing.glb: cannot read the file"), std::string::npos) << log.Lines()[0].text;
  EXPECT_NE(log.Lines()[2].text.find("outside the content folder"), std::string::npos) << log.Lines()[2].text;
  // Empties the cache again, so that no later test is handed a model from the folder removed next.
  ModelLibrary::Clear();
  fs::remove_all(root);
}

}  // namespace
