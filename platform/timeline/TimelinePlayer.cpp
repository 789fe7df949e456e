/*
 * Moves a timeline along with the frame clock and fires its signals as operations on scene
 * objects. Each update while playing advances the time, fires what is due and then applies the
 * wrap mode at the end. Time is held in whole ticks, and one flag per signal tells what has fired.
 * An operation may call back into the player, so calls that change playback raise an epoch number,
 * and a firing pass that sees it change stops at once.
 */
#include "platform/timeline/TimelinePlayer.h"

#include <sstream>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldError.h"
#include "platform/core/Log.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeRegistry.h"
#include "platform/timeline/TimelineAssetCodec.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(TimelinePlayer, Behaviour)

void TimelinePlayer::Reflect(TypeBuilder<TimelinePlayer>& t) {
  // The asset before the mode, so a clone keeps the mode the original has now.
  t.Property<std::shared_ptr<TimelineAsset>>(
      "playableAsset", [](const TimelinePlayer& p) { return p.playableAsset(); },
      [](TimelinePlayer& p, std::shared_ptr<TimelineAsset> a) { p.SetPlayableAsset(std::move(a)); });
  t.Field("playOnAwake", &TimelinePlayer::playOnAwake).Field("extrapolationMode", &TimelinePlayer::extrapolationMode);
  t.Property<double>("time", [](const TimelinePlayer& p) { return p.time(); },
                     [](TimelinePlayer& p, double v) { p.SetTime(v); });
  // The cast picks the overload without arguments.
  t.Op("Play", static_cast<void (TimelinePlayer::*)()>(&TimelinePlayer::Play))
      .Op("Stop", &TimelinePlayer::Stop)
      .Op("Pause", &TimelinePlayer::Pause)
      .Op("Resume", &TimelinePlayer::Resume);
}

namespace {

// Signal targets may be switched off (a signal often switches them on), so the search
// takes inactive objects too, from the roots of every loaded scene.
SceneObject* FindAnyByPath(Engine& engine, std::string_view path) {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  SceneManager& scenes = engine.scenes();
  // Runs one step past the scene count on purpose: the last step searches the kept scene.
  for (int i = 0; i <= scenes.sceneCount(); ++i) {
    Scene& scene = i < scenes.sceneCount() ? scenes.GetSceneAt(i) : scenes.KeptScene();
    for (SceneObject* root : scene.roots()) {
      if (root->name != first || root->IsDestroying()) continue;
      if (SceneObject* found = rest.empty() ? root : root->Find(rest)) return found;
    }
  }
  return nullptr;
}

class AnyObjectResolver : public ReferenceResolver {
 public:
  explicit AnyObjectResolver(Engine& engine) : engine_(engine) {}
  SceneObject* Resolve(std::string_view path) override { return FindAnyByPath(engine_, path); }

 private:
  Engine& engine_;
};

// Stream formatting drops trailing zeros: 2.5 gives "2.5", where std::to_string would give
// "2.500000".
std::string Seconds(double s) {
  std::ostringstream out;
  out << s;
  return out.str();
}

}  // namespace

void TimelinePlayer::SetPlayableAsset(std::shared_ptr<TimelineAsset> asset) {
  // Raises the epoch, so a signal that swaps the asset ends the pass that fired it. The Arm below
  // then sizes the flags for the new asset.
  Stop();
  asset_ = std::move(asset);
  if (asset_ && asset_->wrapMode) extrapolationMode = *asset_->wrapMode;
  Arm(0);
}

void TimelinePlayer::Play() {
  if (state_ == TimelineState::Playing) return;
  if (!asset_) {
    Log::Warning("TimelinePlayer on " + gameObject().Path() + " has no timeline to play");
    return;
  }
  // Only a start from Stopped arms the flags. After a pause they stay as they were, so signals
  // that have fired do not fire again.
  if (state_ == TimelineState::Stopped) {
    Arm(timeTicks_);
    playFrame_ = gameObject().engine().clock().frameCount();
  }
  state_ = TimelineState::Playing;
  ++epoch_;
}

void TimelinePlayer::Play(std::shared_ptr<TimelineAsset> asset) {
  SetPlayableAsset(std::move(asset));
  Play();
}

void TimelinePlayer::Stop() {
  state_ = TimelineState::Stopped;
  timeTicks_ = 0;
  Arm(0);
  ++epoch_;
}

