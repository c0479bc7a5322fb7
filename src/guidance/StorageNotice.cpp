#include "guidance/StorageNotice.h"

#include <string>

#include "engine/input/InputDispatcher.h"
#include "guidance/KiyakuPanel.h"
#include "guidance/NoticePanel.h"
#include "hub/GameScene.h"

std::string_view StorageNotice::Reason(eng::StorageStatus::kFailure why) {
  switch (why) {
    case eng::StorageStatus::kFailure::Blocked:
      return "ブラウザの設定で、進み具合を保存できません。";
    case eng::StorageStatus::kFailure::Quota:
      return "ブラウザの保存容量がいっぱいです。";
    case eng::StorageStatus::kFailure::Aborted:
    case eng::StorageStatus::kFailure::None:
      break;
  }
  return "保存が途中で打ち切られました。";
}

void StorageNotice::Update() {
  const eng::StorageStatus::kFailure why = eng::StorageStatus::Failure();
  const uint64_t spell = eng::StorageStatus::FailureSpell();
  if (why == eng::StorageStatus::kFailure::None || spell == told) return;
  // Ours on screen, or one the game waits on; and never under a finger or a move.
  if (NoticePanel::Instance || !eng::InputDispatcher::Instance().IsEnabled()) return;
  // Not before the terms are agreed to: their window would come over the notice.
  GameScene* scene = GameScene::Instance();
  if (!scene || !scene->GetGameCanvas() || KiyakuPanel::Instance || !scene->Record().IsAgreeKiyaku()) return;
  NoticePanel* notice = NoticePanel::CreateInstance(scene->GetGameCanvas());
  notice->Init(kTitle, std::string(Reason(why)) + "\n" + std::string(kKeepPlaying));
  notice->SetOnHideCallback([this, spell] { told = spell; });
  notice->Show();
}
