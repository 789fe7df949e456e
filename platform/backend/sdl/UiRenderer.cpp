/*
 * Turns the scene's canvases into ImGui draw-list geometry once a frame and has the OpenGL backend
 * draw it. Render collects button tints and root canvases, then Visit walks each canvas tree,
 * passing down a rectangle and a scale in window pixels, and hands each graphic to the draw helper
 * for its kind. Rectangles have their origin at the bottom left while ImGui counts y from the top,
 * so the helpers flip y with height_. They share list_, width_, height_ and tints_, which Render
 * sets anew before any drawing. What is added to a list later covers what came before, so the
 * order of calls is the stacking order.
 */
#include "platform/backend/sdl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "platform/backend/sdl/TextureCache.h"
#include "platform/backend/sdl/UiFonts.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputActions.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiLayout.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Channels outside 0 to 1 are clamped before rounding, so a bright tint cannot spill into the
// neighbouring byte; 0.5 becomes 128.
ImU32 Pack(Color c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The OpenGL texture name travels in ImGui's pointer-sized handle; it is a number and must not be
// dereferenced.
void* TextureId(unsigned id) { return reinterpret_cast<void*>(static_cast<intptr_t>(id)); }

// Where a ray from the rectangle's centre at `angle` leaves it.
Vec2 OnEdge(const PixelRect& r, float angle) {
  Vec2 c = r.center();
  float dx = std::cos(angle), dy = std::sin(angle);
  // Distance along the ray to the left or right side. A ray nearly parallel to those sides gets a
  // huge value, so the other pair wins the minimum. For a 100 by 50 rectangle at 45 degrees, tx is
  // about 70.7 and ty about 35.4, so the ray leaves through the top, 25 right of the centre and 25
  // above it.
  float tx = std::fabs(dx) > 1e-6f ? (r.width / 2) / std::fabs(dx) : 1e30f;
  float ty = std::fabs(dy) > 1e-6f ? (r.height / 2) / std::fabs(dy) : 1e30f;
  float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}

// A stretch of only spaces or only other characters in one style. begin and end point into the
// run's text without copying it, so that text has to outlive the piece.
struct Piece {
  const char* begin;
  const char* end;
  ImFont* font;
  float size;
  ImU32 color;
  float width;
  bool space;
};

// ascent and height are the largest among the pieces, so mixed sizes can share one baseline and
// the tallest sets the spacing.
struct Line {
  std::vector<Piece> pieces;
  float width = 0;
  float ascent = 0;
  float height = 0;
};

}  // namespace

UiRenderer::UiRenderer(TextureCache& textures) : textures_(textures) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  // CreateContext only makes the new context current when there was none, so it is selected
  // explicitly.
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from writing its settings and log files.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // Needs the context selected above, and has to be done before the first frame, when the backend
  // uses the atlas.
  fonts_ = std::make_unique<UiFonts>();
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

UiRenderer::~UiRenderer() {
  // The backend shuts down whatever context is current, and its data hangs on that context, so
  // select ours and destroy it last.
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
}

namespace {

// Where a world-space canvas falls on a window `width` pixels wide, and its pixels per
// canvas unit; nothing behind the main camera or without one.
std::optional<std::pair<PixelRect, float>> WorldPlace(const Canvas& canvas, float width) {
  const Camera* camera = Camera::main();
  if (!camera || camera->pixelWidth() <= 0) return std::nullopt;
  const Vec3 at = camera->WorldToScreenPoint(canvas.transform().position());
  // At or before the near plane the division by depth below would blow up or mirror the canvas.
  if (at.z <= camera->nearClipPlane) return std::nullopt;
  // The camera may render at another resolution than the window; a 960 pixel wide camera in a 1920
  // pixel window gives 2.
  const float toWindow = width / static_cast<float>(camera->pixelWidth());
  // Pixels one world unit covers at this depth; dividing by 360 rather than 180 turns the field of
  // view into half its angle in radians. With 720 pixels, 90 degrees and a depth of 10 this is 720
  // / (2 * 10 * 1) = 36, before the window factor.
  const float pixelsPerUnit = static_cast<float>(camera->pixelHeight()) /
                              (2 * at.z * std::tan(camera->fieldOfView * std::numbers::pi_v<float> / 360)) * toWindow;
  const float scale = canvas.worldUnitsPerUnit * pixelsPerUnit;
  const float w = canvas.referenceResolution.x * scale, h = canvas.referenceResolution.y * scale;
  // The canvas is centred on its projected position and stays upright, whatever its rotation.
  return std::pair{PixelRect{at.x * toWindow - w / 2, at.y * toWindow - h / 2, w, h}, scale};
}

}  // namespace

