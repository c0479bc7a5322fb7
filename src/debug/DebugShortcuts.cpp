/*
 * Toggles the developer menu and edits the campaign through the scene controller it is handed. The
 * button is found again by the name it gets at installation, and the panel's Instance pointer
 * tells whether the menu is open. Shortcuts that change several values hold one
 * ProgressRecord::Batch until they return, early returns included.
 */
#include "debug/DebugShortcuts.h"

#include "data/MasterData.h"
#include "data/ShiroDataItem.h"
#include "debug/DebugMenuPanel.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Button.h"
#include "engine/scene/LayoutTemplate.h"
#include "engine/scene/Node.h"
#include "hub/GameScene.h"
#include "progress/DayRecords.h"

namespace {

constexpr int kReachKome = 1000;
constexpr int kGameOverRiceReason = 1;
constexpr int kAreaClearDaysMin = 300, kAreaClearDaysEnd = 2400;
constexpr const char* kDebugMenuButtonTemplate = "DebugMenuButton";
constexpr const char* kDebugMenuButtonName = "debugMenuButton";

}  // namespace

namespace DebugShortcuts {

void InstallDebugMenuButton(GameScene& scene) {
  // The switch of the development build may be turned off for a run (to see the
  // game as a release shows it); the button is then left out.
  eng::Node* debugCanvas = scene.GetDebugCanvas();
  if (!debugCanvas || !eng::Log::IsDevelopmentBuild()) return;
  eng::Node* node = eng::LayoutTemplate::Instantiate(kDebugMenuButtonTemplate, debugCanvas);
  // A template that is missing and one without a button both end up null here, so one check covers
  // them.
  auto* button = node ? node->Get<eng::Button>() : nullptr;
  if (!button) {
    eng::Log::Error("Prefabs/DebugMenuButton: missing or without a button; no developer menu");
    return;
  }
  node->SetName(kDebugMenuButtonName);
  // The scene is captured by reference, so it must outlive the button.
  button->AddListener([&scene] { OnClickDebugMenuButton(scene); });
}

void OnClickDebugMenuButton(GameScene& scene) {
  if (DebugMenuPanel::Instance) {
    DebugMenuPanel::Instance->Destroy();
    return;
  }
  eng::Node* debugCanvas = scene.GetDebugCanvas();
  DebugMenuPanel::CreateInstance(debugCanvas);
  // The button stays over the menu, to close it again.
  if (eng::Node* button = debugCanvas->FindChild(kDebugMenuButtonName)) button->SetAsLastSibling();
}

void DebugSetKome(GameScene& scene, int amount) {
  ProgressRecord::Batch batch(scene.Record());
  if (amount <= 0) scene.Record().SetGameOverReason(kGameOverRiceReason);
  scene.Record().SetKomeCount(amount);
}

void DebugGameClearReach(GameScene& scene) {
  ProgressRecord::Batch batch(scene.Record());
  // Owning no castle is taken as no campaign running, so one is started from the first castle in
  // the master data.
  if (scene.Record().GetOwnedShiroIdList().empty()) {
    const auto& castles = scene.Data().shiroData().Items;
    if (castles.empty()) return;
    scene.OnSelectStartShiro(castles.front().Id);
    scene.Record().SetKomeCount(kReachKome);
  }
  // Read again because the start above may have changed the list. front() below needs at least one
  // entry.
  auto owned = scene.Record().GetOwnedShiroIdList();
  const ShiroDataItem* home = scene.Data().GetShiroDataItem(owned.front());
  if (!home) {
    eng::Log::Warning("DebugGameClearReach: the home castle " + std::to_string(owned.front()) +
                      " has no record");
    return;
  }
  bool leftOne = false;
  scene.Data().LoopShiroDataItem([&](const ShiroDataItem& shiro) {
    // Castles of other regions and those already owned are passed over. In a region of five with
    // one owned, the first unowned castle is left out and the other three are added, which makes
    // four of five. With four already owned, nothing is added.
    if (shiro.AreaId != home->AreaId || std::find(owned.begin(), owned.end(), shiro.Id) != owned.end())
      return;
    if (!leftOne) {
      leftOne = true;  // the last castle to take
      return;
    }
    owned.push_back(shiro.Id);
  });
  // Owned castles keep their places and new ones go to the end, so the home castle stays first.
  scene.Record().SetOwnedShiroIdList(owned);
}

void DebugAddAreaClear(GameScene& scene) {
  ProgressRecord::Batch batch(scene.Record());
  // Taken once before the loop, so all eight records carry the same time.
  const std::string now = eng::DateTime::Now().Format("yyyy/MM/dd HH:mm");
  for (int area = 1; area <= 8; ++area) {
    const int days = eng::Random::Shared().Range(kAreaClearDaysMin, kAreaClearDaysEnd);
    scene.AddElapsedDaysRankingAndSave(area, DayRecords::MakeElement(days, "○○家", "○○城", now));
  }
}

void DebugChangeUserName(GameScene& scene) { scene.Record().SetUserName(GameScene::CreateUserName()); }

void DebugResetGameExtend(GameScene& scene) { scene.Record().ResetGameExtend(); }

}  // namespace DebugShortcuts
