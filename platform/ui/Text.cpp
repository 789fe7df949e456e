/*
 * Registers the label's fields and turns its text into runs to draw, either by parsing the markup
 * or by giving the whole string one run in the component's own colour and size.
 */
#include "platform/ui/Text.h"

#include <array>

#include "platform/core/TypeRegistry.h"

namespace engine {

std::span<const std::pair<std::string_view, int>> EnumNames<TextAlignment>::Get() {
  // The numbers match the enumerators' implicit values, so reordering TextAlignment means changing
  // this table too.
  static constexpr std::array<std::pair<std::string_view, int>, 9> kNames{{
      {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2},
      {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
      {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8},
  }};
  return kNames;
}

ENGINE_DEFINE_COMPONENT(Text, Graphic)

void Text::Reflect(TypeBuilder<Text>& t) {
  t.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("richText", &Text::richText);
}

RichTextResult Text::Runs() const {
  TextStyle base{color, fontSize, false, false};
  if (richText) return RichText::Parse(text, base);
  RichTextResult out;
  // Empty text gives no runs, rather than one run without characters.
  if (!text.empty()) out.runs.push_back({text, base});
  out.plainText = text;
  return out;
}

}  // namespace engine
