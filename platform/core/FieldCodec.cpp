/*
 * Holds the parts of the codecs that need no template: wording for error messages, parsing of
 * number lists and colours, and the steps between objects and their paths. The vector and colour
 * readers parse into locals and assign last, so a FieldError leaves the caller's value as it was.
 * The resolving functions return nullptr for no reference and throw when a named object is not
 * found.
 */
#include "platform/core/FieldCodec.h"

#include <cstdio>

#include "platform/core/Component.h"

namespace engine {

// Texts go through dump, which quotes and escapes them; lists and objects are only named, so a
// large one cannot flood a message.
std::string DescribeJson(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string: return "the text " + value.dump();
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "the integer " + value.dump();
    case nlohmann::json::value_t::number_float: return "the number " + value.dump();
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    default: return "a value";
  }
}

namespace {

// A list's numbers, read in one pass; false when it is not a list of exactly
// `count` numbers.
bool ReadNumbers(const FieldValue& j, float* out, size_t count) {
  if (!j.is_array() || j.size() != count) return false;
  size_t i = 0;
  bool ok = true;
  j.ForEach([&](std::string_view, const FieldValue& item) {
    ok = ok && item.is_number();
    if (ok) out[i++] = static_cast<float>(item.number());
  });
  return ok;
}

}  // namespace

void ReadVec3(const FieldValue& j, Vec3& out) {
  float v[3];
  if (!ReadNumbers(j, v, 3)) throw FieldError("expected three numbers [x, y, z], found " + j.Describe());
  out = {v[0], v[1], v[2]};
}

void ReadColor(const FieldValue& j, Color& out) {
  if (j.is_string()) {
    const std::string s(j.text());
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length is tested too, because sscanf ignores whatever follows the last pair. "#FF8000"
    // gives 255, 128, 0 and keeps the preset alpha 255.
    bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
              (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
    if (!ok) throw FieldError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + j.Describe());
    out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return;
  }
  float v[4] = {0, 0, 0, 1};
  const size_t count = j.size();
  // The count is tested first so that ReadNumbers cannot write past v; three numbers leave alpha
  // at 1.
  if (!((count == 3 || count == 4) && ReadNumbers(j, v, count)))
    throw FieldError("expected a colour [r, g, b] or [r, g, b, a], found " + j.Describe());
  out = {v[0], v[1], v[2], v[3]};
}

// A component yields the path of the object carrying it; a null target yields an empty path, which
// ResolveObjectPath turns back into nullptr.
std::string ObjectPathOf(const Object* target) {
  if (auto* o = dynamic_cast<const SceneObject*>(target)) return o->Path();
  if (auto* c = dynamic_cast<const Component*>(target)) return c->gameObject().Path();
  return {};
}

SceneObject* ResolveObjectRef(const FieldValue& j, ReferenceResolver& refs) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) throw FieldError("expected an object path, found " + j.Describe());
  return ResolveObjectPath(j.text(), refs);
}

SceneObject* ResolveObjectPath(std::string_view path, ReferenceResolver& refs) {
  if (path.empty()) return nullptr;
  SceneObject* object = refs.Resolve(path);
  if (!object) throw FieldError("no object at \"" + std::string(path) + "\"");
  return object;
}

}  // namespace engine
