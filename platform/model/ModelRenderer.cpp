#include "platform/model/ModelRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/model/ModelLibrary.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(ModelRenderer, Renderer)

namespace {

// How far a posed body may lag its node: 5 mm, and half a degree (as the cosine of
// half the angle between two unit quaternions).
constexpr float kBodyStill = 0.005f;
constexpr float kBodyStillTurn = 0.99999f;
// How far past the model's rest bounds a clip may carry a hit collider, in the model's
// own metres: a limb swung out, a box reaching past the mesh it stands for.
constexpr float kReachMargin = 0.5f;

}  // namespace

void ModelRenderer::Reflect(TypeBuilder<ModelRenderer>& t) {
  // Scenes, events and scripts that set the clip or its speed go through the setters,
  // so the clip starts (or changes pace) at that moment.
  t.Field("model", &ModelRenderer::model)
      .Property<std::string>(
          "clip", [](const ModelRenderer& r) { return r.clip; },
          [](ModelRenderer& r, std::string v) { r.SetClip(v); })
      .Property<float>(
          "clipSpeed", [](const ModelRenderer& r) { return r.clipSpeed; },
          [](ModelRenderer& r, float v) { r.SetClipSpeed(v); })
      .Field("loop", &ModelRenderer::loop)
      .Field("color", &ModelRenderer::color)
      .Field("castShadows", &ModelRenderer::castShadows);
  t.Op("Play", &ModelRenderer::Play);
}

void ModelRenderer::OnEnable() {
  // Read now, so a broken model is reported when its scene loads, drawn or not.
  asset();
  Restart(clip);
  // A scene or a copy enables its objects once all of them are made, with the bodies
  // still where the template put them. Links found before stay: by now the bodies may
  // have been posed by a clip, or have fallen as a ragdoll.
  if (!linksFound_) FindLinks();
}

void ModelRenderer::OnDisable() { CancelPoseRequest(); }

bool ModelRenderer::RagdollActive() const {
  return std::any_of(links_.begin(), links_.end(), [](const Link& l) {
    const Rigidbody* b = l.body.Get();
    return b && !b->isKinematic;
  });
}

const ModelAsset* ModelRenderer::asset() {
  if (!loaded_ || loadedFile_ != model) {
    loaded_ = true;
    loadedFile_ = model;
    asset_ = model.empty() ? nullptr : ModelLibrary::Get(model);
    reachKnown_ = false;
    world_.clear();
    joints_.clear();
    links_.clear();
    linksFound_ = false;
    evaluatedClip_ = nullptr;
    ++poseVersion_;
  }
  return asset_.get();
}

void ModelRenderer::Restart(std::string_view clipName) {
  playing_ = std::string(clipName);
  base_ = 0;
  mark_ = Time::time();
  speedSeen_ = clipSpeed;
}

void ModelRenderer::SetClip(const std::string& clipName) {
  clip = clipName;
  if (clipName != playing_) {
    fit_ = 1;
    Restart(clipName);
  }
}

void ModelRenderer::SetClipSpeed(float speed) {
  double now = Time::time();
  base_ += (now - mark_) * speedSeen_;
  mark_ = now;
  clipSpeed = speedSeen_ = speed;
}

void ModelRenderer::Play(const std::string& clipName) {
  clip = clipName;
  fit_ = 1;
  Restart(clipName);
}

bool ModelRenderer::HasClip(std::string_view clipName) {
  const ModelAsset* a = asset();
  return a && a->FindClip(clipName);
}

bool ModelRenderer::ClipEnded() {
  const ModelClip* c = currentClip();
  return c && !loop && clipTime() >= c->duration;
}

bool ModelRenderer::PlayOnce(std::string_view clipName, float seconds) {
  const ModelAsset* a = asset();
  const ModelClip* c = a ? a->FindClip(clipName) : nullptr;
  if (!c) return false;
  loop = false;
  Play(std::string(clipName));
  if (seconds > 0 && c->duration > 0) fit_ = c->duration / seconds;
  return true;
}

const Animator* ModelRenderer::DrivingAnimator() {
  // Looked up once a frame: the clock and the pose ask several times.
  if (uint64_t frame = Time::frameCount(); frame != animatorFrame_) {
    animatorFrame_ = frame;
    animator_ = GetComponent<Animator>();
  }
  const Animator* a = animator_.Get();
  return a && a->enabled() ? a : nullptr;
}

const ModelClip* ModelRenderer::currentClip() {
  const ModelAsset* a = asset();
  if (!a) return nullptr;
  if (const Animator* animator = DrivingAnimator()) {
    std::string state = animator->currentStateName();
    if (const ModelClip* c = state.empty() ? nullptr : a->FindClip(state)) return c;
  }
  // The field may have been set directly (a scene event, a script): that starts it.
  if (clip != playing_) Restart(clip);
  return a->FindClip(playing_);
}

