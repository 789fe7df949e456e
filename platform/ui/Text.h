#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace engine {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

template <>
struct EnumNames<TextAlignment> {
  static std::span<const std::pair<std::string_view, int>> Get();
};

// A text label. With richText its markup (see RichText) styles parts of the text.
class Text : public Graphic {
  ENGINE_COMPONENT(Text)
 public:
  std::string text;
  int fontSize = 14;
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool richText = true;

  // The styled runs to draw: the parsed markup, or the whole text as one run.
  RichTextResult Runs() const;
  // The text as a reader sees it, markup removed.
  std::string PlainText() const { return Runs().plainText; }
};

}  // namespace engine
