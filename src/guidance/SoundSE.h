#pragma once
// One playing sound effect: a node that lives while its effect plays. From its
// first frame it checks once per frame whether the effect still plays; when it has
// stopped, the finished callback runs and the node is destroyed.
#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"

class SoundSE : public eng::Component {
 public:
  explicit SoundSE(uint32_t effectHandle) : handle(effectHandle) {}

  void SetOnFinishedCallback(std::function<void()> cb) { callback = std::move(cb); }
  bool IsPlaying() const;
  uint32_t Handle() const { return handle; }

  void Update() override;
  // A reload or a destroyed owner stops the effect with its node.
  void OnDestroy() override;

 private:
  uint32_t handle;
  std::function<void()> callback;
  bool finished = false;
};
