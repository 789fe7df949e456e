#include "game/mission/TextTyper.h"

#include <cmath>
#include <string_view>

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(TextTyper, engine::Behaviour)

void TextTyper::Reflect(engine::TypeBuilder<TextTyper>& t) {
  t.Field("letterPause", &TextTyper::letterPause)
      .Field("typeSound", &TextTyper::typeSound)
      .Field("typeClip", &TextTyper::typeClip)
      .Field("message", &TextTyper::message)
      .Field("textComp", &TextTyper::textComp)
      .Field("caption", &TextTyper::caption);
  t.Op("SetTypeWriterText", &TextTyper::SetTypeWriterText);
}

namespace {

constexpr std::string_view kTyping = "TypeText";

// One character as the typing counts them: the bytes of a UTF-8 code point and its
// length in 16-bit units (2 beyond the basic plane). A broken byte is a character alone.
struct Character {
  std::string_view bytes;
  int units;
};

Character NextCharacter(std::string_view text) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || length > text.size()) return {text.substr(0, 1), 1};
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {text.substr(0, 1), 1};
  }
  return {text.substr(0, length), length == 4 ? 2 : 1};
}

}  // namespace

void TextTyper::OnCreate() {
  textComp = GetComponent<engine::Text>();
  engine::AudioSource* source = GetComponent<engine::AudioSource>();
  if (!source) source = gameObject().AddComponent<engine::AudioSource>();
  typeSound = source;
}

void TextTyper::SetTypeWriterText(std::string txt) {
  StopSequence(kTyping);
  if (textComp) textComp->text.clear();
  message = std::move(txt);
  static uint64_t started = 0;
  startOrder_ = ++started;
  StartSequence(std::string(kTyping), TypeText());
}

bool TextTyper::IsTyping() const { return IsSequenceRunning(kTyping); }

engine::Sequence TextTyper::TypeText() {
  if (textComp) textComp->text.clear();
  const std::string text = message;
  const long long pause = std::llround(static_cast<double>(letterPause) * 1e6);
  std::string_view rest = text;
  while (!rest.empty()) {
    Character c = NextCharacter(rest);
    rest.remove_prefix(c.bytes.size());
    // A character beyond the basic plane is two units: it shows whole on the first and
    // the second only takes its pause, so the label never holds half a character.
    for (int unit = 0; unit < c.units; ++unit) {
      if (typeSound && !typeSound->isPlaying()) typeSound->PlayOneShot(typeClip);
      if (unit == 0 && textComp) textComp->text.append(c.bytes);
      // Game time while the game runs; real time while a panel holds the clock at 0,
      // so the objective behind it is read as it types rather than frozen on a letter.
      // Counted in whole microseconds, as the engine's clocks are, so waits come out exact.
      for (long long waited = 0; waited < pause;) {
        co_await engine::NextFrame{};
        waited += std::llround(
            (engine::Time::timeScale() > 0 ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime()) * 1e6);
      }
    }
  }
}

}  // namespace game