void UiRenderer::Render(const Engine& engine, int width, int height, bool crosshair) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  width_ = static_cast<float>(width);
  height_ = static_cast<float>(height);
  io.DisplaySize = ImVec2(width_, height_);
  // ImGui expects a positive time step; the drawing here does not depend on its length.
  io.DeltaTime = 1.0f / 60;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  list_ = ImGui::GetBackgroundDrawList();
  widgets_ = 0;

  // Added first, so that widgets cover it.
  if (crosshair) DrawCrosshair();

  // Gathered before the walk because a button's target graphic can be anywhere in the tree, even
  // visited ahead of its button. When two buttons share a graphic, the later one found sets the
  // tint.
  tints_.clear();
  for (Button* b : engine.FindObjectsOfType<Button>()) {
    if (Graphic* g = b->targetGraphic.Get()) tints_[g] = b->TintColor();
  }
  std::vector<Canvas*> roots;
  for (Canvas* c : engine.FindObjectsOfType<Canvas>()) {
    // A nested canvas is left out here, since Visit reaches it through its root and would
    // otherwise draw it twice.
    if (c->enabled() && UiLayout::RootCanvasOf(c->gameObject()) == c) roots.push_back(c);
  }
  // Bars floating in the world lie under every screen canvas.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
    // false sorts before true, so a world canvas with order 10 still comes before a screen canvas
    // with order 0. Equal keys keep the order in which they were found.
    return std::pair{!a->worldSpace, a->sortOrder} < std::pair{!b->worldSpace, b->sortOrder};
  });
  Vec2 screen{width_, height_};
  for (Canvas* canvas : roots) {
    if (!canvas->worldSpace) {
      Visit(canvas->gameObject(), {0, 0, width_, height_}, canvas->ScaleFactor(screen));
    } else if (std::optional<std::pair<PixelRect, float>> place = WorldPlace(*canvas, width_)) {
      Visit(canvas->gameObject(), place->first, place->second);
    }
  }
  for (const GuiLabel& label : ImmediateGui::Pass(engine)) {
    ImFont* font = fonts_->Pick(false, false, 14);
    // A label's y is passed on unflipped, so it counts from the top, unlike a widget's.
    list_->AddText(font, 14, ImVec2(label.rect.x, label.rect.y), IM_COL32(255, 255, 255, 255), label.text.c_str());
  }
  // Has to stay the last drawing call, as it points list_ at another draw list.
  if (!notice_.empty()) DrawNotice();

  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Draws an object's own graphics, then its scrollbar, its children and its key cap. An inactive
// object ends the walk for its whole subtree.
void UiRenderer::Visit(const SceneObject& object, const PixelRect& rect, float scale) {
  if (!object.activeInHierarchy()) return;
  // A negative value means not yet computed: the group alpha is looked up once, and only for an
  // object with an enabled graphic.
  float alpha = -1;
  for (const auto& c : object.components()) {
    auto* g = dynamic_cast<const Graphic*>(c.get());
    if (!g || !g->enabled()) continue;
    if (alpha < 0) alpha = UiGroup::EffectiveAlpha(object);
    Color tint{1, 1, 1, alpha};
    // A graphic that no button targets keeps plain white, so only the group alpha changes it.
    if (auto it = tints_.find(g); it != tints_.end()) tint = Times(tint, it->second);
    if (auto* image = dynamic_cast<const Image*>(g)) {
      Color color = Times(image->color, tint);
      DrawImage(*image, rect, color);
      // A plain button face is drawn as a plate: a light top edge and a dark rim.
      if (image->sprite.empty() && (tints_.contains(g) || object.GetComponent<Button>())) {
        DrawPlateEdges(rect, color, scale);
      }
    }
    if (auto* text = dynamic_cast<const Text*>(g)) DrawText(*text, rect, scale, tint);
    // Counts each enabled graphic reached, including one that ends up fully transparent or empty.
    ++widgets_;
  }
  if (auto* bar = object.GetComponent<Scrollbar>(); bar && bar->enabled()) {
    DrawScrollbar(*bar, rect, UiGroup::EffectiveAlpha(object));
  }
  for (Transform* child : object.transform().children()) {
    const SceneObject& c = child->gameObject();
    // The child's rectangle is worked out from this one, so layout happens during the walk and
    // parents must come first.
    Visit(c, UiLayout::ChildRect(c, rect, scale), scale);
  }
  // Over the button's own children: its caption or a selection mark.
  if (auto* button = object.GetComponent<Button>(); button && !button->hotkey.empty() && button->IsInteractable()) {
    DrawKeyCap(Input::Current().bindings().KeyLabel(InputActions::Id(button->hotkey)), rect, scale,
               UiGroup::EffectiveAlpha(object));
  }
}

