/*
 * Lets scripts set, check and print the static fields registered on the run-state type. Each
 * command finds its field by name in the type registry, then moves values through the field's own
 * functions: `read` takes JSON into the field and `write` gives the field back as JSON. Both get a
 * null object because the fields are static.
 */
#include "platform/core/FieldError.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scenario/BuiltinCommands.h"
#include "platform/scenario/ScenarioArgs.h"
#include "platform/scenario/ScenarioContext.h"
#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioResolver.h"
#include "platform/scenario/ScenarioValues.h"

namespace engine {
namespace {

// The run state is whatever static fields the game registers on this type.
constexpr const char* kRunStateType = "GameConstantsLocal";

// An unknown name is answered with the list of registered fields, so the script's author can spot
// a misspelling.
const FieldInfo& RunStateField(const std::string& name) {
  const TypeInfo* type = TypeRegistry::Instance().Find(kRunStateType);
  if (!type) throw ScenarioError(std::string("the run state (") + kRunStateType + ") is not part of this program");
  if (const FieldInfo* f = type->FindStatic(name)) return *f;
  std::string names;
  for (const FieldInfo& f : type->statics) names += (names.empty() ? "" : ", ") + f.name;
  throw ScenarioError(std::string(kRunStateType) + " has no field \"" + name + "\" (it has " + names + ")");
}

// References in the value resolve to active objects only, as the resolver is made without
// `hiddenToo`. A refused value becomes a script error that names the field.
void Store(ScenarioContext& ctx, const FieldInfo& field, const nlohmann::json& value) {
  ScenarioResolver refs(ctx.engine());
  try {
    field.read(nullptr, value, refs);
  } catch (const FieldError& e) {
    throw ScenarioError(field.name + ": " + e.what());
  }
}

}  // namespace

std::vector<ScenarioCommand> StateCommands() {
  std::vector<ScenarioCommand> c;
  c.push_back(ScenarioCommand::Make("state set", "FIELD VALUE", [](ScenarioContext& ctx, const ScenarioArgs& a) {
    Store(ctx, RunStateField(a.Word(0)), a.Value(1));
  }));
  c.push_back(ScenarioCommand::Make("state expect", "FIELD VALUE", [](ScenarioContext& ctx, const ScenarioArgs& a) {
    const FieldInfo& field = RunStateField(a.Word(0));
    // The expected value takes the field's own form (a mode number becomes its name,
    // 0.1 becomes the nearest float) by passing through the field and back.
    nlohmann::json actual = field.write(nullptr);
    // `actual` must be taken before this line, which overwrites the live field. A value the field
    // refuses ends the command as a script error, not as a failed expectation.
    Store(ctx, field, a.Value(1));
    nlohmann::json expected = field.write(nullptr);
    // Without this step, a mere check would leave the script's value in the game.
    Store(ctx, field, actual);
    bool isFloat = field.kind == "float";
    // Both sides have come out of `write`, so plain equality is enough; `isFloat` only shapes the
    // message.
    ctx.Expect(actual == expected, field.name + " = " + ScenarioValues::Describe(actual, isFloat));
  }));
  c.push_back(ScenarioCommand::Make("print state", "FIELD", [](ScenarioContext& ctx, const ScenarioArgs& a) {
    const FieldInfo& field = RunStateField(a.Word(0));
    ctx.Print(field.name + " = " + ScenarioValues::Show(field.write(nullptr), field.kind == "float"));
  }));
  return c;
}

}  // namespace engine
