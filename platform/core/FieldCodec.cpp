#include "platform/core/FieldCodec.h"

#include <cstdio>

#include "platform/core/Component.h"

namespace engine {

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

void ReadVec3(const nlohmann::json& j, Vec3& out) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
    throw FieldError("expected three numbers [x, y, z], found " + DescribeJson(j));
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

void ReadColor(const nlohmann::json& j, Color& out) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
              (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
    if (!ok) throw FieldError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + DescribeJson(j));
    out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return;
  }
  bool ok = j.is_array() && (j.size() == 3 || j.size() == 4);
  for (size_t i = 0; ok && i < j.size(); ++i) ok = j[i].is_number();
  if (!ok) throw FieldError("expected a colour [r, g, b] or [r, g, b, a], found " + DescribeJson(j));
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

std::string ObjectPathOf(const Object* target) {
  if (auto* o = dynamic_cast<const SceneObject*>(target)) return o->Path();
  if (auto* c = dynamic_cast<const Component*>(target)) return c->gameObject().Path();
  return {};
}

SceneObject* ResolveObjectRef(const nlohmann::json& j, ReferenceResolver& refs) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) throw FieldError("expected an object path, found " + DescribeJson(j));
  return ResolveObjectPath(j.get_ref<const std::string&>(), refs);
}

SceneObject* ResolveObjectPath(std::string_view path, ReferenceResolver& refs) {
  if (path.empty()) return nullptr;
  SceneObject* object = refs.Resolve(path);
  if (!object) throw FieldError("no object at \"" + std::string(path) + "\"");
  return object;
}

}  // namespace engine