void UiRenderer::DrawPlateEdges(const PixelRect& r, Color face, float scale) {
  // Below 8 pixels the edges would take up most of the face.
  if (face.a <= 0 || r.width < 8 || r.height < 8) return;
  // At least one whole pixel: scale 0.4 gives 1, scale 1.5 gives 3.
  const float rim = std::max(1.0f, std::round(2 * scale));
  auto shade = [&](float k, float alpha) {
    return Pack({std::clamp(face.r * k, 0.0f, 1.0f), std::clamp(face.g * k, 0.0f, 1.0f),
                 std::clamp(face.b * k, 0.0f, 1.0f), face.a * alpha});
  };
  // The flip swaps the ends: yMax, the upper edge, becomes ImGui's smaller y.
  const ImVec2 min(r.x, height_ - r.yMax()), max(r.xMax(), height_ - r.y);
  list_->AddRectFilled(min, ImVec2(max.x, min.y + rim), shade(1.45f, 0.9f));  // lit top edge
  list_->AddRectFilled(ImVec2(min.x, max.y - rim), max, shade(0.55f, 0.9f));  // shaded bottom edge
  // The outline goes on last, over the outer pixels of both strips, and fades with the face.
  list_->AddRect(min, max, IM_COL32(10, 12, 10, static_cast<int>(std::clamp(face.a, 0.0f, 1.0f) * 200)), 0, 0,
                 std::max(1.0f, std::round(scale)));
}

// Draws the points as a triangle fan around the first one. Texture coordinates come from rect and
// not from the points' own bounds, so a shape covering part of rect shows just that part of the
// texture.
void UiRenderer::Fill(const std::vector<Vec2>& points, const PixelRect& rect, void* texture, Color color) {
  if (points.size() < 3 || color.a <= 0) return;
  ImU32 col = Pack(color);
  list_->PushTextureID(texture);
  auto count = static_cast<int>(points.size());
  // Exactly this many indices and vertices must be written below, since ImGui has already counted
  // them into the draw command.
  list_->PrimReserve((count - 2) * 3, count);
  // Read after the reservation, which may restart vertex numbering, and before the writes, which
  // advance it.
  auto base = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
  for (Vec2 p : points) {
    // Textures are stored bottom row first, so v runs up the screen.
    float u = rect.width > 0 ? (p.x - rect.x) / rect.width : 0;
    float v = rect.height > 0 ? (p.y - rect.y) / rect.height : 0;
    list_->PrimWriteVtx(ImVec2(p.x, height_ - p.y), ImVec2(u, v), col);
  }
  // Four points give the triangles 0-1-2 and 0-2-3.
  for (int i = 1; i + 1 < count; ++i) {
    list_->PrimWriteIdx(base);
    list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
  }
  list_->PopTextureID();
}

void UiRenderer::DrawImage(const Image& image, const PixelRect& r, Color color) {
  // Stays in use when no sprite is named or the name is not found, leaving just the image's
  // colour.
  unsigned texture = textures_.white();
  if (!image.sprite.empty()) {
    if (auto sprite = Sprite::Library().Find(image.sprite)) texture = textures_.Get(sprite->texture.get());
  }
  float f = image.type == ImageType::Filled ? image.fillAmount() : 1;
  if (f <= 0) return;
  std::vector<Vec2> points;
  if (f >= 1 || image.fillMethod != FillMethod::Radial360) {
    PixelRect part = r;
    if (f < 1 && image.fillMethod == FillMethod::Horizontal) {
      // The fill grows from the left, or from the right when the origin is 1: at 0.25 a 200 wide
      // image keeps 50 pixels, placed against that side.
      part.width = r.width * f;
      if (image.fillOrigin == 1) part.x = r.xMax() - part.width;
    } else if (f < 1 && image.fillMethod == FillMethod::Vertical) {
      part.height = r.height * f;
      if (image.fillOrigin == 1) part.y = r.yMax() - part.height;
    }
    points = {{part.x, part.y}, {part.xMax(), part.y}, {part.xMax(), part.yMax()}, {part.x, part.yMax()}};
  } else {
    // Clockwise from the origin side; the corners inside the sweep keep the edges straight.
    const float starts[] = {-kPi / 2, 0, kPi / 2, kPi};
    // With y running up, origins 0 to 3 mean bottom, right, top and left; other values are clamped
    // into that range.
    float start = starts[std::clamp(image.fillOrigin, 0, 3)];
    float sweep = 2 * kPi * f;
    std::vector<float> along{0, sweep};
    for (Vec2 corner : {Vec2{r.xMax(), r.yMax()}, Vec2{r.x, r.yMax()}, Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}}) {
      float a = std::atan2(corner.y - r.center().y, corner.x - r.center().x);
      // Clockwise angle from the start to the corner. start - a can be as low as -1.5 pi, and fmod
      // keeps the sign, so 4 pi is added first. On a square filled a quarter from the top, the top
      // right corner lies at pi / 4, inside the sweep of pi / 2, and is kept.
      float d = std::fmod(start - a + 4 * kPi, 2 * kPi);
      if (d > 0 && d < sweep) along.push_back(d);
    }
    std::sort(along.begin(), along.end());
    // With the centre first, Fill's fan turns around it, so a sweep of more than half, which is no
    // longer convex, is still covered correctly. This needs the edge points in sorted order.
    points.push_back(r.center());
    for (float d : along) points.push_back(OnEdge(r, start - d));
  }
  Fill(points, r, TextureId(texture), color);
}

