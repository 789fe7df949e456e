/*
 * Keeps one process-wide table of clips by name that registering, finding, removing and listing
 * share. The table is an ordered map, so Names returns them sorted.
 */
#include "platform/audio/AudioClips.h"

#include <map>

namespace engine {
namespace {

// The table is created on first use, and std::less<> lets a string_view be looked up without
// building a string.
std::map<std::string, AudioClipPtr, std::less<>>& Library() {
  static std::map<std::string, AudioClipPtr, std::less<>> library;
  return library;
}

}  // namespace

void AudioClips::Register(AudioClipPtr clip) {
  if (!clip) return;
  Library()[clip->name()] = std::move(clip);
}

AudioClipPtr AudioClips::Find(std::string_view name) {
  auto it = Library().find(name);
  return it == Library().end() ? nullptr : it->second;
}

bool AudioClips::Remove(std::string_view name) {
  auto it = Library().find(name);
  if (it == Library().end()) return false;
  Library().erase(it);
  return true;
}

void AudioClips::Clear() { Library().clear(); }

std::vector<std::string> AudioClips::Names() {
  std::vector<std::string> names;
  for (const auto& [name, clip] : Library()) names.push_back(name);
  return names;
}

}  // namespace engine
