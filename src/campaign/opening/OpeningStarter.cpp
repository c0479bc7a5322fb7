/*
 * Hands the scene over to its controller on the first frame: the opening runs only if the
 * controller exists and has started, otherwise an error is logged or shown.
 */
#include "campaign/opening/OpeningStarter.h"

#include "engine/core/Log.h"
#include "guidance/NoticePanel.h"
#include "hub/GameScene.h"

void OpeningStarter::Start() {
  GameScene* scene = GameScene::Instance();
  if (!scene) {
    eng::Log::Error("the game scene has no controller; nothing to open");
    return;
  }
  if (!scene->IsStarted()) {
    NoticePanel* notice = NoticePanel::CreateInstance(scene->GetGameCanvas());
    notice->Init(kStartupErrorTitle, kStartupErrorText, -1);
    notice->Show();
    return;
  }
  scene->StartOpeningSequence();
}
