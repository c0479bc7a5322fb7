// The scene controller's developer shortcuts and the developer menu's toggle
// button (development builds only: this folder is not built into a release).
#include "campaign/GameScene.h"
#include "data/MasterData.h"
#include "data/ShiroDataItem.h"
#include "debug/DebugMenuPanel.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Button.h"
#include "engine/scene/LayoutTemplate.h"
#include "engine/scene/Node.h"
#include "progress/DayRecords.h"

namespace {

constexpr int kReachKome = 1000;
constexpr int kGameOverRiceReason = 1;
constexpr int kAreaClearDaysMin = 300, kAreaClearDaysEnd = 2400;
constexpr const char* kDebugMenuButtonTemplate = "DebugMenuButton";

}  // namespace

void GameScene::InstallDebugMenuButton() {
  // The switch of the development build may be turned off for a run (to see the
  // game as a release shows it); the button is then left out.
  if (!debugCanvas || !eng::Log::IsDevelopmentBuild()) return;
  eng::Node* node = eng::LayoutTemplate::Instantiate(kDebugMenuButtonTemplate, debugCanvas);
  auto* button = node ? node->Get<eng::Button>() : nullptr;
  if (!button) {
    eng::Log::Error("Prefabs/DebugMenuButton: missing or without a button; no developer menu");
    return;
  }
  node->SetName("debugMenuButton");
  debugMenuButton = node;
  button->AddListener([this] { OnClickDebugMenuButton(); });
}

void GameScene::OnClickDebugMenuButton() {
  if (DebugMenuPanel::Instance) {
    DebugMenuPanel::Instance->Destroy();
    return;
  }
  DebugMenuPanel::CreateInstance(debugCanvas);
  debugMenuButton->SetAsLastSibling();  // it stays over the menu, to close it again
}

void GameScene::DebugSetKome(int amount) {
  ProgressRecord::Batch batch(Record());
  if (amount <= 0) SetGameOverReason(kGameOverRiceReason);
  Record().SetKomeCount(amount);
}

void GameScene::DebugGameClearReach() {
  ProgressRecord::Batch batch(Record());
  if (GetOwnedShiroIdList().empty()) {
    const auto& castles = Data().shiroData().Items;
    if (castles.empty()) return;
    OnSelectStartShiro(castles.front().Id);
    Record().SetKomeCount(kReachKome);
  }
  auto owned = GetOwnedShiroIdList();
  const ShiroDataItem* home = Data().GetShiroDataItem(owned.front());
  if (!home) {
    eng::Log::Warning("DebugGameClearReach: the home castle " + std::to_string(owned.front()) +
                      " has no record");
    return;
  }
  bool leftOne = false;
  Data().LoopShiroDataItem([&](const ShiroDataItem& shiro) {
    if (shiro.AreaId != home->AreaId || std::find(owned.begin(), owned.end(), shiro.Id) != owned.end())
      return;
    if (!leftOne) {
      leftOne = true;  // the last castle to take
      return;
    }
    owned.push_back(shiro.Id);
  });
  Record().SetOwnedShiroIdList(owned);
}

void GameScene::DebugAddAreaClear() {
  ProgressRecord::Batch batch(Record());
  const std::string now = eng::DateTime::Now().Format("yyyy/MM/dd HH:mm");
  for (int area = 1; area <= 8; ++area) {
    const int days = eng::Random::Shared().Range(kAreaClearDaysMin, kAreaClearDaysEnd);
    AddElapsedDaysRankingAndSave(area, DayRecords::MakeElement(days, "○○家", "○○城", now));
  }
}

void GameScene::DebugChangeUserName() { Record().SetUserName(CreateUserName()); }

void GameScene::DebugResetGameExtend() { Record().ResetGameExtend(); }
