#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ListenerList.h"

namespace engine {

// A clickable widget. A click runs the calls wired in the scene, then the listeners
// added at run time, each in the order they were added.
class Button : public Component {
  ENGINE_COMPONENT(Button)
 public:
  bool interactable = true;
  SceneEvent onClick;
  // Drawn with TintColor() multiplied into its colour.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // The name of the input action that presses it too ("pause", "confirm"), or empty.
  // The key clicks it only while nothing covers it, and the window shows the key on it.
  std::string hotkey;
  // Clicked when the game's window loses the focus (the pause button of a mission).
  bool clickOnFocusLoss = false;

  ListenerId AddListener(std::function<void()> listener) { return listeners_.Add(std::move(listener)); }
  bool RemoveListener(ListenerId id) { return listeners_.Remove(id); }
  // Drops the run-time listeners; the scene's wiring stays.
  void RemoveAllListeners() { listeners_.Clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // Enabled, on an active object, interactable, and not under a group that forbids it.
  bool IsInteractable() const;
  // A press: does nothing unless IsInteractable().
  void Click();
  Color TintColor() const { return IsInteractable() ? normalColor : disabledColor; }

 private:
  ListenerList<> listeners_;
};

}  // namespace engine
