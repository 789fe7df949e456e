/*
 * Reads the back buffer into memory and saves it as a PNG; a current OpenGL context is needed.
 */
#include "platform/backend/sdl/FrameCapture.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <vector>

namespace engine {

bool FrameCapture::WritePng(const std::filesystem::path& file, int width, int height, std::string& error) {
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Blending can leave alpha below 255 in the buffer, which would make the picture partly
  // transparent.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  // OpenGL reads rows from the bottom; PNG starts at the top.
  int stride = width * 4;
  // This setting is global to stb_image_write and stays on.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), stride)) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace engine
