#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/timeline/TimelineAsset.h"

namespace engine {

// Timeline assets by name, loaded once from `<folder>/NAME.json` and shared by every
// player. The folder is content/timelines unless set.
class TimelineLibrary {
 public:
  // Throws TimelineError when the name is not a plain file name (letters, digits, space,
  // '_', '-', '.'; no leading '.'), or the file is missing or broken.
  static std::shared_ptr<TimelineAsset> Get(std::string_view name);
  // Only what is loaded or added already; nullptr otherwise.
  static std::shared_ptr<TimelineAsset> Find(std::string_view name);
  // Makes an asset known under its name (timelines built in code and tests).
  static void Add(std::shared_ptr<TimelineAsset> asset);
  static void Clear();

  static void SetFolder(std::optional<std::filesystem::path> folder);
  static std::filesystem::path Folder();
};

}  // namespace engine
