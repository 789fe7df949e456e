/*
 * Checks how UI widgets treat the numbers written to them, both through their setters and through
 * the field reader that scene files use. Unit-range values must clamp on either path, group alpha
 * must multiply down the object tree, and slider and scrollbar listeners must hear changes only.
 * Loading goes through ReadField, which looks a field up by name in the component's type info. The
 * slider tests share a fixture that logs each notification in order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

class NoObjects : public ReferenceResolver {
 public:
  // Null is enough here, since the fields these tests load are plain numbers and refer to no
  // object.
  SceneObject* Resolve(std::string_view) override { return nullptr; }
};

// Sets a registered field as a scene file does.
template <class T>
void ReadField(T& component, const std::string& field, const nlohmann::json& value) {
  const TypeInfo* owner = nullptr;
  // FindField also fills owner, because read takes the component as cast by that type, not as a T.
  const FieldInfo* f = T::StaticType().FindField(field, &owner);
  // A fatal assertion leaves only this helper, before f is dereferenced; the calling test carries
  // on.
  ASSERT_NE(f, nullptr) << field;
  NoObjects refs;
  f->read(owner->cast(component), value, refs);
}

struct UnitCase {
  float written;
  float read;
};

TEST(UnitRangeFields, ClampOnEveryWriteFromCodeOrFile) {
  // NaN compares false with both bounds, so a clamp built on plain comparisons could let it
  // through; it must read as 0.
  const UnitCase cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 1}, {NAN, 0}};
  Engine e;
  SceneObject& o = e.CreateObject("W");
  Image* image = o.AddComponent<Image>();
  UiGroup* group = o.AddComponent<UiGroup>();
  Scrollbar* bar = o.AddComponent<Scrollbar>();
  struct Target {
    const char* name;
    std::function<void(float)> set;
    std::function<void(float)> load;
    std::function<float()> get;
  };
  const Target targets[] = {
      {"fillAmount", [&](float v) { image->SetFillAmount(v); }, [&](float v) { ReadField(*image, "fillAmount", v); },
       [&] { return image->fillAmount(); }},
      {"alpha", [&](float v) { group->SetAlpha(v); }, [&](float v) { ReadField(*group, "alpha", v); },
       [&] { return group->alpha(); }},
      {"scrollbar value", [&](float v) { bar->SetValue(v); }, [&](float v) { ReadField(*bar, "value", v); },
       [&] { return bar->value(); }},
      {"scrollbar size", [&](float v) { bar->SetSize(v); }, [&](float v) { ReadField(*bar, "size", v); },
       [&] { return bar->size(); }},
  };
  for (const Target& t : targets) {
    for (const UnitCase& c : cases) {
      SCOPED_TRACE(std::string(t.name) + " <- " + std::to_string(c.written));
      // Start each case from 0.5, which no case expects. Otherwise the write of 0 would pass even
      // if ignored, as -0.5 has already left 0 behind.
      t.set(0.5f);
      t.set(c.written);
      EXPECT_FLOAT_EQ(t.get(), c.read);
      if (!std::isnan(c.written)) {  // JSON has no NaN
        t.load(0.5f);
        t.load(c.written);
        EXPECT_FLOAT_EQ(t.get(), c.read);
      }
    }
  }
}

TEST(GroupEffects, AlphaMultipliesAndInteractionStopsBelowAnyGroup) {
  Engine e;
  SceneObject& outer = e.CreateObject("Outer");
  SceneObject& inner = e.CreateObject("Inner", &outer);
  outer.AddComponent<UiGroup>()->SetAlpha(0.5f);
  UiGroup* innerGroup = inner.AddComponent<UiGroup>();
  innerGroup->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(UiGroup::EffectiveAlpha(inner), 0.25f);
  // A disabled group drops out of the product: 0.5 * 0.5 becomes the outer 0.5 alone.
  innerGroup->SetEnabled(false);
  EXPECT_FLOAT_EQ(UiGroup::EffectiveAlpha(inner), 0.5f);
  outer.GetComponent<UiGroup>()->interactable = false;
  EXPECT_FALSE(UiGroup::AllowsInteraction(inner));
  EXPECT_TRUE(UiGroup::AllowsInteraction(e.CreateObject("Elsewhere")));
}

class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fill = engine.CreateObject("Fill", &object).AddComponent<UiRect>();
    slider = object.AddComponent<Slider>();
    slider->fillRect = fill;
    slider->AddListener([this](float v) { changes.push_back(v); });
  }
  // Must stay declared before object, whose initializer calls CreateObject on it.
  Engine engine;
  SceneObject& object = engine.CreateObject("Slider");
  UiRect* fill = nullptr;
  Slider* slider = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, ValueStaysInRangeAndNotifiesOnlyOnChange) {
  slider->min = 10;
  slider->max = 20;
  EXPECT_FLOAT_EQ(slider->value(), 10);  // the old 0 reads within the new range
  slider->SetValue(15);
  slider->SetValue(15);
  slider->SetValue(99);
  slider->SetValue(-5);
  slider->SetValueWithoutNotify(12);
  // The repeated 15 and the silent 12 leave no entry; 99 and -5 are reported as clamped.
  EXPECT_THAT(changes, ElementsAre(15, 20, 10));
  EXPECT_FLOAT_EQ(slider->value(), 12);
  // (12 - 10) / (20 - 10) = 0.2, and the fill follows even without a notification.
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.2f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.2f);

  slider->wholeNumbers = true;
  slider->SetValue(13.6f);
  EXPECT_FLOAT_EQ(slider->value(), 14);
}

TEST_F(SliderTest, FileFieldsInAnyOrderGiveTheSameValue) {
  // The value arrives before its limits, so loading must not lose 18 to the range in force at that
  // moment.
  ReadField(*slider, "value", 18);
  ReadField(*slider, "max", 25);
  ReadField(*slider, "min", 15);
  EXPECT_FLOAT_EQ(slider->value(), 18);
  EXPECT_TRUE(changes.empty());
}

TEST(ScrollbarTest, SetValueNotifiesWithTheClampedValue) {
  Engine e;
  Scrollbar* bar = e.CreateObject("Bar").AddComponent<Scrollbar>();
  std::vector<float> changes;
  bar->AddListener([&](float v) { changes.push_back(v); });
  bar->SetValue(0.4f);
  bar->SetValue(3);
  // The 3 was already stored as 1, so this is no change.
  bar->SetValue(1);
  EXPECT_THAT(changes, ElementsAre(0.4f, 1.0f));
}

}  // namespace