void TimelinePlayer::Pause() {
  if (state_ == TimelineState::Playing) state_ = TimelineState::Paused;
  ++epoch_;
}

void TimelinePlayer::Resume() {
  if (state_ == TimelineState::Paused) Play();
}

double TimelinePlayer::time() const { return Clock::ToSeconds(timeTicks_); }

void TimelinePlayer::SetTime(double seconds) {
  // A negative or NaN time fails the comparison and becomes 0.
  timeTicks_ = Clock::ToTicks(seconds > 0 ? seconds : 0);
  Arm(timeTicks_);
  ++epoch_;
}

// Marks signals strictly before `fromTicks` as fired. With signals at 1, 3 and 5 s and a start at
// 3 s, the first is skipped and the other two still fire.
void TimelinePlayer::Arm(int64_t fromTicks) {
  size_t count = asset_ ? asset_->signals.size() : 0;
  fired_.assign(count, false);
  for (size_t i = 0; i < count; ++i) fired_[i] = Clock::ToTicks(asset_->signals[i].time) < fromTicks;
}

void TimelinePlayer::OnStart() {
  // The test for Stopped keeps a player that was paused before its start from being set running.
  if (playOnAwake && asset_ && state_ == TimelineState::Stopped) Play();
}

void TimelinePlayer::OnUpdate() {
  if (state_ != TimelineState::Playing || !asset_) return;
  // The frame that started playing fires what lies at 0 without moving on.
  if (gameObject().engine().clock().frameCount() != playFrame_) timeTicks_ += gameObject().engine().clock().deltaTicks();
  // On false a signal has changed playback or switched the player off, so the end is not handled
  // in this update.
  if (!FireDue()) return;
  int64_t end = Clock::ToTicks(asset_->duration);
  if (timeTicks_ >= end) Wrap();
}

void TimelinePlayer::Wrap() {
  int64_t end = Clock::ToTicks(asset_->duration);
  switch (extrapolationMode) {
    case TimelineWrapMode::Hold:
      // The state stays Playing: later updates move past the end and are set back here, and the
      // flags keep signals from repeating.
      timeTicks_ = end;
      return;
    case TimelineWrapMode::None:
      Stop();
      return;
    case TimelineWrapMode::Loop:
      // With a length of 0 the loop below would never finish.
      if (end <= 0) {
        Stop();
        return;
      }
      // One long frame may cover several rounds: with a 2 s timeline, 5 s becomes 3 and then 1.
      // The first pass fires all signals again, the second only those up to 1 s.
      while (timeTicks_ >= end) {
        timeTicks_ -= end;
        Arm(0);
        if (!FireDue()) return;
      }
      return;
  }
}

bool TimelinePlayer::FireDue() {
  std::shared_ptr<TimelineAsset> asset = asset_;  // a signal may replace it
  uint64_t epoch = epoch_;
  for (size_t i = 0; i < asset->signals.size(); ++i) {
    if (fired_[i] || Clock::ToTicks(asset->signals[i].time) > timeTicks_) continue;
    // Marked before firing, because the operation may re-arm or resize the flags, and a later
    // write would hit the new ones.
    fired_[i] = true;
    Fire(asset->signals[i]);
    if (epoch_ != epoch || !isActiveAndEnabled()) return false;
  }
  return true;
}

void TimelinePlayer::Fire(const TimelineSignal& signal) {
  Engine& engine = gameObject().engine();
  // Built before the call, since the operation may replace asset_ and the messages still need the
  // old name.
  std::string where = "Timeline \"" + asset_->name + "\" signal at " + Seconds(signal.time) + " s";
  SceneObject* target = signal.target.empty() ? &gameObject() : FindAnyByPath(engine, signal.target);
  if (!target) {
    Log::Warning(where + ": no object \"" + signal.target + "\"");
    return;
  }
  AnyObjectResolver refs(engine);
  // A FieldError is logged here and goes no further, so the remaining signals can still fire.
  try {
    if (!InvokeOperation(*target, signal.operation, signal.argument, refs))
      Log::Warning(where + ": no operation " + signal.operation + " on " + target->Path());
  } catch (const FieldError& e) {
    Log::Error(where + ": " + signal.operation + " on " + target->Path() + ": " + e.what());
  }
}

}  // namespace engine
