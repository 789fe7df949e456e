/*
 * Gives each texture file one OpenGL texture, made the first time Get asks for it and remembered
 * by file name. Load decodes the file to RGBA and Upload creates the texture with its mip chain. A
 * failed load is remembered too, as the shared white texture, so the file is not tried again.
 * Construction, Get and destruction all make OpenGL calls and need the context current.
 */
#include "platform/backend/sdl/TextureCache.h"

#include <stb_image.h>

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

// The mip chain, each level the average of 2x2 texels of the one above, made here: the
// driver's own mipmap pass costs a shader compile at every start under a software renderer.
void UploadMipChain(int width, int height, const unsigned char* rgba) {
  std::vector<unsigned char> level(rgba, rgba + static_cast<size_t>(width) * height * 4), next;
  for (int mip = 0;; ++mip) {
    glTexImage2D(GL_TEXTURE_2D, mip, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    // The chain must reach 1x1, or the mipmapped filter set in Upload would find the texture
    // incomplete. An 8x2 image goes through 4x1 and 2x1 to 1x1.
    if (width == 1 && height == 1) return;
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    next.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
      // The clamp matters once a side is down to 1: both rows are then row 0, and the average is
      // taken along the other side alone.
      const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
      for (int x = 0; x < w; ++x) {
        const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
        for (int c = 0; c < 4; ++c) {
          auto at = [&](int px, int py) { return level[(static_cast<size_t>(py) * width + px) * 4 + c]; };
          // The sum is done in int, so four bytes cannot overflow it; adding 2 rounds to nearest,
          // so a sum of 6 gives 2, not 1.
          next[(static_cast<size_t>(y) * w + x) * 4 + c] =
              static_cast<unsigned char>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
        }
      }
    }
    level.swap(next);
    width = w;
    height = h;
  }
}

GLuint Upload(int width, int height, const unsigned char* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  UploadMipChain(width, height, rgba);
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
    // Several files may share white_, so it is skipped here and deleted once after the loop.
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
  // The final 4 makes stb_image deliver four channels whatever the file holds, matching the RGBA
  // upload.
  unsigned char* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    Log::Warning("Texture " + file + " cannot be read (" + stbi_failure_reason() + "); drawn white");
    return white_;
  }
  // The pixels are copied during the upload, so they can be freed straight after.
  GLuint id = Upload(width, height, pixels);
  stbi_image_free(pixels);
  return id;
}

}  // namespace engine
