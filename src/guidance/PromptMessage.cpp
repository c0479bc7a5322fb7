/*
 * Keeps the icon shaking from a routine on the banner's own node and lets the back button return
 * to the title once its reaction has played.
 */
#include "guidance/PromptMessage.h"

#include <memory>

#include "engine/input/InputDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/Text.h"
#include "hub/GameScene.h"
#include "lib/Utils.h"

void PromptMessage::Init() {
  backButton->AddListener([this] { OnClickBackButton(); });
}

void PromptMessage::Start() { GetNode().StartRoutine(PulseIcon(), "PromptMessage.Pulse"); }

eng::Routine PromptMessage::PulseIcon() {
  while (true) {
    // A shake lasts 0.5 s and the wait is 5 s, so one has settled before the next begins.
    eng::DoShakeScale(promptIcon->GetNode(), kShakeTime, kShakeStrength, 10, 90, true);
    co_await eng::WaitSeconds(kPulseInterval);
  }
}

void PromptMessage::SetMessage(std::string_view s) {
  messageText->SetText(std::string(s));
  GetNode().SetAsLastSibling();
}

void PromptMessage::OnClickBackButton() {
  // The shared pointer keeps taps blocked after this method returns, until the reaction's callback
  // releases them.
  auto request = std::make_shared<eng::InputBlock>(eng::InputDispatcher::Instance().Block());
  Utils::PlayButtonReaction(backButton->GetNode(), [request] {
    request->Release();
    GameScene::Get().BackToTitle();
  });
}
