#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/PixelRect.h"
#include "platform/ui/Vec2.h"

struct ImDrawList;
struct ImGuiContext;

namespace engine {

class Engine;
class Graphic;
class Image;
class SceneObject;
class Scrollbar;
class Text;
class TextureCache;
class UiFonts;

// Draws the widgets of every enabled root canvas, in sort order and within a canvas in
// hierarchy order (parents under their children), each at its laid-out rectangle for
// the window's size. Texts take their rich-text colours, sizes and bold or italic
// faces and wrap at their rectangle's width; images their colour, sprite and fill;
// groups multiply their alpha in; a button's target graphic takes its tint, and a
// button with a hotkey shows its key. The crosshair is drawn while the player is in play.
// Draws through ImGui's draw lists and its OpenGL 3 renderer.
class UiRenderer {
 public:
  explicit UiRenderer(TextureCache& textures);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void Render(const Engine& engine, int width, int height, bool crosshair);
  int widgetsDrawn() const { return widgets_; }
  // A line drawn over everything at the top of the window while not empty.
  void SetNotice(std::string text) { notice_ = std::move(text); }

 private:
  void Visit(const SceneObject& object, const PixelRect& rect, float scale);
  void DrawImage(const Image& image, const PixelRect& rect, Color color);
  void DrawText(const Text& text, const PixelRect& rect, float scale, Color tint);
  void DrawScrollbar(const Scrollbar& bar, const PixelRect& rect, float alpha);
  void DrawCrosshair();
  // The key that presses a button, on a small cap at its corner.
  void DrawKeyCap(const std::string& label, const PixelRect& rect, float scale, float alpha);
  void DrawNotice();
  // Bevel and rim round a button face of colour `face`.
  void DrawPlateEdges(const PixelRect& rect, Color face, float scale);
  // A convex polygon of window points (bottom-left origin), textured across `rect`.
  void Fill(const std::vector<Vec2>& points, const PixelRect& rect, void* texture, Color color);

  TextureCache& textures_;
  ImGuiContext* context_ = nullptr;
  std::unique_ptr<UiFonts> fonts_;
  ImDrawList* list_ = nullptr;
  std::string notice_;
  float height_ = 0;
  float width_ = 0;
  std::unordered_map<const Graphic*, Color> tints_;
  int widgets_ = 0;
};

}  // namespace engine
