/*
 * Converts between asset names and file values, with null standing for no asset.
 */
#include "platform/render/NamedAssetCodec.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string ReadAssetName(const FieldValue& j) {
  if (j.is_null()) return {};
  // Empty text is refused, as an empty result already means null.
  if (!j.is_string() || j.text().empty()) throw FieldError("expected an asset name or null, found " + j.Describe());
  return std::string(j.text());
}

nlohmann::json WriteAssetName(const std::string* name) { return name ? nlohmann::json(*name) : nlohmann::json(); }

}  // namespace engine
