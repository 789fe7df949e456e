#include "platform/scenario/ScenarioSession.h"

#include "platform/core/Clock.h"
#include "platform/core/ReferenceResolver.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"

namespace engine {
namespace {

// Run-state values are restored between two engines, when no object exists.
class NoObjects : public ReferenceResolver {
 public:
  SceneObject* Resolve(std::string_view) override { return nullptr; }
};

}  // namespace

ScenarioSession::ScenarioSession(ScenarioSetup setup) : setup_(std::move(setup)) {
  for (const TypeInfo* type : TypeRegistry::Instance().All()) {
    for (const FieldInfo& f : type->statics) staticsAtStart_.emplace_back(&f, f.write(nullptr));
  }
  Start();
}

ScenarioSession::~ScenarioSession() { Stop(); }

void ScenarioSession::Start() {
  store_ = PreferenceStore::Open(setup_.dataDir);
  PlayerPrefs::Bind(store_.get());
  runtime_ = std::make_unique<EngineHost>(EngineConfig{setup_.seed}, setup_.dataDir);
  engine().scenes().SetLoader(setup_.loader);
  engine().scenes().SetBuildList(setup_.buildList);
  if (setup_.onEngineStart) setup_.onEngineStart(engine());
}

void ScenarioSession::Stop() {
  // The game's last hooks may still write preferences, so the store goes last.
  runtime_.reset();
  if (PlayerPrefs::Bound() == store_.get()) PlayerPrefs::Bind(nullptr);
  store_.reset();
}

void ScenarioSession::Restart() {
  Stop();
  NoObjects refs;
  for (auto& [field, value] : staticsAtStart_) field->read(nullptr, value, refs);
  Start();
}

void ScenarioSession::RunFrames(int64_t count) {
  // As the window does: each frame's input edges last exactly that frame.
  for (int64_t i = 0; i < count; ++i) {
    Input::Current().BeginFrame(frameSeconds_);
    if (frameHook_) frameHook_();
    engine().Step(frameSeconds_);
  }
}

int64_t ScenarioSession::FramesFor(double seconds) const {
  int64_t want = Clock::ToTicks(seconds);
  int64_t frame = Clock::ToTicks(frameSeconds_);
  return (want + frame - 1) / frame;
}

}  // namespace engine