// Works in two passes: the runs are first cut into pieces and broken into lines, then the lines
// are placed, since vertical alignment needs the total height and horizontal alignment each line's
// width.
void UiRenderer::DrawText(const Text& text, const PixelRect& r, float scale, Color tint) {
  RichTextResult runs = text.Runs();
  std::vector<Line> lines(1);
  auto place = [&](Piece p) {
    Line* line = &lines.back();
    // Only a word can start a new line, with half a pixel of slack for rounding. A word wider than
    // the rectangle stays alone on its line and sticks out. At width 100, a 60 pixel word, a 10
    // pixel space and a 40 pixel word make 110, so the last one wraps.
    if (!p.space && !line->pieces.empty() && line->width + p.width > r.width + 0.5f) {
      // Spaces before the break are taken off again, or centred and right-aligned lines would sit
      // too far left.
      while (!line->pieces.empty() && line->pieces.back().space) {
        line->width -= line->pieces.back().width;
        line->pieces.pop_back();
      }
      lines.emplace_back();
      line = &lines.back();
    }
    // Leading spaces survive on the first line only; after a wrap or a newline they are dropped.
    if (p.space && line->pieces.empty() && lines.size() > 1) return;
    // The font's ascent belongs to its loaded size, so it is scaled: 36 at size 40 is 18 when
    // drawn at 20.
    float ascent = p.font->Ascent * p.size / p.font->FontSize;
    line->ascent = std::max(line->ascent, ascent);
    line->height = std::max(line->height, p.size * 1.15f);
    line->width += p.width;
    line->pieces.push_back(p);
  };
  for (const TextRun& run : runs.runs) {
    float size = static_cast<float>(run.style.size) * scale;
    ImFont* font = fonts_->ForText(run.style.bold, run.style.italic, run.style.size, size);
    ImU32 color = Pack(Times(run.style.color, tint));
    const char* s = run.text.data();
    const char* end = s + run.text.size();
    while (s < end) {
      if (*s == '\n') {
        // An empty line takes the height of the run its newline is in, so blank lines keep their
        // space.
        if (lines.back().height == 0) lines.back().height = size * 1.15f;
        lines.emplace_back();
        ++s;
        continue;
      }
      // Cutting at these bytes is sound in UTF-8, where neither a space nor a newline occurs
      // inside a longer character.
      bool space = *s == ' ';
      const char* e = s;
      while (e < end && *e != '\n' && (*e == ' ') == space) ++e;
      float width = font->CalcTextSizeA(size, 1e9f, 0, s, e).x;
      place({s, e, font, size, color, width, space});
      s = e;
    }
  }
  float total = 0;
  for (const Line& l : lines) total += l.height;
  // The value is row * 3 + column: 5 is row 1, column 2, the middle row aligned right.
  int align = static_cast<int>(text.alignment);
  int column = align % 3, row = align / 3;
  // Window coordinates from the top: the rectangle's top edge is height - yMax.
  float top = height_ - r.yMax();
  float y = row == 0 ? top : row == 1 ? top + (r.height - total) / 2 : top + r.height - total;
  for (const Line& l : lines) {
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - l.width) / 2 : r.xMax() - l.width;
    for (const Piece& p : l.pieces) {
      float ascent = p.font->Ascent * p.size / p.font->FontSize;
      // AddText wants the top of the text, so smaller pieces are pushed down until the baselines
      // meet. Spaces only move x on.
      if (!p.space) list_->AddText(p.font, p.size, ImVec2(x, y + l.ascent - ascent), p.color, p.begin, p.end);
      x += p.width;
    }
    y += l.height;
  }
}

