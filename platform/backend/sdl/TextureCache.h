#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

namespace engine {

struct Texture;

// OpenGL textures for the game's Texture assets, loaded from their files (relative to
// the content folder) on first use. A texture without a readable file draws plain
// white, so its material's colour still shows; each such file is reported once.
class TextureCache {
 public:
  explicit TextureCache(std::filesystem::path contentDir);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  GLuint Get(const Texture* texture);
  GLuint white() const { return white_; }

 private:
  GLuint Load(const std::string& file);

  std::filesystem::path contentDir_;
  GLuint white_ = 0;
  std::unordered_map<std::string, GLuint> byFile_;
};

}  // namespace engine
