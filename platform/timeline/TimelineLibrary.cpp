/*
 * Keeps timelines by name in one process-wide map and converts timeline fields of scene files to
 * and from them. A name is sought in the map and loaded from the folder on a miss, so later
 * requests share one object until the map is cleared. Writing reverses this: an asset the map
 * holds under its own name becomes that name, and another is written out in full. The map has no
 * lock.
 */
#include "platform/timeline/TimelineLibrary.h"

#include <map>
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/settings/Settings.h"
#include "platform/timeline/TimelineAssetCodec.h"
#include "platform/timeline/TimelineError.h"

namespace engine {
namespace {

struct State {
  // std::less<> lets find take a string_view without building a string.
  std::map<std::string, std::shared_ptr<TimelineAsset>, std::less<>> assets;
  std::optional<std::filesystem::path> folder;
};

State& S() {
  static State state;
  return state;
}

// Names come from scene files: keep them from reaching outside the timeline folder.
bool IsPlainName(std::string_view name) {
  // Refusing a leading '.' rules out "..", and the list below has no slash or backslash, so a name
  // cannot form a path step.
  if (name.empty() || name.front() == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.' || c == ' ';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<TimelineAsset> TimelineLibrary::Get(std::string_view name) {
  // Comes before the name check, so an asset added in code may have a name that no file could.
  if (auto found = Find(name)) return found;
  if (!IsPlainName(name))
    throw TimelineError("timeline name \"" + std::string(name) +
                        "\" may hold only letters, digits, spaces, '_', '-' and '.', and may not start with '.'");
  // Throws before the map is touched, so a failed load leaves no entry and the next Get tries the
  // file again.
  auto asset = std::make_shared<TimelineAsset>(TimelineAsset::Load(Folder() / (std::string(name) + ".json")));
  S().assets.emplace(std::string(name), asset);
  return asset;
}

std::shared_ptr<TimelineAsset> TimelineLibrary::Find(std::string_view name) {
  auto it = S().assets.find(name);
  return it == S().assets.end() ? nullptr : it->second;
}

// Replaces an asset of the same name, while players holding the old one keep it. `asset` must not
// be null, since its name is read.
void TimelineLibrary::Add(std::shared_ptr<TimelineAsset> asset) { S().assets[asset->name] = std::move(asset); }

void TimelineLibrary::Clear() { S().assets.clear(); }

void TimelineLibrary::SetFolder(std::optional<std::filesystem::path> folder) {
  S().folder = std::move(folder);
  // Old entries came from another folder. Assets put in with Add are dropped too, so they must be
  // added after this call.
  Clear();
}

std::filesystem::path TimelineLibrary::Folder() {
  if (S().folder) return *S().folder;
  return Settings::ContentDir() / "timelines";
}

void FieldCodec<std::shared_ptr<TimelineAsset>>::Read(const FieldValue& j, std::shared_ptr<TimelineAsset>& out,
                                                       ReferenceResolver&) {
  try {
    if (j.is_null()) {
      out = nullptr;
    } else if (j.is_string()) {
      out = TimelineLibrary::Get(std::string(j.text()));
    } else if (j.is_object()) {
      out = std::make_shared<TimelineAsset>(TimelineAsset::FromJson(j.ToJson(), "", "inline timeline"));
    } else {
      throw FieldError("expected a timeline name, an inline timeline or null, found " + j.Describe());
    }
  } catch (const TimelineError& e) {
    throw FieldError(e.what());
  }
}

nlohmann::json FieldCodec<std::shared_ptr<TimelineAsset>>::Write(const std::shared_ptr<TimelineAsset>& asset) {
  if (!asset) return nullptr;
  // Compares the objects, not just the names: an inline timeline that shares a loaded one's name
  // is written in full, or reading it back would give the other.
  if (!asset->name.empty() && TimelineLibrary::Find(asset->name) == asset) return asset->name;
  nlohmann::json signals = nlohmann::json::array();
  for (const TimelineSignal& s : asset->signals) {
    nlohmann::json item = {{"time", s.time}, {"operation", s.operation}};
    if (!s.target.empty()) item["target"] = s.target;
    if (!s.argument.is_null()) item["argument"] = s.argument.get();
    signals.push_back(item);
  }
  nlohmann::json o = {{"duration", asset->duration}, {"signals", signals}};
  if (!asset->name.empty()) o["name"] = asset->name;
  if (asset->wrapMode) o["wrapMode"] = FieldCodec<TimelineWrapMode>::Write(*asset->wrapMode);
  return o;
}

}  // namespace engine
