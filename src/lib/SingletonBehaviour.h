#pragma once
// Base of the long-lived managers (GameDataManager, SoundManager, the ad managers,
// MyIAPManager): one per class T, found through Instance(), living on a node under
// the scene's persistent root so it survives Scene::Reload.
//
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

template <class T>
class SingletonBehaviour : public eng::Component {
 public:
  // The slot; when empty, the loaded scene (both roots) is searched for a T and the
  // slot remembers it. Never creates a manager.
  static T* Instance() {
    if (!instance_) instance_ = FindInScene();
    return instance_;
  }

  // Creates the manager on `node`. When Instance() already names another T, the
  // new copy removes itself at once and null is returned; the first keeps working.
  static T* AddTo(eng::Node& node) {
    T* existing = Instance();
    T* created = node.AddComponent<T>();
    if (existing && existing != created) {
      node.RemoveComponent(created);
      return nullptr;
    }
    instance_ = created;
    created->OnCreated();
    return created;
  }

  // Under the persistent root, a node named after the type carrying a T, unless
  // a T exists anywhere in the scene already. The name defaults to T::kTypeName.
  static T* CreateManager(std::string_view nodeName = T::kTypeName) {
    if (Instance()) return nullptr;
    return AddTo(*eng::Scene::Current().PersistentRoot().CreateChild(std::string(nodeName)));
  }

  virtual void OnCreated() {}
  // Called by the scene controller on every start-up of the scene, reloads included.
  virtual void Init() {}

  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static T* FindInScene() {
    auto& scene = eng::Scene::Current();
    if (T* t = FindUnder(scene.PersistentRoot())) return t;
    return FindUnder(scene.Root());
  }
  static T* FindUnder(const eng::Node& node) {
    if (T* t = node.Get<T>()) return t;
    for (const auto& child : node.Children())
      if (T* t = FindUnder(*child)) return t;
    return nullptr;
  }

  static inline T* instance_ = nullptr;
};
