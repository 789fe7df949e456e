#pragma once

#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Input;
class SdlWindow;
class UiPointer;

// Turns SDL's keyboard, mouse, touch and game-controller events into the game's Input
// and into pointer presses on widgets. While the mouse is captured it turns the view and
// its buttons are controls; while free it presses widgets first and only a press that
// misses every widget reaches the bindings. Touches always go to the widgets (the
// on-screen controls). Controllers are opened as they are plugged in.
class SdlInputSource {
 public:
  SdlInputSource(Input& input, UiPointer& pointer);
  ~SdlInputSource();
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  // False when the event asks the game to close.
  bool Handle(const SDL_Event& event, const SdlWindow& window);

 private:
  void OpenPad(int index);

  Input& input_;
  UiPointer& pointer_;
  std::vector<_SDL_GameController*> pads_;
  bool padSubsystem_ = false;
};

}  // namespace engine