float ModelRenderer::clipTime() {
  const ModelClip* c = currentClip();
  if (!c) return 0;
  double t;
  bool loops = loop;
  const Animator* animator = DrivingAnimator();
  std::string state = animator ? animator->currentStateName() : std::string();
  if (!state.empty() && c->name == state) {
    t = animator->stateTime();
    // The state's own clip says whether it loops, when the controller has one.
    const AnimatorController& controller = animator->controller();
    int index = controller.FindState(state);
    if (const AnimationClip* own = index >= 0 ? controller.FindClip(controller.states[static_cast<size_t>(index)].clip) : nullptr)
      loops = own->loop;
  } else {
    double now = Time::time();
    if (clipSpeed != speedSeen_) {
      base_ += (now - mark_) * speedSeen_;
      mark_ = now;
      speedSeen_ = clipSpeed;
    }
    t = (base_ + (now - mark_) * speedSeen_) * fit_;
  }
  double length = c->duration;
  if (length <= 0) return 0;
  if (loops) {
    t = std::fmod(t, length);
    if (t < 0) t += length;
  } else {
    t = std::clamp(t, 0.0, length);
  }
  return static_cast<float>(t);
}

Affine ModelRenderer::ModelToWorld() const {
  const Transform& t = transform();
  return Affine::Pose(t.position(), t.rotation(), t.lossyScale());
}

void ModelRenderer::FindLinks() {
  linksFound_ = true;
  links_.clear();
  linkLayers_ = 0;
  reachKnown_ = false;
  const ModelAsset* a = asset_.get();
  if (!a) return;
  std::vector<NodePose> rest;
  std::vector<Affine> restWorld;
  std::vector<Quat> restTurns;
  ModelPose::Sample(*a, nullptr, 0, rest);
  ModelPose::Place(*a, rest, restWorld);
  ModelPose::Turns(*a, rest, restTurns);
  Affine toModel = ModelToWorld().Inverse();
  for (size_t i = 0; i < a->nodes.size(); ++i) {
    const std::string& name = a->nodes[i].name;
    if (name.empty()) continue;
    for (Transform* child : transform().children()) {
      if (child->gameObject().name != name) continue;
      Rigidbody* body = child->gameObject().GetComponent<Rigidbody>();
      if (!body) continue;
      Link link{static_cast<int>(i), body, {}, {}, {}, true};
      // The node keeps where it sat on its body in the rest pose.
      Affine bodyInModel = toModel * Affine::Pose(child->position(), child->rotation());
      link.offset = bodyInModel.Inverse() * restWorld[i];
      Quat back = restTurns[i].Inverse();
      link.bodyPosition = back * (child->localPosition() - restWorld[i].position());
      link.bodyRotation = back * child->localRotation();
      links_.push_back(link);
      linkLayers_ |= LayerMask::Bit(child->gameObject().layer);
      break;
    }
  }
}

void ModelRenderer::ApplyRagdoll() {
  const ModelAsset& a = *asset_;
  // 1: follows its body; 2: carried along by a node that does.
  std::vector<char> fixed(a.nodes.size(), 0);
  std::vector<int> carrier(a.nodes.size(), -1);
  Affine toModel = ModelToWorld().Inverse();
  for (const Link& link : links_) {
    const Rigidbody* body = link.body.Get();
    if (!body || body->isKinematic) continue;
    const Transform& t = body->transform();
    size_t node = static_cast<size_t>(link.node);
    world_[node] = toModel * Affine::Pose(t.position(), t.rotation()) * link.offset;
    fixed[node] = 1;
    int parent = a.nodes[node].parent;
    if (parent >= 0 && carrier[static_cast<size_t>(parent)] < 0) carrier[static_cast<size_t>(parent)] = link.node;
  }
  for (size_t i = 0; i < a.nodes.size(); ++i) {
    if (fixed[i]) continue;
    const ModelNode& n = a.nodes[i];
    if (int child = carrier[i]; child >= 0) {
      // A node without a body of its own (the hips) stays where it was on its first
      // ragdolled child, so the mesh between them does not tear.
      const NodePose& p = poses_[static_cast<size_t>(child)];
      world_[i] = world_[static_cast<size_t>(child)] * Affine::Pose(p.translation, p.rotation, p.scale).Inverse();
      fixed[i] = 2;
    } else if (n.parent >= 0 && fixed[static_cast<size_t>(n.parent)]) {
      const NodePose& p = poses_[i];
      world_[i] = world_[static_cast<size_t>(n.parent)] * Affine::Pose(p.translation, p.rotation, p.scale);
      fixed[i] = 2;
    }
  }
}

