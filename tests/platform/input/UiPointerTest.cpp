/*
 * Checks that presses, moves and releases at screen points reach the widget under them. The
 * UiPointer remembers per pointer id what a press began on, and later moves and releases go by
 * that, not just by where the pointer is now. A button acts on release, a slider or scrollbar from
 * the press onwards. Screen and canvas are both 800 by 600, so points can be compared directly
 * with the widget corners.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/UiPointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"

namespace engine {
namespace {

// An 800 by 600 canvas at one pixel per unit, with a button, a slider and a scrollbar,
// each a picture of its own size placed by its bottom-left corner.
class UiPointerTest : public ::testing::Test {
 protected:
  UiPointerTest() {
    canvas.AddComponent<Canvas>()->referenceResolution = {800, 600};
    button = Widget("Button", {100, 100}, {200, 50})->AddComponent<Button>();
    button->AddListener([this] { ++clicks; });
    slider = Widget("Slider", {100, 300}, {400, 20})->AddComponent<Slider>();
    slider->min = 10;
    slider->max = 20;
    scrollbar = Widget("Scrollbar", {700, 100}, {20, 400})->AddComponent<Scrollbar>();
    // The handle takes a quarter of the bar's 400 units, which is 100.
    scrollbar->SetSize(0.25f);
  }

  SceneObject* Widget(const char* name, Vec2 corner, Vec2 size) {
    SceneObject& o = engine.CreateObject(name, &canvas);
    UiRect* r = o.AddComponent<UiRect>();
    // Equal anchors and pivot at the bottom-left make the position the corner and sizeDelta the
    // full size.
    r->anchorMin = r->anchorMax = r->pivot = {0, 0};
    r->anchoredPosition = corner;
    r->sizeDelta = size;
    o.AddComponent<Image>();
    return &o;
  }

  Engine engine;
  SceneObject& canvas = engine.CreateObject("Canvas");
  Button* button = nullptr;
  Slider* slider = nullptr;
  Scrollbar* scrollbar = nullptr;
  // Takes the engine, so it has to be declared after it.
  UiPointer pointer{engine};
  Vec2 screen{800, 600};
  int clicks = 0;
};

TEST_F(UiPointerTest, AButtonClicksWhenPressedAndReleasedOnIt) {
  EXPECT_TRUE(pointer.Press(0, {150, 120}, screen));
  EXPECT_EQ(clicks, 0) << "not before the release";
  // The release may be at another point than the press as long as it is on the same button, which
  // spans x 100 to 300 and y 100 to 150.
  pointer.Release(0, {290, 140}, screen);
  EXPECT_EQ(clicks, 1);

  pointer.Press(0, {150, 120}, screen);
  pointer.Move(0, {150, 200}, screen);
  pointer.Release(0, {150, 200}, screen);
  EXPECT_EQ(clicks, 1) << "released off the button";

  EXPECT_FALSE(pointer.Press(0, {50, 50}, screen)) << "nothing there";
  pointer.Release(0, {150, 120}, screen);
  EXPECT_EQ(clicks, 1) << "released on it without a press there";
}

TEST_F(UiPointerTest, ButtonsThatCannotBePressedDoNotClick) {
  button->interactable = false;
  pointer.Press(0, {150, 120}, screen);
  pointer.Release(0, {150, 120}, screen);
  button->interactable = true;
  // A group on the canvas switches off the widgets below it, whatever their own flags say. That is
  // why the slider and scrollbar do not count as pointer widgets at the end either.
  canvas.AddComponent<UiGroup>()->interactable = false;
  pointer.Press(1, {150, 120}, screen);
  pointer.Release(1, {150, 120}, screen);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(UiPointer::HasPointerWidgets(engine));
}

TEST_F(UiPointerTest, EachFingerIsItsOwnPointer) {
  pointer.Press(1, {150, 120}, screen);
  pointer.Press(2, {400, 310}, screen);
  pointer.Release(2, {400, 310}, screen);
  // Releasing the second finger over the slider must not finish the first finger's press on the
  // button.
  EXPECT_EQ(clicks, 0);
  pointer.Release(1, {150, 120}, screen);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, SlidersAndScrollbarsFollowADragThatBeganOnThem) {
  pointer.Press(0, {200, 310}, screen);  // a quarter along
  // (200 - 100) / 400 = 0.25 along, so 10 + 0.25 * (20 - 10) = 12.5.
  EXPECT_FLOAT_EQ(slider->value(), 12.5f);
  pointer.Move(0, {900, 0}, screen);  // past the end, off the widget
  // The pointer is held to the end of the track, although it is far off the widget.
  EXPECT_FLOAT_EQ(slider->value(), 20);
  pointer.Release(0, {900, 0}, screen);
  pointer.Move(0, {100, 310}, screen);
  EXPECT_FLOAT_EQ(slider->value(), 20) << "the drag ended";

  // The handle is a quarter of 400: its centre runs from 150 to 450.
  pointer.Press(0, {710, 300}, screen);
  // (300 - 150) / (450 - 150) = 0.5. Below, y = 120 lies under the lowest centre and is held to 0.
  EXPECT_FLOAT_EQ(scrollbar->value(), 0.5f);
  pointer.Move(0, {710, 120}, screen);
  EXPECT_FLOAT_EQ(scrollbar->value(), 0);
  pointer.Release(0, {710, 120}, screen);
  EXPECT_TRUE(UiPointer::HasPointerWidgets(engine));
}

}  // namespace
}  // namespace engine