void UiRenderer::DrawScrollbar(const Scrollbar& bar, const PixelRect& r, float alpha) {
  // The shape decides the direction; a square bar counts as horizontal.
  bool vertical = r.height > r.width;
  PixelRect handle = r;
  if (vertical) {
    handle.height = r.height * bar.size();
    // Value 0 rests at the bottom and 1 at the top. A 200 pixel bar with size 0.25 and value 0.5
    // has a 50 pixel handle starting 75 up.
    handle.y = r.y + bar.value() * (r.height - handle.height);
  } else {
    handle.width = r.width * bar.size();
    handle.x = r.x + bar.value() * (r.width - handle.width);
  }
  const float inset = 2;
  // Held at zero, so that a handle thinner than the two insets does not turn inside out.
  handle = {handle.x + inset, handle.y + inset, std::max(0.0f, handle.width - 2 * inset),
            std::max(0.0f, handle.height - 2 * inset)};
  Fill({{handle.x, handle.y}, {handle.xMax(), handle.y}, {handle.xMax(), handle.yMax()}, {handle.x, handle.yMax()}},
       handle, TextureId(textures_.white()), {0.88f, 0.88f, 0.88f, 0.9f * alpha});
}

void UiRenderer::DrawKeyCap(const std::string& label, const PixelRect& r, float scale, float alpha) {
  if (label.empty() || alpha <= 0) return;
  // Readable however small the canvas scales: never under 13 pixels.
  float size = std::max(13.0f, 16 * scale);
  ImFont* font = fonts_->Pick(true, false, size);
  ImVec2 text = font->CalcTextSizeA(size, 1e9f, 0, label.c_str());
  float pad = size * 0.25f;
  // Over the button's top right corner, half outside it.
  ImVec2 max(r.xMax() + pad, height_ - r.yMax() + text.y * 0.5f + pad);
  // Worked back from the right edge, so longer labels grow to the left, and the cap is centred on
  // the button's top edge.
  ImVec2 min(max.x - text.x - 2 * pad, max.y - text.y - 2 * pad);
  auto a = static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255);
  list_->AddRectFilled(min, max, IM_COL32(20, 20, 24, a * 9 / 10), pad);
  list_->AddRect(min, max, IM_COL32(255, 255, 255, a * 6 / 10), pad);
  list_->AddText(font, size, ImVec2(min.x + pad, min.y + pad), IM_COL32(255, 255, 255, a), label.c_str());
}

void UiRenderer::DrawCrosshair() {
  // Half a pixel puts the lines on a pixel's centre: 1280 wide gives 640.5.
  ImVec2 c(std::floor(width_ / 2) + 0.5f, std::floor(height_ / 2) + 0.5f);
  // As big on a dense or a large screen as on 1280 by 720, never smaller.
  const float scale = std::max(1.0f, std::round(std::sqrt(width_ / 1280 * height_ / 720)));
  const float gap = 4 * scale, length = 10 * scale;
  const ImVec2 arms[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  // The wider dark pass goes first and leaves a rim around the light one, visible on any
  // background.
  for (int pass = 0; pass < 2; ++pass) {
    ImU32 col = pass == 0 ? IM_COL32(0, 0, 0, 160) : IM_COL32(255, 255, 255, 230);
    float thickness = (pass == 0 ? 4 : 2) * scale;
    for (ImVec2 d : arms) {
      list_->AddLine(ImVec2(c.x + d.x * gap, c.y + d.y * gap),
                     ImVec2(c.x + d.x * (gap + length), c.y + d.y * (gap + length)), col, thickness);
    }
  }
}

void UiRenderer::DrawNotice() {
  // A thirtieth of the window's height, so 24 pixels at 720, but not under 18.
  const float size = std::max(18.0f, height_ / 30);
  ImFont* font = fonts_->Pick(true, false, size);
  const ImVec2 text = font->CalcTextSizeA(size, 1e9f, 0, notice_.c_str());
  const float pad = size / 2;
  const ImVec2 at(std::floor((width_ - text.x) / 2), pad * 2);
  // The foreground list is drawn after the background list that holds the widgets. list_ stays on
  // it until the next Render.
  list_ = ImGui::GetForegroundDrawList();
  list_->AddRectFilled(ImVec2(at.x - pad, at.y - pad / 2), ImVec2(at.x + text.x + pad, at.y + text.y + pad / 2),
                       IM_COL32(150, 20, 20, 230), pad / 2);
  list_->AddText(font, size, at, IM_COL32(255, 255, 255, 255), notice_.c_str());
}

}  // namespace engine
