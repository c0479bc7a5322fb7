#pragma once
// One request on the scene controller's input gate (GameScene::SetEnabledEventSystem):
// input is blocked from construction until Release() or destruction, whichever
// comes first, so a sequence that dies half-way (its panel destroyed, the scene
// reloaded) never leaves the game deaf to taps.
class GameScene;

class InputGateRequest {
 public:
  InputGateRequest();
  ~InputGateRequest() { Release(); }
  InputGateRequest(const InputGateRequest&) = delete;
  InputGateRequest& operator=(const InputGateRequest&) = delete;

  // Withdraws the request; later calls do nothing. A request made under a scene
  // controller that has since been replaced (a reload) is dropped with it.
  void Release();
  bool IsHeld() const { return scene != nullptr; }

 private:
  GameScene* scene = nullptr;
};
