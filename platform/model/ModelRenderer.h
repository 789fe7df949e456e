#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Affine.h"
#include "platform/math/Color.h"
#include "platform/model/ModelAsset.h"
#include "platform/model/ModelPose.h"
#include "platform/physics/PoseOnDemand.h"
#include "platform/render/Renderer.h"

namespace engine {

class Animator;
class Rigidbody;

// A model from the content folder, posed by the clip it plays. An Animator beside it
// picks the clip: its current state's name, when the model has a clip of that name,
// played at the state's time. A node named like a child object whose Rigidbody is not
// kinematic follows that child, so a ragdoll carries the mesh once it takes over;
// while the body is kinematic, PoseBodies puts it on the node instead (a living
// character's hit colliders on his drawn limbs), or PoseBodiesOnDemand has the physics
// world do so only when something could meet them.
// The pose is worked out only when asked (the backend draws, a script reads a node,
// the bodies are posed), at most once a frame; headless runs pay only for the clock.
class ModelRenderer : public Renderer, public PoseOnDemand {
  ENGINE_COMPONENT(ModelRenderer)
 public:
  std::string model;  // content-relative, e.g. "models/soldier.glb"
  std::string clip;   // empty for the rest pose
  float clipSpeed = 1;
  bool loop = true;
  Color color = Color::White();
  bool castShadows = true;

  // Starts that clip from its start (an unknown name shows the rest pose).
  void Play(const std::string& clipName);
  // As setting the fields, from now on: a new clip starts, a speed changes the pace.
  // (Set directly, they take effect when the renderer next looks.)
  void SetClip(const std::string& clipName);
  void SetClipSpeed(float speed);
  // Plays a clip once when the model has it, stretched to `seconds` when above 0.
  // False, changing nothing, when it has no such clip.
  bool PlayOnce(std::string_view clipName, float seconds = 0);
  bool HasClip(std::string_view clipName);
  // A clip that does not loop has reached its end (and holds it).
  bool ClipEnded();

  // The model, read on first use; null when the file cannot be used.
  const ModelAsset* asset();
  // The clip in effect now (the animator's when it names one) and its time.
  const ModelClip* currentClip();
  float clipTime();
  // Every node in the model's space, now.
  const std::vector<Affine>& NodeMatrices();
  // A skin's joint matrices, now.
  const std::vector<Affine>& JointMatrices(int skin);
  // The object's pose: model space to world.
  Affine ModelToWorld() const;
  // Where a node ("Muzzle") is in the world now; the object's position when no node has the name.
  Vec3 NodePosition(std::string_view node);
  // Changes whenever the pose may have, so a drawer can keep a skinned mesh it made.
  uint64_t poseVersion() const { return poseVersion_; }
  // Puts every linked body that is still kinematic where its node is now, keeping the
  // place it had on the node in the rest pose. Works out the joints only (no skin),
  // and only once the clip time moved on. The physics world reads each body at once,
  // moved by the clip or carried along by him.
  void PoseBodies();
  // The same, put off until a query or a moving body could reach them: the clip has
  // moved on. Asked again after every pose the bodies are to follow.
  void PoseBodiesOnDemand();
  PoseOnDemand::Reach PoseReach() const override;
  void PoseNow() override { PoseBodies(); }

  Bounds bounds() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Link {
    int node = -1;
    Ref<Rigidbody> body;
    Affine offset;  // the node from its body, in the rest pose
    // The body from its node, in the rest pose: where PoseBodies puts it.
    Vec3 bodyPosition;
    Quat bodyRotation;
    bool known = false;
  };

  void Evaluate();
  // The enabled Animator beside it, or null.
  const Animator* DrivingAnimator();
  void FindLinks();
  void ApplyRagdoll();
  bool RagdollActive() const;
  void Restart(std::string_view clipName);

  std::shared_ptr<const ModelAsset> asset_;
  std::string loadedFile_;
  bool loaded_ = false;
  // The clock of the clip in `playing_`: seconds at `mark_` plus what passed since.
  std::string playing_;
  double base_ = 0, mark_ = 0;
  float speedSeen_ = 1;
  float fit_ = 1;
  // What the last pose was worked out for.
  uint64_t frame_ = UINT64_MAX;
  const ModelClip* evaluatedClip_ = nullptr;
  float evaluatedTime_ = -1;
  bool ragdolled_ = false;
  Ref<Animator> animator_;
  uint64_t animatorFrame_ = UINT64_MAX;
  uint64_t poseVersion_ = 0;
  std::vector<NodePose> poses_;
  std::vector<Affine> world_;
  std::vector<std::vector<Affine>> joints_;  // by skin
  uint64_t jointsVersion_ = UINT64_MAX;       // the pose they were worked out for
  uint64_t bodiesVersion_ = UINT64_MAX;       // the pose the bodies were put in
  std::vector<Quat> turns_;                   // each node's rotation in the model's space
  std::vector<Link> links_;
  bool linksFound_ = false;
  uint32_t linkLayers_ = 0;  // of the linked bodies' objects
  std::vector<Rigidbody*> held_;  // the bodies the standing pose request holds
  mutable PoseOnDemand::Reach reach_;
  mutable uint32_t reachVersion_ = 0;  // the transform's world version it was worked out at
  mutable bool reachKnown_ = false;
};

}  // namespace engine
