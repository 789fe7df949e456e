#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title = "Commando";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // Swaps wait for the display's refresh.
  bool vsync = true;
  // Accept SDL's offscreen driver when no display is found (rendering to a file);
  // otherwise that counts as having no display, unless SDL_VIDEODRIVER asked for it.
  bool allowOffscreen = false;
};

// A resizable window with an OpenGL 3.3 core context, current on this thread.
class SdlWindow {
 public:
  // nullptr with `error` set when there is no display or no suitable OpenGL.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* handle() const { return window_; }
  // The framebuffer's size in pixels (more than the window's size on a high-density screen).
  int pixelWidth() const;
  int pixelHeight() const;
  // Window points to framebuffer pixels.
  float pixelsPerPoint() const;
  // Frames a second of the display the window is on (60 when it does not say).
  int refreshRate() const;
  bool vsync() const { return vsync_; }
  void SetMouseCaptured(bool captured);
  // Fills the desktop, or becomes a centred window of that size in points.
  void SetMode(bool fullscreen, int width, int height);
  bool mouseCaptured() const { return captured_; }
  void Swap();

 private:
  SdlWindow(SDL_Window* window, void* context, bool vsync) : window_(window), context_(context), vsync_(vsync) {}

  SDL_Window* window_;
  void* context_;
  bool vsync_;
  bool captured_ = false;
};

}  // namespace engine
