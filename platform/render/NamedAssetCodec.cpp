#include "platform/render/NamedAssetCodec.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string ReadAssetName(const nlohmann::json& j) {
  if (j.is_null()) return {};
  if (!j.is_string() || j.get<std::string>().empty())
    throw FieldError("expected an asset name or null, found " + DescribeJson(j));
  return j.get<std::string>();
}

nlohmann::json WriteAssetName(const std::string* name) { return name ? nlohmann::json(*name) : nlohmann::json(); }

}  // namespace engine
