// CPU cost of one skinned character a frame: sampling its clip, placing its joints and
// moving its vertices. A synthetic soldier (the ragdoll's seven joints plus twelve
// finer ones, vertices on up to four joints) at three mesh sizes, and the shipped
// soldier model when the content has one. Needs no display.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/model/ModelAsset.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/ModelPose.h"

namespace {

using namespace engine;

// A chain-and-branch skeleton of 19 joints, `vertices` vertices spread over it, and
// a two-second clip that turns every joint.
ModelAsset Synthetic(int vertices) {
  ModelAsset m;
  const int joints = 19;
  for (int j = 0; j < joints; ++j) {
    ModelNode n;
    n.name = "Joint" + std::to_string(j);
    n.parent = j == 0 ? -1 : (j - 1) / 3;
    n.translation = {0.05f * static_cast<float>(j % 3), 0.2f, 0};
    m.nodes.push_back(n);
  }
  ModelSkin skin;
  for (int j = 0; j < joints; ++j) skin.joints.push_back(j), skin.inverseBind.emplace_back();
  m.skins.push_back(skin);
  ModelMesh mesh;
  mesh.skin = 0;
  for (int i = 0; i < vertices; ++i) {
    ModelVertex v;
    float a = static_cast<float>(i);
    v.position = {std::sin(a), a / static_cast<float>(vertices) * 1.8f, std::cos(a)};
    v.normal = Vec3(std::sin(a), 0, std::cos(a));
    for (int k = 0; k < 4; ++k) v.joints[static_cast<size_t>(k)] = static_cast<uint16_t>((i + k * 5) % joints);
    v.weights = {0.4f, 0.3f, 0.2f, 0.1f};
    mesh.vertices.push_back(v);
    mesh.indices.push_back(static_cast<uint32_t>(i));
  }
  m.meshes.push_back(mesh);
  ModelClip clip{"walk", 2, {}};
  for (int j = 0; j < joints; ++j) {
    ModelChannel c;
    c.node = j;
    c.path = ChannelPath::Rotation;
    for (int k = 0; k <= 8; ++k) {
      c.times.push_back(0.25f * static_cast<float>(k));
      Quat q = Quat::AngleAxis(20 * std::sin(static_cast<float>(k + j)), {1, 0, 0});
      c.values.insert(c.values.end(), {q.x, q.y, q.z, q.w});
    }
    clip.channels.push_back(c);
  }
  m.clips.push_back(clip);
  return m;
}

// One frame of one character: the whole pose, then every skinned mesh.
void PoseAndSkin(benchmark::State& state, const ModelAsset& m, const ModelClip* clip) {
  std::vector<NodePose> poses;
  std::vector<Affine> world, joints;
  std::vector<SkinnedVertex> out;
  size_t vertices = 0;
  for (const ModelMesh& mesh : m.meshes) vertices += mesh.skin >= 0 ? mesh.vertices.size() : 0;
  float t = 0;
  for (auto _ : state) {
    t = std::fmod(t + 1 / 60.0f, clip ? std::max(clip->duration, 0.01f) : 1.0f);
    ModelPose::Sample(m, clip, t, poses);
    ModelPose::Place(m, poses, world);
    for (const ModelMesh& mesh : m.meshes) {
      if (mesh.skin < 0) continue;
      ModelPose::JointMatrices(m, mesh.skin, world, joints);
      out.resize(mesh.vertices.size());
      ModelPose::Skin(mesh, joints, out);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["vertices"] = static_cast<double>(vertices);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(vertices));
}

void BM_SkinSyntheticCharacter(benchmark::State& state) {
  ModelAsset m = Synthetic(static_cast<int>(state.range(0)));
  PoseAndSkin(state, m, &m.clips[0]);
}
BENCHMARK(BM_SkinSyntheticCharacter)->Arg(500)->Arg(1500)->Arg(5000);

void BM_SkinShippedSoldier(benchmark::State& state) {
  ModelLibrary::SetContentDir(std::filesystem::path(COMMANDO_SOURCE_DIR) / "content");
  std::shared_ptr<const ModelAsset> m = ModelLibrary::Get("models/soldier.glb");
  if (!m) {
    state.SkipWithError("content/models/soldier.glb is not there");
    return;
  }
  const ModelClip* clip = m->FindClip("walk");
  PoseAndSkin(state, *m, clip ? clip : (m->clips.empty() ? nullptr : &m->clips[0]));
}
BENCHMARK(BM_SkinShippedSoldier);

}  // namespace

BENCHMARK_MAIN();
