#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace game::CharacterSelector::Scripts {

// A scene singleton: the first live object of T registers (at creation, or when first
// asked for); later ones stay in their scenes unregistered. A destroyed one reads empty.
template <class T>
class SingletonBase : public engine::Behaviour {
 public:
  static T* Instance() {
    if (!instance) {
      T* found = engine::Engine::Current().FindObjectOfType<T>();
      if (!found) return nullptr;
      instance = found;
      found->Init();
    }
    return instance.Get();
  }

  void OnCreate() override {
    if (instance) return;
    instance = static_cast<T*>(this);
    Init();
    if (persist) engine::Engine::Current().KeepAcrossLoads(this->gameObject());
  }

  virtual void Init() {}

 protected:
  bool Persist() const { return persist; }
  void SetPersist(bool value) { persist = value; }

 private:
  static inline engine::Ref<T> instance;
  bool persist = false;
};

}  // namespace game::CharacterSelector::Scripts
