#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteCaption.h"
#include "platform/ui/Text.h"

using namespace engine;

// A button whose picture a script swaps: the label under it names what the picture shows,
// and leaves its text alone for a picture it has no caption for.
TEST(SpriteCaption, TheLabelFollowsThePictureItNames) {
  Engine engine;
  SceneObject& button = engine.CreateObject("Button");
  Image* face = button.AddComponent<Image>();
  face->sprite = "knifeIcon";
  SceneObject& label = engine.CreateObject("Label", &button);
  Text* text = label.AddComponent<Text>();
  text->text = "Knife";
  SpriteCaption* caption = label.AddComponent<SpriteCaption>();
  caption->face = face;
  caption->sprites = {"knifeIcon", "gunIcon"};
  caption->captions = {"Knife", "Gun"};

  struct Step {
    const char* sprite;
    const char* shown;
  };
  for (Step s : {Step{"gunIcon", "Gun"}, Step{"knifeIcon", "Knife"}, Step{"grenadeIcon", "Knife"}, Step{"", "Knife"}}) {
    face->sprite = s.sprite;
    engine.Step(0.02);
    EXPECT_EQ(text->text, s.shown) << "face " << s.sprite;
  }
}
