/*
 * Verifies UI geometry and click picking, from single rectangles up to whole canvases.
 * UiRect::Place turns anchors, pivot, size and offset into a pixel rectangle inside a parent, and
 * Canvas supplies the scale for the screen size. UiLayout combines these down the object tree, and
 * UiRaycaster uses the resulting rectangles to find the topmost graphic or button at a point.
 * Coordinates grow to the right and upwards.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/UiRect.h"

using namespace engine;

namespace {

void ExpectRect(const PixelRect& r, PixelRect want) {
  EXPECT_FLOAT_EQ(r.x, want.x);
  EXPECT_FLOAT_EQ(r.y, want.y);
  EXPECT_FLOAT_EQ(r.width, want.width);
  EXPECT_FLOAT_EQ(r.height, want.height);
}

struct PlaceCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  float scale;
  PixelRect want;
};

// The size is the anchor span of the parent plus sizeDelta times scale, and the pivot then sits on
// the anchor point moved by the scaled offset. For the top-left row the anchor is (100, 250), the
// offset makes it (110, 245), and a pivot at the top of a 30 high box puts y at 215. In the scaled
// row the size is 200 by 80 and x is 300 + 20 - 100 = 220.
TEST(UiRectPlace, AnchorsPivotSizeAndOffsetTable) {
  const PixelRect parent{100, 50, 400, 200};
  const PlaceCase cases[] = {
      {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 40}, {0, 0}, 1, {250, 130, 100, 40}},
      {"stretched fills parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, 1, {100, 50, 400, 200}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, 1, {110, 55, 380, 190}},
      {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {80, 30}, {10, -5}, 1, {110, 215, 80, 30}},
      {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {50, 20}, {0, 0}, 1, {450, 50, 50, 20}},
      {"horizontal bar at 30%", {0, 0}, {0.3f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, 1, {100, 50, 120, 200}},
      {"canvas scale doubles size and offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 40}, {10, 0}, 2,
       {220, 110, 200, 80}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine per row gives each case a rectangle with untouched defaults.
    Engine e;
    UiRect* r = e.CreateObject("W").AddComponent<UiRect>();
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->sizeDelta = c.sizeDelta;
    r->anchoredPosition = c.anchoredPosition;
    ExpectRect(r->Place(parent, c.scale), c.want);
  }
}

TEST(CanvasScale, FollowsWidthHeightOrABlend) {
  Engine e;
  Canvas* c = e.CreateObject("Canvas").AddComponent<Canvas>();
  c->referenceResolution = {800, 600};
  c->matchWidthOrHeight = 0;
  EXPECT_FLOAT_EQ(c->ScaleFactor({1600, 600}), 2);
  c->matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(c->ScaleFactor({1600, 600}), 1);
  c->matchWidthOrHeight = 0.5f;
  EXPECT_FLOAT_EQ(c->ScaleFactor({1600, 1200}), 2);
  // Width gives 1600/800 = 2 and height 600/600 = 1. The even blend is their geometric mean, the
  // square root of 2, and not the average 1.5.
  EXPECT_NEAR(c->ScaleFactor({1600, 600}), 1.41421356f, 1e-5);
  // A zero reference size cannot be divided by, so the factor falls back to 1.
  c->referenceResolution = {0, 0};
  EXPECT_FLOAT_EQ(c->ScaleFactor({1600, 1200}), 1);
}

// A canvas at twice the reference size holding a panel and buttons.
class CanvasScene : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = canvasObject.AddComponent<Canvas>();
    // The 800 by 600 screen is twice this in both directions, so the scale is 2 whatever the width
    // or height preference is.
    canvas->referenceResolution = {400, 300};
    panel = Widget("Panel", canvasObject, {0, 0}, {1, 1}, {0, 0});
    left = MakeButton("Left", *panel, {-50, 0});
    right = MakeButton("Right", *panel, {50, 0});
  }
  // Every widget gets an Image, which is what the raycaster hits; a rectangle alone would not show
  // up in these tests.
  SceneObject* Widget(const char* name, SceneObject& parent, Vec2 aMin, Vec2 aMax, Vec2 size) {
    SceneObject& o = engine.CreateObject(name, &parent);
    UiRect* r = o.AddComponent<UiRect>();
    r->anchorMin = aMin;
    r->anchorMax = aMax;
    r->sizeDelta = size;
    o.AddComponent<Image>();
    return &o;
  }
  Button* MakeButton(const char* name, SceneObject& parent, Vec2 offset) {
    // Both anchors at the centre give a fixed 80 by 40 box, or 160 by 80 pixels on screen.
    SceneObject* o = Widget(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 40});
    o->GetComponent<UiRect>()->anchoredPosition = offset;
    return o->AddComponent<Button>();
  }
  Button* At(Vec2 p) { return UiRaycaster::ButtonAt(engine, p, kScreen); }

  static constexpr Vec2 kScreen{800, 600};
  Engine engine;
  SceneObject& canvasObject = engine.CreateObject("Canvas");
  Canvas* canvas = nullptr;
  SceneObject* panel = nullptr;
  Button* left = nullptr;
  Button* right = nullptr;
};

TEST_F(CanvasScene, ScreenRectScalesFromTheRootCanvas) {
  ExpectRect(UiLayout::ScreenRect(*panel, kScreen), {0, 0, 800, 600});
  // The left button's centre is 400 - 50 * 2 = 300, and half of its 160 pixel width puts its edge
  // at 220.
  ExpectRect(UiLayout::ScreenRect(left->gameObject(), kScreen), {220, 260, 160, 80});
  ExpectRect(UiLayout::ScreenRect(right->gameObject(), kScreen), {420, 260, 160, 80});
}

TEST_F(CanvasScene, ClickFindsTheTopmostButton) {
  EXPECT_EQ(At({300, 300}), left);
  EXPECT_EQ(At({500, 300}), right);
  EXPECT_EQ(At({100, 100}), nullptr);  // only the panel's image is there

  // A later sibling is drawn over the buttons and takes the click.
  SceneObject* cover = Widget("Cover", *panel, {0, 0}, {1, 1}, {0, 0});
  // The cover has an image but no button, so the click stops there and finds nothing.
  EXPECT_EQ(At({300, 300}), nullptr);
  cover->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(At({300, 300}), left);
  // Switched back on so that the next check depends on the group's blocksRaycasts alone.
  cover->GetComponent<Image>()->raycastTarget = true;
  cover->AddComponent<UiGroup>()->blocksRaycasts = false;
  EXPECT_EQ(At({300, 300}), left);
}

TEST_F(CanvasScene, DisabledButtonSwallowsTheClick) {
  left->interactable = false;
  EXPECT_EQ(At({300, 300}), nullptr);
  // A button that is not interactable still stops the ray, so the click does not reach what lies
  // beneath. Only when its object is inactive does the panel get hit.
  EXPECT_EQ(UiRaycaster::GraphicAt(engine, {300, 300}, kScreen), left->GetComponent<Image>());
  left->gameObject().SetActive(false);
  EXPECT_EQ(UiRaycaster::GraphicAt(engine, {300, 300}, kScreen), panel->GetComponent<Image>());
}

TEST_F(CanvasScene, HigherSortOrderCanvasIsOnTop) {
  SceneObject& overlayObject = engine.CreateObject("Overlay");
  Canvas* overlay = overlayObject.AddComponent<Canvas>();
  overlay->referenceResolution = {400, 300};
  // The modal button covers the same pixels as the left one, so only the sort order of the
  // canvases decides which is found.
  overlay->sortOrder = -1;
  Button* modal = MakeButton("Modal", overlayObject, {-50, 0});
  EXPECT_EQ(At({300, 300}), left);
  overlay->sortOrder = 1;
  EXPECT_EQ(At({300, 300}), modal);
}

}  // namespace
