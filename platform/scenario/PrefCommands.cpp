/*
 * Lets scripts set, check, delete and print stored preferences. The way a value is written decides
 * its kind, and both setting and expecting go through ValueOf, so the two sides agree on it.
 * Reading goes through Entry, which searches a list of the whole store and so yields the kind
 * together with the value.
 */
#include <limits>
#include <optional>

#include "platform/prefs/PreferenceStore.h"
#include "platform/scenario/BuiltinCommands.h"
#include "platform/scenario/ScenarioArgs.h"
#include "platform/scenario/ScenarioContext.h"

namespace engine {
namespace {

// 12 is an integer, 1.5 a float, "x" a text: the kind a stored value keeps.
PreferenceValue ValueOf(const ScenarioArgs& args, size_t i) {
  if (args[i].quoted) return args[i].text;
  // Integers are tried first because ToNumber accepts them too, and 12 would otherwise be stored
  // as a float.
  if (auto v = ScenarioArgs::ToInteger(args[i].text)) {
    // The parse is done in long long so that 3000000000 is recognised as an integer and refused
    // here instead of being cut to 32 bits.
    if (*v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
      args.Fail(i, args[i].text + " does not fit a stored integer (32 bits)");
    return static_cast<int>(*v);
  }
  if (auto v = ScenarioArgs::ToNumber(args[i].text)) return static_cast<float>(*v);
  args.Fail(i, "expected an integer (12), a number with a point (1.5) or a text in double quotes, found " +
                   args[i].text);
}

// Nothing is returned for an absent key, so absence stays distinct from a stored 0 or empty text.
std::optional<PreferenceEntry> Entry(const PreferenceStore& store, std::string_view key) {
  for (PreferenceEntry& e : store.Entries()) {
    // Moving out is fine because Entries() gives a temporary list that ends with this loop.
    if (e.key == key) return std::move(e);
  }
  return std::nullopt;
}

std::string Shown(const PreferenceEntry& e) { return e.key + " = " + e.Text(); }

std::string Shown(const std::optional<PreferenceEntry>& e, std::string_view key) {
  return e ? Shown(*e) : std::string(key) + " is absent";
}

}  // namespace

std::vector<ScenarioCommand> PrefCommands() {
  std::vector<ScenarioCommand> c;
  c.push_back(ScenarioCommand::Make("pref set", "KEY VALUE", [](ScenarioContext& ctx, const ScenarioArgs& a) {
    // The value is parsed before the store is touched, so a bad one changes nothing.
    PreferenceValue value = ValueOf(a, 1);
    const std::string& key = a.Raw(0);
    // The variant holds one kind at a time, so just one of these three calls runs.
    if (auto* i = std::get_if<int>(&value)) ctx.store().SetInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) ctx.store().SetFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&value)) ctx.store().SetString(key, *s);
  }));
  c.push_back(ScenarioCommand::Make("pref expect", "KEY VALUE", [](ScenarioContext& ctx, const ScenarioArgs& a) {
    PreferenceEntry wanted{a.Raw(0), {}, ValueOf(a, 1)};
    // The kind is derived from the value, so the two cannot disagree in the comparison below.
    wanted.kind = KindOf(wanted.value);
    std::optional<PreferenceEntry> found = Entry(ctx.store(), wanted.key);
    // A stored 1 does not meet an expected 1.0; the separate message is needed because the two
    // values may look alike when printed.
    if (found && found->kind != wanted.kind) {
      ctx.Fail(Shown(*found) + ", stored as " + KindName(found->kind) + ", not " + KindName(wanted.kind));
      return;
    }
    // Floats are compared exactly, which works for 0.1 set by `pref set` since both sides went
    // through the same narrowing to float.
    ctx.Expect(found && found->value == wanted.value, Shown(found, wanted.key));
  }));
  c.push_back(ScenarioCommand::Make("pref absent", "KEY", [](ScenarioContext& ctx, const ScenarioArgs& a) {
    std::optional<PreferenceEntry> found = Entry(ctx.store(), a.Raw(0));
    ctx.Expect(!found, Shown(found, a.Raw(0)));
  }));
  c.push_back(ScenarioCommand::Make("pref delete", "KEY", [](ScenarioContext& ctx, const ScenarioArgs& a) {
    ctx.store().DeleteKey(a.Raw(0));
  }));
  c.push_back(ScenarioCommand::Make("print pref", "KEY", [](ScenarioContext& ctx, const ScenarioArgs& a) {
    // An absent key is reported in the output and is not a failure.
    ctx.Print(Shown(Entry(ctx.store(), a.Raw(0)), a.Raw(0)));
  }));
  c.push_back(ScenarioCommand::Make("print prefs", "", [](ScenarioContext& ctx, const ScenarioArgs&) {
    std::vector<PreferenceEntry> entries = ctx.store().Entries();
    if (entries.empty()) ctx.Print("(no preferences stored)");
    for (const PreferenceEntry& e : entries) ctx.Print(Shown(e));
  }));
  return c;
}

}  // namespace engine
