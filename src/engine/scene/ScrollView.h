#pragma once
// A viewport over a larger content node, dragged by the pointer, with inertia
// and an elastic edge. Normalised position: (0..1, 0..1), y = 1 at the top.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

class ScrollView : public Component {
 public:
  enum class Movement { Elastic, Clamped, Unrestricted };

  std::string contentName = "Content";    // child names resolved when the template loads
  std::string viewportName = "Viewport";  // empty: the node itself is the viewport
  bool horizontal = false;
  bool vertical = true;
  Movement movement = Movement::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept per second
  float scrollSensitivity = 1;

  Node* Content() const;
  Node* Viewport() const;
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);  // fires the listeners when it moves
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }

  int AddListener(std::function<void(Vec2)> onValueChanged);
  void RemoveListener(int id);

  void Update() override;
  bool OnPointerDown(PointerEvent& e) override;
  bool OnBeginDrag(PointerEvent& e) override;
  bool OnDrag(PointerEvent& e) override;
  bool OnEndDrag(PointerEvent& e) override;
  std::unique_ptr<Component> Clone() const override;

 private:
  void FireValueChanged();
  std::vector<std::pair<int, std::function<void(Vec2)>>> listeners_;
  int nextId_ = 1;
  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 prevContentPos_;
};

}  // namespace eng
