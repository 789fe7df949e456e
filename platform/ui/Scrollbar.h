#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/SceneEvent.h"
#include "platform/ui/ListenerList.h"

namespace engine {

// A scroll position from 0 to 1 with a handle whose size is the visible share.
class Scrollbar : public Component {
  ENGINE_COMPONENT(Scrollbar)
 public:
  // Runs when SetValue changes the value: the scene's calls, then the listeners.
  SceneEvent onValueChanged;

  float value() const { return value_; }
  void SetValue(float value);
  float size() const { return size_; }
  void SetSize(float size);

  ListenerId AddListener(std::function<void(float)> listener) { return listeners_.Add(std::move(listener)); }
  bool RemoveListener(ListenerId id) { return listeners_.Remove(id); }
  void RemoveAllListeners() { listeners_.Clear(); }

 private:
  float value_ = 0;
  float size_ = 0.2f;
  ListenerList<float> listeners_;
};

}  // namespace engine
