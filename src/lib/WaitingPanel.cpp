/*
 * Starts the icon's endless spin at constant speed, restarting after each full three-second turn.
 */
#include "lib/WaitingPanel.h"

#include "engine/scene/Image.h"
#include "engine/scene/NodeTweens.h"

void WaitingPanel::Init() {
  SimpleInstance::Init();
  eng::DoRotate(waitingIcon_->GetNode(), -360, kTurnTime, eng::RotateMode::FastBeyond360)
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1, eng::LoopType::Restart);
}
