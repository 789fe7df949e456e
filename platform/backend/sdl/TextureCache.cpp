#include "platform/backend/sdl/TextureCache.h"

#include <stb_image.h>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

GLuint Upload(int width, int height, const unsigned char* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  // One mip level per lookup: trilinear doubles the cost under a software renderer.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return id;
}

}  // namespace

TextureCache::TextureCache(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {
  const unsigned char pixel[4] = {255, 255, 255, 255};
  white_ = Upload(1, 1, pixel);
}

TextureCache::~TextureCache() {
  for (auto& [file, id] : byFile_) {
    if (id != white_) glDeleteTextures(1, &id);
  }
  glDeleteTextures(1, &white_);
}

GLuint TextureCache::Get(const Texture* texture) {
  if (!texture || texture->file.empty()) return white_;
  auto it = byFile_.find(texture->file);
  if (it != byFile_.end()) return it->second;
  GLuint id = Load(texture->file);
  byFile_.emplace(texture->file, id);
  return id;
}

GLuint TextureCache::Load(const std::string& file) {
  std::filesystem::path path = contentDir_ / file;
  int width = 0, height = 0, channels = 0;
  // Rows from the bottom, as texture coordinates count them.
  stbi_set_flip_vertically_on_load(1);
  unsigned char* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    Log::Warning("Texture " + file + " cannot be read (" + stbi_failure_reason() + "); drawn white");
    return white_;
  }
  GLuint id = Upload(width, height, pixels);
  stbi_image_free(pixels);
  return id;
}

}  // namespace engine
