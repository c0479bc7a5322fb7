#pragma once
// Base of the screens that appear and disappear without a window animation of
// their own (title, map, help, prompts, the busy indicator). One instance of each
// class T at a time, reachable through T::Instance while it is on screen.
//
// T declares `static constexpr std::string_view kClassName` (its template's name).
#include "lib/Panel.h"

template <class T>
class SimpleInstance : public Panel {
 public:
  // The panel of class T now on screen, or null.
  static inline T* Instance = nullptr;

  // Destroys the panel of class T on screen at once (its destruction hook runs
  // now), copies "Prefabs/<T>" under `parent`, stores it in Instance and calls Init.
  static T* CreateInstance(eng::Node* parent = nullptr) {
    if (Instance) Instance->GetNode().DestroyImmediate();
    T* panel = Panel::Instantiate(T::kClassName, parent).template AddComponent<T>();
    Instance = panel;
    panel->Init();
    return panel;
  }

  void OnDestroyed() override {
    if (Instance == this) Instance = nullptr;
  }
};
