/*
 * Gives scripts their commands on live objects: run an operation, check or print a field, set one,
 * check a label or the active state. Each handler has ScenarioPath turn its first argument into a
 * ScenarioTarget, then works through the type information of the component reached. A target that
 * is absent at that moment is a failed expectation for the expect commands, a ScenarioError for
 * call and set field, and plain output for print field. FieldError from the field layer is turned
 * into ScenarioError, so the message carries script terms.
 */
#include "platform/core/Component.h"
#include "platform/core/FieldError.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scenario/BuiltinCommands.h"
#include "platform/scenario/ScenarioArgs.h"
#include "platform/scenario/ScenarioContext.h"
#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioPath.h"
#include "platform/scenario/ScenarioResolver.h"
#include "platform/scenario/ScenarioValues.h"

namespace engine {
namespace {

// Labels are the widget type "Text" with its field "text", looked up by name so the
// command works in any program that registers them.
constexpr const char* kTextType = "Text";
constexpr const char* kTextField = "text";

// Lists inherited operations too by climbing the base chain, nearest type first; the text goes
// into the error for an unknown operation.
std::string OperationNames(const TypeInfo& type) {
  std::string names;
  for (const TypeInfo* t = &type; t; t = t->base) {
    for (const OperationInfo& op : t->operations) names += (names.empty() ? "" : ", ") + op.name;
  }
  return names.empty() ? "it has none" : "it has " + names;
}

void Call(ScenarioContext& ctx, const ScenarioArgs& a) {
  const std::string& spec = a.Word(0);
  // The last dot splits path from operation, since the path may hold dots itself: A.b.Run calls
  // Run on what A.b leads to.
  size_t dot = spec.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == spec.size())
    a.Fail(0, "write Type.Operation, e.g. PrivacyPolicy.Accept");
  std::string opName = spec.substr(dot + 1);
  ScenarioTarget target = ScenarioPath::ResolveObject(ctx.engine(), spec.substr(0, dot));
  if (!target.found()) throw ScenarioError("nothing to call " + opName + " on: " + target.missing);
  // A null json stands for no argument here; a.Has(1) below still tells that apart from the word
  // none, which also becomes null.
  nlohmann::json arg = a.Has(1) ? a.Value(1) : nlohmann::json();
  ScenarioResolver refs(ctx.engine());
  try {
    auto* component = dynamic_cast<Component*>(target.object);
    // The path led to a scene object rather than a component, so the operation is looked up on the
    // object itself.
    if (!component) {
      if (!InvokeOperation(*target.sceneObject(), opName, arg, refs))
        throw ScenarioError(target.path + " (" + target.sceneObject()->Path() + ") has no operation " + opName);
      return;
    }
    const TypeInfo* owner = nullptr;
    // FindOperation also reports the type that owns the operation; the component must be cast
    // through that type, because invoke takes the pointer its cast yields.
    const OperationInfo* op = component->GetType().FindOperation(opName, &owner, &arg);
    if (!op)
      throw ScenarioError(component->GetType().name + " has no operation " + opName + " (" +
                          OperationNames(component->GetType()) + ")");
    // Both mismatches are refused before invoke runs, so the operation does not start with an
    // argument it lacks or cannot use.
    if (op->argKind.empty() && a.Has(1)) a.Fail(1, opName + " takes no argument");
    if (!op->argKind.empty() && !a.Has(1)) throw ScenarioError(opName + " needs an argument (" + op->argKind + ")");
    op->invoke(owner->cast(*component), arg, refs);
  } catch (const FieldError& e) {
    throw ScenarioError(opName + ": " + e.what());
  }
}

// A missing Text type is a script error, while a missing object or label only fails the
// expectation and lets the run go on.
void ExpectText(ScenarioContext& ctx, const ScenarioArgs& a) {
  const TypeInfo* textType = TypeRegistry::Instance().Find(kTextType);
  if (!textType) throw ScenarioError("expect text needs the Text widget, which is not part of this program yet");
  ScenarioTarget target = ScenarioPath::ResolveObjectOrPath(ctx.engine(), a.Word(0));
  if (!target.found()) return ctx.Fail(target.missing);
  SceneObject& object = *target.sceneObject();
  auto* label = dynamic_cast<Component*>(target.object);
  // When the path gives an object or a component of another kind, the Text on the same scene
  // object is taken instead.
  if (!label || !label->GetType().IsA(*textType)) label = ScenarioPath::ComponentOn(object, *textType);
  if (!label) return ctx.Fail(target.path + " (" + object.Path() + ") has no Text");
  const TypeInfo* owner = nullptr;
  const FieldInfo* field = label->GetType().FindField(kTextField, &owner);
  if (!field) throw ScenarioError(label->GetType().name + " has no field \"text\"");
  nlohmann::json shown = field->write(owner->cast(*label));
  // The comparison is exact, with no trimming or change of case.
  ctx.Expect(shown == a.Text(1), target.path + " shows " + ScenarioValues::Describe(shown, false));
}

void ExpectActive(ScenarioContext& ctx, const ScenarioArgs& a) {
  const std::string& flag = a.Word(1);
  // Checked before the path is resolved, so a misspelt flag stops the script even when the object
  // is absent.
  if (flag != "true" && flag != "false") a.Fail(1, "expected true or false, found " + flag);
  ScenarioTarget target = ScenarioPath::ResolveObjectOrPath(ctx.engine(), a.Word(0));
  if (!target.found()) return ctx.Fail(target.missing);
  // For a component this is the state of the scene object that carries it.
  bool active = target.sceneObject()->activeSelf();
  ctx.Expect(active == (flag == "true"), target.path + " is " + (active ? "active" : "inactive"));
}

void ExpectField(ScenarioContext& ctx, const ScenarioArgs& a) {
  nlohmann::json wanted = a.Value(1);
  std::optional<double> tolerance;
  if (a.Has(2)) tolerance = a.Number(2);
  // With VALUE 1.5 and TOLERANCE 0.1 this passes; with true or a text there is no distance to
  // measure.
  if (tolerance && !wanted.is_number()) a.Fail(2, "a tolerance goes only with a number");
  ScenarioTarget target = ScenarioPath::ResolveField(ctx.engine(), a.Word(0));
  if (!target.found()) return ctx.Fail(target.missing);
  nlohmann::json actual = target.Read();
  bool isFloat = target.field->kind == "float";
  // An enum that reads as a name could not equal a number, so the script is told which form to
  // write rather than shown a failed check.
  if (target.field->kind == "enum" && actual.is_string() && wanted.is_number())
    a.Fail(1, target.path + " holds named values; write the name (it reads " + actual.get<std::string>() + ")");
  ctx.Expect(ScenarioValues::Matches(actual, wanted, isFloat, tolerance),
             target.path + " = " + ScenarioValues::Describe(actual, isFloat));
}

void SetField(ScenarioContext& ctx, const ScenarioArgs& a) {
  ScenarioTarget target = ScenarioPath::ResolveField(ctx.engine(), a.Word(0));
  if (!target.found()) throw ScenarioError("nothing to set: " + target.missing);
  ScenarioResolver refs(ctx.engine(), true);
  try {
    // Only this write is guarded: a value the field rejects is reported against the VALUE
    // argument, with the full path in front.
    target.Write(a.Value(1), refs);
  } catch (const FieldError& e) {
    a.Fail(1, target.path + ": " + e.what());
  }
}

void PrintField(ScenarioContext& ctx, const ScenarioArgs& a) {
  ScenarioTarget target = ScenarioPath::ResolveField(ctx.engine(), a.Word(0));
  // Printing is not an expectation, so an absent target gives a line of output and leaves the
  // counts alone.
  if (!target.found()) return ctx.Print(target.path + ": " + target.missing);
  ctx.Print(target.path + " = " + ScenarioValues::Show(target.Read(), target.field->kind == "float"));
}

}  // namespace

std::vector<ScenarioCommand> ObjectCommands() {
  std::vector<ScenarioCommand> c;
  c.push_back(ScenarioCommand::Make("call", "Type.Operation [ARG]", Call));
  c.push_back(ScenarioCommand::Make("expect text", "PATH|Type.field \"TEXT\"", ExpectText));
  c.push_back(ScenarioCommand::Make("expect active", "PATH|Type.field true|false", ExpectActive));
  c.push_back(ScenarioCommand::Make("expect field", "Type.field VALUE [TOLERANCE]", ExpectField));
  c.push_back(ScenarioCommand::Make("set field", "Type.field VALUE", SetField));
  c.push_back(ScenarioCommand::Make("print field", "Type.field", PrintField));
  return c;
}

}  // namespace engine
