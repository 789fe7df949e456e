/*
 * Lets a script click buttons and check image fill, sound and sent analytics events. The widget
 * commands share one path: ObjectFor finds the scene object, Widget takes the component from it,
 * and whichever step fails writes its reason into `missing`. A click then throws that reason as an
 * error, while the expectations report it as a failed check. The analytics check instead compares
 * a running count with a global mark, which registration sets first.
 */
#include "platform/scenariocommands/PlatformCommands.h"

#include <algorithm>
#include <cmath>

#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scenario/ScenarioArgs.h"
#include "platform/scenario/ScenarioContext.h"
#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioPath.h"
#include "platform/scenario/ScenarioRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace engine {
namespace {

// "Type.field" or an object path, hidden objects included: a click on a hidden button
// must reach it to be ignored by it.
SceneObject* ObjectFor(ScenarioContext& ctx, const std::string& spec, std::string& missing) {
  ScenarioTarget target = ScenarioPath::ResolveObjectOrPath(ctx.engine(), spec);
  if (!target.found()) missing = target.missing;
  return target.found() ? target.sceneObject() : nullptr;
}

// Null means that `missing` now holds the reason, either an object not found or an object without
// the component; `what` is only the component's name for that message.
template <class T>
T* Widget(ScenarioContext& ctx, const ScenarioArgs& a, const char* what, std::string& missing) {
  SceneObject* o = ObjectFor(ctx, a.Word(0), missing);
  if (!o) return nullptr;
  T* w = o->GetComponent<T>();
  if (!w) missing = a.Word(0) + " (" + o->Path() + ") has no " + what;
  return w;
}

void Click(ScenarioContext& ctx, const ScenarioArgs& a) {
  std::string missing;
  Button* button = Widget<Button>(ctx, a, "Button", missing);
  if (!button) throw ScenarioError("nothing to click: " + missing);
  button->Click();
}

void ExpectFill(ScenarioContext& ctx, const ScenarioArgs& a) {
  double wanted = a.Number(1);
  // Without a written tolerance, a wanted 0.5 accepts a fill of 0.50005 but not 0.5002.
  double tolerance = a.Has(2) ? a.Number(2) : 1e-4;
  std::string missing;
  Image* image = Widget<Image>(ctx, a, "Image", missing);
  if (!image) return ctx.Fail(missing);
  double fill = image->fillAmount();
  ctx.Expect(std::fabs(fill - wanted) <= tolerance, a.Word(0) + " is filled to " + std::to_string(fill));
}

void ExpectPlaying(ScenarioContext& ctx, const ScenarioArgs& a) {
  const std::string& flag = a.Word(1);
  // Checked before the widget is looked up, because the comparison below would take any word other
  // than true as false.
  if (flag != "true" && flag != "false") a.Fail(1, "expected true or false, found " + flag);
  std::string missing;
  AudioSource* source = Widget<AudioSource>(ctx, a, "AudioSource", missing);
  if (!source) return ctx.Fail(missing);
  bool playing = source->isPlaying();
  ctx.Expect(playing == (flag == "true"), a.Word(0) + (playing ? " is playing" : " is not playing"));
}

// Events sent since the last `expect analytics`.
uint64_t g_analyticsMark = 0;

void ExpectAnalytics(ScenarioContext& ctx, const ScenarioArgs& a) {
  const std::string& name = a.Text(0);
  std::optional<std::pair<std::string, long long>> param;
  if (a.Has(1)) {
    const std::string& word = a.Word(1);
    size_t eq = word.find('=');
    // The npos test comes first because npos + 1 wraps to 0, and the whole word would then be read
    // as the number.
    std::optional<long long> value = eq == std::string::npos ? std::nullopt : ScenarioArgs::ToInteger(word.substr(eq + 1));
    if (eq == std::string::npos || eq == 0 || !value) a.Fail(1, "write PARAM=VALUE with a whole number, e.g. Cash=100");
    param.emplace(word.substr(0, eq), *value);
  }
  uint64_t sent = Analytics::SentCount();
  std::vector<AnalyticsEvent> recent = Analytics::Recent();
  // How many entries at the end of `recent` are new: with a mark of 9 and 12 sent it is 3, or 2 if
  // only 2 are still kept. The inner min stops the unsigned subtraction from wrapping should the
  // count be below the mark.
  size_t fresh = static_cast<size_t>(std::min<uint64_t>(sent - std::min(g_analyticsMark, sent), recent.size()));
  // Moved before the search, so these events are used up whether or not one matches, and the next
  // check sees only later ones.
  g_analyticsMark = sent;
  std::string seen;
  for (size_t i = recent.size() - fresh; i < recent.size(); ++i) {
    const AnalyticsEvent& e = recent[i];
    seen += (seen.empty() ? "" : ", ") + e.name;
    if (e.name != name) continue;
    // An event with the right name but another value does not end the search; a later one may
    // still match.
    if (!param || e.Parameter(param->first) == param->second) return ctx.Pass();
  }
  ctx.Fail(seen.empty() ? "no event was sent" : "sent: " + seen);
}

}  // namespace

void RegisterPlatformScenarioCommands() {
  // A repeated call must not move the mark, or events sent since the last check would be lost to
  // the next one.
  static bool done = false;
  if (done) return;
  done = true;
  g_analyticsMark = Analytics::SentCount();
  ScenarioRunner::AddCommand("click", "PATH|Type.field", Click);
  ScenarioRunner::AddCommand("expect fill", "Type.field VALUE [TOLERANCE]", ExpectFill);
  ScenarioRunner::AddCommand("expect playing", "Type.field true|false", ExpectPlaying);
  ScenarioRunner::AddCommand("expect analytics", "\"EVENT\" [PARAM=VALUE]", ExpectAnalytics);
}

}  // namespace engine
