#pragma once

#include <memory>

#include "platform/core/FieldCodecFwd.h"
#include "platform/timeline/TimelineAsset.h"

namespace engine {

// In scene files a timeline is named ("Level1StartingTimeLine", loaded through the
// library) or written inline as an object in the file form; null is none.
template <>
struct FieldCodec<std::shared_ptr<TimelineAsset>> : FieldCodecBase<std::shared_ptr<TimelineAsset>> {
  static constexpr const char* kKind = "timeline";
  static void Read(const FieldValue& j, std::shared_ptr<TimelineAsset>& out, ReferenceResolver& refs);
  static nlohmann::json Write(const std::shared_ptr<TimelineAsset>& asset);
};

}  // namespace engine