void ModelRenderer::Evaluate() {
  const ModelAsset* a = asset();
  if (!a) return;
  if (!linksFound_) FindLinks();
  const ModelClip* c = currentClip();
  float t = clipTime();
  bool ragdoll = RagdollActive();
  uint64_t frame = Time::frameCount();
  bool same = !world_.empty() && c == evaluatedClip_ && t == evaluatedTime_;
  if (same && (!ragdoll || frame == frame_)) return;
  frame_ = frame;
  evaluatedClip_ = c;
  evaluatedTime_ = t;
  ModelPose::Sample(*a, c, t, poses_);
  ModelPose::Place(*a, poses_, world_);
  ragdolled_ = ragdoll;
  if (ragdoll) ApplyRagdoll();
  ++poseVersion_;
}

void ModelRenderer::PoseBodiesOnDemand() {
  if (!linksFound_) FindLinks();
  if (links_.empty() || ragdolled_) return;
  if (PhysicsWorld* physics = PhysicsWorld::Of(gameObject().engine())) {
    if (poseRequested()) return;
    held_.clear();
    for (const Link& link : links_) {
      if (Rigidbody* body = link.body.Get(); body && body->transform().parent() == &transform()) held_.push_back(body);
    }
    RequestPose(*physics, held_);
  } else {
    PoseBodies();
  }
}

PoseOnDemand::Reach ModelRenderer::PoseReach() const {
  // Asked by every query while the request stands: worked out again only once he moved.
  const Transform& t = transform();
  if (t.worldVersion() != reachVersion_ || !reachKnown_) {
    reachVersion_ = t.worldVersion();
    reachKnown_ = true;
    Bounds b = bounds();
    Vec3 s = t.lossyScale();
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    reach_ = {b.center, b.extents.x + kReachMargin * scale, linkLayers_, &gameObject()};
  }
  return reach_;
}

void ModelRenderer::PoseBodies() {
  CancelPoseRequest();
  Evaluate();
  if (!asset_ || ragdolled_ || world_.empty()) return;
  PhysicsWorld* physics = PhysicsWorld::Of(gameObject().engine());
  if (bodiesVersion_ == poseVersion_) {
    // The clip stood still, but he may have carried the bodies along while they waited.
    if (physics) {
      for (const Link& link : links_) {
        if (Rigidbody* body = link.body.Get()) physics->SyncTransform(*body);
      }
    }
    return;
  }
  bodiesVersion_ = poseVersion_;
  ModelPose::Turns(*asset_, poses_, turns_);
  Transform& self = transform();
  for (const Link& link : links_) {
    Rigidbody* body = link.body.Get();
    if (!body || !body->isKinematic) continue;
    Transform& t = body->transform();
    // Found among the children, so the model's space is the body's parent space.
    if (t.parent() != &self) continue;
    size_t node = static_cast<size_t>(link.node);
    const Quat& turn = turns_[node];
    Vec3 position = world_[node].position() + turn * link.bodyPosition;
    Quat rotation = turn * link.bodyRotation;
    // A body that would move by less than a hair stays, and physics skips it: a man
    // breathing at rest moves his colliders every few frames rather than every one.
    Quat was = t.localRotation();
    float dot = rotation.x * was.x + rotation.y * was.y + rotation.z * was.z + rotation.w * was.w;
    if ((position - t.localPosition()).SqrLength() >= kBodyStill * kBodyStill || std::fabs(dot) <= kBodyStillTurn) {
      t.SetLocalPosition(position);
      t.SetLocalRotation(rotation);
    }
    // A query may be about to run: it sees the body where it now is.
    if (physics) physics->SyncTransform(*body);
  }
}

const std::vector<Affine>& ModelRenderer::NodeMatrices() {
  Evaluate();
  return world_;
}

const std::vector<Affine>& ModelRenderer::JointMatrices(int skin) {
  Evaluate();
  if (const ModelAsset* a = asset_.get(); a && jointsVersion_ != poseVersion_ && !world_.empty()) {
    jointsVersion_ = poseVersion_;
    joints_.resize(a->skins.size());
    for (size_t s = 0; s < a->skins.size(); ++s) ModelPose::JointMatrices(*a, static_cast<int>(s), world_, joints_[s]);
  }
  static const std::vector<Affine> kNone;
  return skin >= 0 && static_cast<size_t>(skin) < joints_.size() ? joints_[static_cast<size_t>(skin)] : kNone;
}

Vec3 ModelRenderer::NodePosition(std::string_view node) {
  const ModelAsset* a = asset();
  int index = a ? a->FindNode(node) : -1;
  if (index < 0) return transform().position();
  return ModelToWorld().TransformPoint(NodeMatrices()[static_cast<size_t>(index)].position());
}

Bounds ModelRenderer::bounds() const {
  const Transform& t = transform();
  if (!asset_) return {t.position(), {}};
  Vec3 s = t.lossyScale();
  float r = asset_->radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return {ModelToWorld().TransformPoint(asset_->centre), {r, r, r}};
}

}  // namespace engine
