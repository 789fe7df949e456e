// A fuzzed binary glTF model: refused with a ModelError, or read and then posed by each
// of its clips and skinned, never anything else.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/model/GltfReader.h"
#include "platform/model/ModelError.h"
#include "platform/model/ModelPose.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::ModelAsset model;
  try {
    model = engine::GltfReader::Parse(std::span(data, size), "models/fuzz.glb", std::filesystem::temp_directory_path());
  } catch (const engine::ModelError&) {
    return 0;
  }
  std::vector<engine::NodePose> poses;
  std::vector<engine::Affine> world, joints;
  std::vector<engine::SkinnedVertex> out;
  // The null entry puts the no-clip case through the same steps, so a model without clips is still
  // posed.
  std::vector<const engine::ModelClip*> clips{nullptr};
  for (const engine::ModelClip& c : model.clips) clips.push_back(&c);
  for (const engine::ModelClip* clip : clips) {
    // Times before the start, at it, a little way in and far past any ordinary clip's end.
    for (float t : {-1.0f, 0.0f, 0.37f, 1e6f}) {
      engine::ModelPose::Sample(model, clip, t, poses);
      engine::ModelPose::Place(model, poses, world);
      for (const engine::ModelMesh& mesh : model.meshes) {
        // A negative index means the mesh has no skin, so there are no joint matrices to build for
        // it.
        if (mesh.skin < 0) continue;
        engine::ModelPose::JointMatrices(model, mesh.skin, world, joints);
        // One output vertex for each mesh vertex; the buffer is reused, so it is resized for each
        // mesh before Skin fills it.
        out.resize(mesh.vertices.size());
        engine::ModelPose::Skin(mesh, joints, out);
      }
    }
  }
  return 0;
}
