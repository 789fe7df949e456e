#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "platform/ui/ListenerList.h"
#include "platform/ui/UiRect.h"

namespace engine {

// A value between min and max with a fill bar. The value always reads within the
// range (rounded when wholeNumbers), whatever order a scene file sets the fields in.
class Slider : public Component {
  ENGINE_COMPONENT(Slider)
 public:
  float min = 0;
  float max = 1;
  bool wholeNumbers = false;
  // Its horizontal maximum anchor follows the normalised value.
  Ref<UiRect> fillRect;
  // Runs when SetValue changes the value: the scene's calls, then the listeners.
  SceneEvent onValueChanged;

  float value() const { return Constrain(value_); }
  void SetValue(float value);
  // Sets the value without running onValueChanged (as loading a scene does).
  void SetValueWithoutNotify(float value);
  // 0 at min, 1 at max.
  float normalizedValue() const;

  ListenerId AddListener(std::function<void(float)> listener) { return listeners_.Add(std::move(listener)); }
  bool RemoveListener(ListenerId id) { return listeners_.Remove(id); }
  void RemoveAllListeners() { listeners_.Clear(); }

 protected:
  void OnEnable() override { UpdateFill(); }

 private:
  float Constrain(float v) const;
  void UpdateFill();

  float value_ = 0;
  ListenerList<float> listeners_;
};

}  // namespace engine
