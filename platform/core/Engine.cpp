/*
 * Runs the frame loop and manages the life of scene objects and components, from creation to the
 * freeing of their memory. Step starts waiting behaviours, then runs physics steps, updates,
 * sequences and late updates, and carries out queued destroys at the end. New objects join the
 * tables first and go live through ActivateNew; after that their hooks follow the active state
 * through Activate and Deactivate. Destroying runs the hooks but only parks the memory, which
 * CompactLists frees. Objects, components and hooks sit in tables by slot, and whoever moves an
 * entry must update the slot number it carries.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "platform/core/Behaviour.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Component.h"
#include "platform/core/EngineSubsystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}  // namespace

// The newest engine becomes the current one and the destructor puts the earlier one back, so
// nested engines must be destroyed in the reverse order of their making.
Engine::Engine(EngineConfig config)
    : config_(config), previous_(g_current), scheduler_(clock_), scenes_(*this) {
  g_current = this;
  Random::InitState(config.seed);
}

Engine::~Engine() {
  DestroyAll();
  g_current = previous_;
}

void Engine::DestroyAll() {
  // Objects go with their hooks, as on quitting a game; scenes last, so hooks still see them.
  Engine* outer = g_current;
  // Hooks that ask for Engine::Current during the teardown must get this engine, even when another
  // one is current.
  g_current = this;
  for (int i = 0; i < scenes_.sceneCount(); ++i) DestroyScene(scenes_.GetSceneAt(i));
  DestroyScene(scenes_.KeptScene());
  for (auto& o : objects_) {
    if (o) DestroyNow(*o, true);
  }
  CompactLists();
  graveyard_.clear();
  retiredComponents_.clear();
  g_current = outer;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::RunFrames(int count, double frameSeconds) {
  for (int i = 0; i < count; ++i) Step(frameSeconds);
}

void Engine::Step(double frameSeconds) {
  Engine* outer = g_current;
  g_current = this;
  inFrame_ = true;
  clock_.BeginFrame(Clock::ToTicks(frameSeconds));
  RunStarts();

  // With a fixed step of 20,000 ticks, a frame of 0.05 seconds at time scale 1 puts 50,000 ticks
  // into an empty accumulator: two steps run and 10,000 ticks carry over. Between BeginPhysicsStep
  // and EndPhysicsStep the clock's deltaTicks gives the fixed step, so physics hooks read that as
  // their delta time.
  while (clock_.TakePhysicsStep()) {
    clock_.BeginPhysicsStep();
    RunHook(kPhysicsStep, [](Behaviour& b) { b.OnPhysicsStep(); });
    double fixed = Clock::ToSeconds(clock_.fixedDeltaTicks());
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->PhysicsStep(fixed);
    clock_.EndPhysicsStep();
  }

  RunHook(kUpdate, [](Behaviour& b) { b.OnUpdate(); });
  scheduler_.ResumeAll();

  double dt = Clock::ToSeconds(clock_.deltaTicks());
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->FrameUpdate(dt);

  if (!delayedDestroy_.empty()) {
    int64_t now = clock_.scaledTicks();
    std::vector<DelayedDestroy> due;
    // Entries still in the future go to the front and those due, including one that falls exactly
    // on now, to the back. A delay of half a second asked for at 1,000,000 ticks is due at
    // 1,500,000. The clock is the scaled one, so a time scale of 0 holds them all back.
    auto split = std::stable_partition(delayedDestroy_.begin(), delayedDestroy_.end(),
                                       [now](const DelayedDestroy& d) { return d.atTicks > now; });
    due.assign(split, delayedDestroy_.end());
    delayedDestroy_.erase(split, delayedDestroy_.end());
    for (const DelayedDestroy& d : due) {
      Object* target = Object::Resolve(d.id);
      // This only queues the object, which can still get this frame's late update before
      // FlushDestroys takes it. A null target fails both casts and is passed over.
      if (auto* o = dynamic_cast<SceneObject*>(target)) Destroy(*o);
      if (auto* c = dynamic_cast<Component*>(target)) Destroy(*c);
    }
  }

  RunHook(kLateUpdate, [](Behaviour& b) { b.OnLateUpdate(); });
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->LateFrameUpdate(dt);

  scenes_.Advance();
  FlushDestroys();
  clock_.EndFrame();
  inFrame_ = false;
  g_current = outer;
}

// Those that joined before the walk began, in order; what joins during it waits a frame.
template <class Call>
void Engine::RunHook(Hook hook, Call call) {
  SlotList<Behaviour>& list = hooks_[hook];
  // Counts nested walks. While the count is above zero CompactHooks moves no slots, since the
  // index of a walk under way would then point at a different behaviour.
  struct Walk {
    int& depth;
    explicit Walk(int& d) : depth(d) { ++depth; }
    ~Walk() { --depth; }
  } walk(walkingHooks_);
  const size_t n = list.size();
  for (size_t i = list.NextLive(0, n); i < n; i = list.NextLive(i + 1, n)) {
    Behaviour* b = list.at(i);
    // The live mark is set as soon as a behaviour is enabled, which can be before OnStart. One
    // created in OnUpdate may already be in the late-update list when that walk begins, but
    // started_ is still false, so it is passed over until RunStarts has reached it.
    if (b && b->started_ && b->enabled_ && !b->destroying_ && b->owner_->activeInHierarchy_) call(*b);
  }
}

void Engine::SetHooksLive(Component& c, bool live) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b) return;
  for (int h = 0; h < kHookCount; ++h) {
    // A disabled behaviour keeps its slot and so its place in the order; only the mark changes.
    if (b->hookSlots_[h] != SlotList<Behaviour>::kNone) hooks_[h].SetLive(b->hookSlots_[h], live);
  }
}

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
  return CreateObjectIn(parent ? parent->scene() : scenes_.GetActiveScene(), std::move(name), parent);
}

SceneObject& Engine::CreateObjectIn(Scene& scene, std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(*this, scene, std::move(name));
  SceneObject& o = *owned;
  o.slot_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) {
    o.transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&o.transform_);
    o.scene_ = parent->scene_;
  } else {
    scene.roots_.push_back(&o);
  }
  bool parentLive = parent ? parent->live_ : true;
  // Objects under a parent that is not live, in a pending scene or in a clone being built run no
  // hooks yet. ActivateScene or CloneImpl brings them to life together once the set is complete.
  o.live_ = parentLive && !o.scene_->pending_ && cloneDepth_ == 0;
  if (o.live_) ActivateNew({&o});
  return o;
}

void Engine::ActivateNew(const std::vector<SceneObject*>& created) {
  // The tops of the new set are those whose parent was live before it: a parent that
  // was not is one of the set (or inactive, and so activates nothing). A scene brings
  // thousands of objects at once, so no search of the set.
  std::vector<SceneObject*> tops;
  for (SceneObject* o : created) {
    Transform* parent = o->transform_.parent();
    if (!parent || parent->gameObject().live_) tops.push_back(o);
  }
  // The tops had to be found before this, as they are told by their parent's live_. The whole set
  // goes live before the first hook runs, because Activate passes over children that are not live
  // and OnComponentAdded runs no hooks on such objects.
  for (SceneObject* o : created) o->live_ = true;
  for (SceneObject* o : tops) {
    if (!o->activeSelf_ || o->destroying_) continue;
    Transform* parent = o->transform_.parent();
    if (!parent || parent->gameObject().activeInHierarchy_) Activate(*o);
  }
}

namespace {

void AddHierarchy(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (Transform* child : o.transform().children()) AddHierarchy(child->gameObject(), out);
}

}  // namespace

void Engine::ActivateScene(Scene& scene) {
  // Cleared before any hook runs, so that an object a hook creates in this scene goes live at
  // once.
  scene.pending_ = false;
  // Nothing runs while the list is made, so the hierarchy is walked as it stands.
  std::vector<SceneObject*> created;
  for (SceneObject* root : scene.roots_) AddHierarchy(*root, created);
  ActivateNew(created);
}

void Engine::OnActiveChanged(SceneObject& root, bool nowActive) {
  if (nowActive) {
    Activate(root);
  } else {
    Deactivate(root);
  }
}

void Engine::Activate(SceneObject& o) {
  if (o.activeInHierarchy_ || o.destroying_) return;
  o.activeInHierarchy_ = true;
  // Indexed because a hook may add components during the walk. OnComponentAdded creates and
  // enables those itself, and created_ and enableCalled_ keep this loop from doing it again.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    if (!o.activeInHierarchy_) return;  // a hook deactivated it again
    Component& c = *o.components_[i];
    if (c.destroying_) continue;
    if (!c.created_) {
      c.created_ = true;
      c.OnCreate();
    }
    // All the flags are read afresh, since OnCreate may have disabled the component or deactivated
    // the object.
    if (c.enabled_ && !c.enableCalled_ && o.activeInHierarchy_) EnableComponent(c);
  }
  // A copy, so that a hook which adds or moves children does not disturb the walk.
  std::vector<Transform*> children = o.transform_.children();
  for (Transform* child : children) {
    if (!o.activeInHierarchy_) return;
    SceneObject& co = child->gameObject();
    if (co.activeSelf_ && co.live_) Activate(co);
  }
}

void Engine::Deactivate(SceneObject& o) {
  if (!o.activeInHierarchy_) return;
  // Lowered before the hooks run, so StartSequence refuses a sequence that OnDisable tries to
  // start.
  o.activeInHierarchy_ = false;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.enableCalled_) DisableComponent(c);
    // Done for disabled behaviours too, as their sequences may still be running: DisableComponent
    // by itself does not stop them.
    if (auto* b = dynamic_cast<Behaviour*>(&c)) scheduler_.StopAll(b);
  }
  std::vector<Transform*> children = o.transform_.children();
  for (Transform* child : children) Deactivate(child->gameObject());
}

void Engine::EnableComponent(Component& c) {
  // "At creation" comes before "when enabled", and nothing retired is enabled again.
  assert(c.created_ && !c.destroying_ && !c.enableCalled_);
  // Set before OnEnable, so a component that disables itself in there gets its matching OnDisable.
  c.enableCalled_ = true;
  SetHooksLive(c, true);
  c.OnEnable();
  if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->started_ && !b->startQueued_) {
    b->startQueued_ = true;
    starts_.push_back(b);
  }
}

void Engine::DisableComponent(Component& c) {
  assert(c.enableCalled_ && "OnDisable without OnEnable");
  c.enableCalled_ = false;
  SetHooksLive(c, false);
  c.OnDisable();
}

void Engine::OnComponentAdded(Component& c) {
  Register(c);
  SceneObject& o = *c.owner_;
  // The component is registered even on an inactive object, so ComponentsOfType finds it; its
  // OnCreate waits for Activate.
  if (!o.live_ || !o.activeInHierarchy_) return;
  c.created_ = true;
  c.OnCreate();
  if (c.enabled_ && !c.enableCalled_ && o.activeInHierarchy_ && !c.destroying_) EnableComponent(c);
}

void Engine::OnEnabledChanged(Component& c) {
  SceneObject& o = *c.owner_;
  // Only the flag changes while the object is inactive, and Activate acts on it later.
  if (!o.live_ || !o.activeInHierarchy_ || c.destroying_) return;
  if (c.enabled_ && !c.enableCalled_) {
    EnableComponent(c);
  } else if (!c.enabled_ && c.enableCalled_) {
    DisableComponent(c);
  }
}

void Engine::Register(Component& c) {
  c.typeSlot_ = byType_[&c.GetType()].Add(&c);
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b) return;
  const TypeInfo& type = c.GetType();
  // The hook lists take just the types flagged as having the hook, so a walk does not visit the
  // others.
  if (type.hasPhysicsStep) b->hookSlots_[kPhysicsStep] = hooks_[kPhysicsStep].Add(b);
  if (type.hasUpdate) b->hookSlots_[kUpdate] = hooks_[kUpdate].Add(b);
  if (type.hasLateUpdate) b->hookSlots_[kLateUpdate] = hooks_[kLateUpdate].Add(b);
}

void Engine::RunStarts() {
  if (starts_.empty()) return;
  std::vector<Behaviour*> waiting;
  // OnStart may create more behaviours; they start in this same pass.
  for (size_t i = 0; i < starts_.size(); ++i) {
    Behaviour* b = starts_[i];
    if (!b || b->destroying_) continue;
    if (!b->isActiveAndEnabled()) {
      // Switched off before its first frame: enabling it again queues it again, so it
      // leaves the queue rather than being looked at every frame until then.
      if (b->enableCalled_) {
        waiting.push_back(b);
      } else {
        b->startQueued_ = false;
      }
      continue;
    }
    assert(!b->started_ && "a behaviour starts once");
    // Set before the call, so hasStarted is already true inside OnStart.
    b->started_ = true;
    b->startQueued_ = false;
    if (b->GetType().hasStart) b->OnStart();
  }
  starts_ = std::move(waiting);
}

void Engine::Destroy(SceneObject& object, double delaySeconds) {
  if (delaySeconds > 0) {
    // Kept by id and not by pointer, because the object may be destroyed some other way before its
    // time comes.
    delayedDestroy_.push_back({clock_.scaledTicks() + Clock::ToTicks(delaySeconds), object.Id()});
    return;
  }
  if (object.destroying_) return;
  pendingDestroy_.push_back(object.Id());
}

void Engine::Destroy(Component& component, double delaySeconds) {
  if (delaySeconds > 0) {
    delayedDestroy_.push_back({clock_.scaledTicks() + Clock::ToTicks(delaySeconds), component.Id()});
    return;
  }
  pendingDestroy_.push_back(component.Id());
}

void Engine::DestroyImmediate(SceneObject& object) {
  DestroyNow(object);
  CompactLists();
}

void Engine::FlushDestroys() {
  while (!pendingDestroy_.empty()) {
    std::vector<ObjectId> batch;
    // Taking the batch out first lets destroy hooks queue more objects without disturbing the
    // loop; the outer loop goes round until nothing is left.
    batch.swap(pendingDestroy_);
    for (ObjectId id : batch) {
      Object* target = Object::Resolve(id);
      if (auto* o = dynamic_cast<SceneObject*>(target)) {
        DestroyNow(*o);
      } else if (auto* c = dynamic_cast<Component*>(target)) {
        SceneObject& owner = *c->owner_;
        RetireComponent(*c);
        // Searched only after RetireComponent, whose hooks may have changed the list. The
        // component moves to retiredComponents_, so its memory lasts until CompactLists.
        auto& list = owner.components_;
        for (auto it = list.begin(); it != list.end(); ++it) {
          if (it->get() == c) {
            retiredComponents_.push_back(std::move(*it));
            list.erase(it);
            break;
          }
        }
      }
    }
  }
  CompactLists();
}

void Engine::RetireComponent(Component& c) {
  if (c.destroying_) return;
  // OnDisable comes first, while the component still counts as alive. From the next line on it can
  // no longer be enabled, and OnDestroy is called only if OnCreate was.
  if (c.enableCalled_) DisableComponent(c);
  c.destroying_ = true;
  SlotList<Component>& ofType = byType_[&c.GetType()];
  ofType.Remove(c.typeSlot_);
  retiredTypes_.push_back(&ofType);
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    for (int h = 0; h < kHookCount; ++h) {
      if (b->hookSlots_[h] != SlotList<Behaviour>::kNone) hooks_[h].Remove(b->hookSlots_[h]);
      // Forgotten so that SetHooksLive cannot mark a slot that compaction has since given to
      // another behaviour.
      b->hookSlots_[h] = SlotList<Behaviour>::kNone;
    }
    scheduler_.StopAll(b);
  }
  if (c.created_) c.OnDestroy();
  c.ReleaseId();
  listsDirty_ = true;
}

void Engine::DestroyNow(SceneObject& object, bool sceneTeardown) {
  if (object.destroying_) return;
  if (object.activeInHierarchy_) Deactivate(object);
  std::vector<SceneObject*> subtree;
  object.VisitHierarchy([&](SceneObject& o) { subtree.push_back(&o); });
  // The whole subtree is marked before the first OnDestroy runs, so no hook can activate part of
  // it again, and queries such as AllObjects already leave it out.
  for (SceneObject* o : subtree) o->destroying_ = true;
  for (SceneObject* o : subtree) {
    for (auto& c : o->components_) RetireComponent(*c);
  }
  // Scene teardown skips the unlinking: DestroyScene clears the list of roots in one go.
  if (!sceneTeardown) {
    if (Transform* parent = object.transform_.parent()) {
      auto& siblings = parent->children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), &object.transform_), siblings.end());
      object.transform_.parent_ = nullptr;
    } else {
      auto& roots = object.scene_->roots_;
      roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
    }
  }
  for (SceneObject* o : subtree) {
    o->ReleaseId();
    // Every live object sits in the table at its slot until it is retired here.
    assert(o->slot_ < objects_.size() && objects_[o->slot_].get() == o);
    if (o->slot_ < objects_.size() && objects_[o->slot_].get() == o) {
      // Parked and not freed, since starts_ may still point at its behaviours. The empty slot is
      // counted as a gap.
      graveyard_.push_back(std::move(objects_[o->slot_]));
      ++objectGaps_;
    }
  }
  listsDirty_ = true;
}

void Engine::DestroyScene(Scene& scene) {
  // A copy, because a destroy hook that creates an object in this scene would add to roots_ during
  // the walk.
  std::vector<SceneObject*> roots = scene.roots_;
  for (SceneObject* root : roots) DestroyNow(*root, true);
  scene.roots_.clear();
  CompactLists();
}

void Engine::KeepAcrossLoads(SceneObject& object) {
  // A scene holds whole hierarchies by their root, so everything under the same root moves along
  // with the object.
  SceneObject* root = &object.transform_.root()->gameObject();
  Scene& kept = scenes_.KeptScene();
  if (root->scene_ == &kept) return;
  auto& roots = root->scene_->roots_;
  roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
  kept.roots_.push_back(root);
  root->VisitHierarchy([&](SceneObject& o) { o.scene_ = &kept; });
}

// What was destroyed left gaps at its slots; a list is closed up only once its gaps are a
// quarter of it, so a death costs the same in a scene of ten objects or of fifteen thousand.
void Engine::CompactLists() {
  if (!listsDirty_) return;
  // Cleared before CompactHooks, which may set it again to ask for another try.
  listsDirty_ = false;
  // Reads flags of destroyed behaviours, so it must come before the graveyard and the retired
  // components are freed below.
  std::erase_if(starts_, [](Behaviour* b) { return !b || b->destroying_; });
  CompactHooks();
  // With 100 slots, 24 gaps are left alone and 25 close the list up. The order of the objects is
  // kept, so a lower slot still means created earlier.
  if (objectGaps_ > 0 && objectGaps_ * 4 >= objects_.size()) {
    size_t w = 0;
    for (size_t r = 0; r < objects_.size(); ++r) {
      if (!objects_[r]) continue;
      objects_[r]->slot_ = w;
      if (w != r) objects_[w] = std::move(objects_[r]);
      ++w;
    }
    objects_.resize(w);
    objectGaps_ = 0;
  }
  // A type is noted once for each component retired, so repeats are dropped and each list is
  // looked at once.
  std::sort(retiredTypes_.begin(), retiredTypes_.end());
  retiredTypes_.erase(std::unique(retiredTypes_.begin(), retiredTypes_.end()), retiredTypes_.end());
  for (SlotList<Component>* list : retiredTypes_) {
    if (list->WantsCompacting()) list->Compact([](Component* c, uint32_t slot) { c->typeSlot_ = slot; });
  }
  retiredTypes_.clear();
  graveyard_.clear();
  retiredComponents_.clear();
}

void Engine::CompactHooks() {
  if (walkingHooks_) {
    listsDirty_ = true;  // an object destroyed at once from inside a hook: closed up later
    return;
  }
  for (int h = 0; h < kHookCount; ++h) {
    if (!hooks_[h].WantsCompacting()) continue;
    hooks_[h].Compact([h](Behaviour* b, uint32_t slot) { b->hookSlots_[h] = slot; });
  }
}

std::vector<Component*> Engine::ComponentsOfType(const TypeInfo& type) const {
  // The cache maps a type to the registered types that are of its kind. It holds until a component
  // of a new type adds a list to byType_, which the count shows.
  if (belowFor_ != byType_.size()) {
    below_.clear();
    belowFor_ = byType_.size();
  }
  auto [cached, fresh] = below_.try_emplace(&type);
  if (fresh) {
    for (const auto& [t, list] : byType_) {
      if (t->IsA(type)) cached->second.push_back(t);
    }
  }
  std::vector<Component*> out;
  for (const TypeInfo* t : cached->second) {
    const SlotList<Component>& list = byType_.find(t)->second;
    for (size_t i = 0; i < list.size(); ++i) {
      Component* c = list.at(i);
      if (c && !c->destroying_ && !c->owner_->destroying_) out.push_back(c);
    }
  }
  // Where an object is from its slot, a component from its place on the object.
  auto place = [](const Component* c) {
    const auto& list = c->owner_->components_;
    size_t i = 0;
    while (i < list.size() && list[i].get() != c) ++i;
    // Pairs compare by slot first: the second component of the object in slot 3 comes before the
    // first component in slot 5.
    return std::pair{c->owner_->slot_, i};
  };
  auto before = [&](const Component* a, const Component* b) { return place(a) < place(b); };
  // Usually needed only when several types are mixed or an older object gained a component late,
  // so the order is checked before paying for a sort.
  if (!std::is_sorted(out.begin(), out.end(), before)) std::sort(out.begin(), out.end(), before);
  return out;
}

std::vector<SceneObject*> Engine::AllObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_) {
    if (o && !o->destroying_) out.push_back(o.get());
  }
  return out;
}

SceneObject* Engine::FindObject(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  auto search = [&](const Scene& scene) -> SceneObject* {
    for (SceneObject* root : scene.roots()) {
      if (root->name != first || !root->activeInHierarchy_) continue;
      // For "Rig/Arm/Hand" the root must be named Rig and the rest is looked up below it. If that
      // fails, the next active root of the same name is tried.
      SceneObject* found = rest.empty() ? root : root->Find(rest);
      if (found && found->activeInHierarchy_) return found;
    }
    return nullptr;
  };
  auto& self = const_cast<Engine&>(*this);
  for (int i = 0; i < self.scenes_.sceneCount(); ++i) {
    if (SceneObject* o = search(self.scenes_.GetSceneAt(i))) return o;
  }
  return search(self.scenes_.KeptScene());
}

std::vector<SceneObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_) {
    if (o && !o->destroying_ && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
  }
  return out;
}

void Engine::AddSubsystem(EngineSubsystem* subsystem) { subsystems_.push_back(subsystem); }

void Engine::RemoveSubsystem(EngineSubsystem* subsystem) {
  subsystems_.erase(std::remove(subsystems_.begin(), subsystems_.end(), subsystem), subsystems_.end());
}

void Engine::OnSequenceOwnerGone(Behaviour& behaviour) { scheduler_.StopAll(&behaviour); }

SceneObject& Engine::CloneImpl(const SceneObject& original, SceneObject* parent, const std::optional<std::pair<Vec3, Quat>>& pose) {
  std::vector<SceneObject*> created;
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  // While this is above zero CreateObjectIn leaves new objects not live, so no hook sees a
  // half-filled copy.
  ++cloneDepth_;
  std::function<SceneObject&(const SceneObject&, SceneObject*)> copy = [&](const SceneObject& from,
                                                                             SceneObject* under) -> SceneObject& {
    Scene& scene = under ? under->scene() : scenes_.GetActiveScene();
    SceneObject& to = CreateObjectIn(scene, from.name, under);
    created.push_back(&to);
    map.Add(&from, &to);
    to.tag = from.tag;
    to.layer = from.layer;
    to.activeSelf_ = from.activeSelf_;
    to.transform_.SetLocalPose(from.transform_.localPosition_, from.transform_.localRotation_,
                               from.transform_.localScale_);
    for (auto& c : from.components_) {
      // A type without a create function cannot be made again, so the copy goes without that
      // component.
      if (c->destroying_ || !c->GetType().create) continue;
      auto made = c->GetType().create();
      Component* nc = made.get();
      made->owner_ = &to;
      to.components_.push_back(std::move(made));
      map.Add(c.get(), nc);
      pairs.emplace_back(c.get(), nc);
      Register(*nc);
    }
    for (Transform* child : from.transform_.children()) copy(child->gameObject(), &to);
    return to;
  };
  SceneObject& root = copy(original, parent);
  // Without a parent the copy takes the original's world position and rotation. Under a parent it
  // keeps the local pose, now relative to the new parent.
  if (!parent) {
    root.transform_.SetLocalPose(original.transform_.position(), original.transform_.rotation(),
                                 root.transform_.localScale_);
  }
  // The pose is set before the copy's hooks run, so they see where it was placed.
  if (pose) {
    root.transform().SetPosition(pose->first);
    root.transform().SetRotation(pose->second);
  }
  // Fields are copied once the whole hierarchy exists, so a reference to a part that was copied
  // later is also found in the map and points into the copy.
  for (auto& [from, to] : pairs) {
    // A field may belong to a base type, so both components are first cast to the type that
    // declares it.
    for (auto& [owner, field] : from->GetType().AllFields()) {
      field->copy(owner->cast(const_cast<Component&>(*from)), owner->cast(*to), map);
    }
  }
  // Lowered before ActivateNew, so that objects created by the copies' hooks go live in the normal
  // way.
  --cloneDepth_;
  bool parentLive = parent ? parent->live_ : true;
  if (parentLive && !root.scene_->pending_ && cloneDepth_ == 0) ActivateNew(created);
  return root;
}

SceneObject& Engine::Clone(const SceneObject& original, SceneObject* parent) {
  return CloneImpl(original, parent, std::nullopt);
}

SceneObject& Engine::Clone(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
  return CloneImpl(original, parent, std::make_pair(position, rotation));
}

}  // namespace engine
