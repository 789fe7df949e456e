/*
 * Picks one line each frame and writes it to the label, hiding the bar when the line is empty. The
 * pick goes from the newest running typer, to its last sentence while that is still held, to the
 * first playing, unmuted voice clip with a caption. The typers come from a stored list that is
 * rebuilt when the set of loaded scenes changes.
 */
#include "game/options/CaptionBar.h"

#include <algorithm>

#include "game/mission/TextTyper.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "game/core/SettingKeys.h"
#include "platform/settings/Settings.h"

namespace game {

ENGINE_DEFINE_COMPONENT(CaptionBar, engine::Behaviour)

void CaptionBar::Reflect(engine::TypeBuilder<CaptionBar>& t) {
  t.Field("bar", &CaptionBar::bar).Field("label", &CaptionBar::label).Field("holdSeconds", &CaptionBar::holdSeconds);
}

namespace {

bool Ends(char c) { return c == '.' || c == '!' || c == '?' || c == '\n'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\n')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

}  // namespace

// `typed` counts the bytes shown, so the last one shown is at typed - 1, clamped into the message.
// For "Hi. Go now." with typed 5, `at` is 4; the stop at 2 puts start at 3, the end is 11, and
// trimming gives "Go now.". The stop in "3.5" splits nothing, as no blank follows it.
std::string CaptionBar::SentenceAt(std::string_view message, size_t typed) {
  if (message.empty()) return {};
  size_t at = std::min(typed == 0 ? 0 : typed - 1, message.size() - 1);
  // A sentence ends at a stop followed by a blank (or the end), or at a line break.
  auto endsHere = [&](size_t i) {
    return message[i] == '\n' || (Ends(message[i]) && (i + 1 == message.size() || message[i + 1] == ' '));
  };
  size_t start = 0;
  for (size_t i = at; i > 0; --i) {
    if (endsHere(i - 1) && i - 1 < at) {
      start = i;
      break;
    }
  }
  size_t end = message.size();
  for (size_t i = at; i < message.size(); ++i) {
    if (endsHere(i)) {
      end = i + 1;
      break;
    }
  }
  return std::string(Trimmed(message.substr(start, end - start)));
}

void CaptionBar::OnStart() {
  FindTypers();
  Show({});
}

void CaptionBar::FindTypers() {
  typers_.clear();
  for (TextTyper* typer : gameObject().engine().FindObjectsOfType<TextTyper>(true)) {
    if (typer->caption) typers_.emplace_back(typer);
  }
  scenesSeen_ = ScenesLoaded();
}

// Folds the scene count and the handles, in order, into one number: handles 5 and 7 give (2 * 31 +
// 5) * 31 + 7 = 2084.
long long CaptionBar::ScenesLoaded() const {
  engine::SceneManager& scenes = gameObject().engine().scenes();
  long long signature = scenes.sceneCount();
  for (int i = 0; i < scenes.sceneCount(); ++i) signature = signature * 31 + scenes.GetSceneAt(i).handle();
  return signature;
}

std::string CaptionBar::CurrentLine() {
  const engine::Engine& game = gameObject().engine();
  double now = engine::Time::unscaledTime();
  // Scenes added later may bring story texts of their own.
  if (scenesSeen_ != ScenesLoaded()) FindTypers();
  const TextTyper* latest = nullptr;
  for (const engine::Ref<TextTyper>& ref : typers_) {
    const TextTyper* typer = ref.Get();
    if (!typer || !typer->caption || !typer->isActiveAndEnabled() || !typer->IsTyping()) continue;
    if (!latest || typer->startOrder() > latest->startOrder()) latest = typer;
  }
  if (latest) {
    size_t typed = latest->textComp ? latest->textComp->text.size() : latest->message.size();
    held_ = SentenceAt(latest->message, typed);
    // Renewed on each frame of typing, so the hold counts from the last one: typing last seen at
    // 10.0 s holds until 11.5 s by default.
    heldUntil_ = now + holdSeconds;
    return held_;
  }
  if (!held_.empty() && now < heldUntil_) return held_;
  held_.clear();
  for (engine::AudioSource* source : engine::AudioSource::EnabledIn(game)) {
    if (source->clip && !source->clip->caption().empty() && source->isPlaying() && !source->mute) {
      return source->clip->caption();
    }
  }
  return {};
}

void CaptionBar::OnUpdate() {
  bool on = engine::Settings::Current()->GetBool(game::settingkeys::kInterfaceCaptions);
  Show(on ? CurrentLine() : std::string());
}

void CaptionBar::Show(const std::string& line) {
  if (label && label->text != line) label->text = line;
  // Equal means the bar is in the wrong state: active with no line, or inactive with one.
  if (engine::SceneObject* b = bar.Get(); b && b->activeSelf() == line.empty()) b->SetActive(!line.empty());
}

}  // namespace game
