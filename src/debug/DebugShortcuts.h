#pragma once
// The developer menu's button and the shortcuts its menu runs on the campaign
// (development builds only: this folder is not built into a release). Each is
// handed the scene controller it works through.
class GameScene;

namespace DebugShortcuts {

// Puts the menu's toggle button (Prefabs/DebugMenuButton) on the debug canvas; the
// app hands it to the hub's start-up, which runs it before the save store opens.
void InstallDebugMenuButton(GameScene& scene);
// The toggle: closes the menu when open, else opens it on the debug canvas.
void OnClickDebugMenuButton(GameScene& scene);
// Rice set to `amount` and saved; 0 or less also marks the game over (reason 1).
void DebugSetKome(GameScene& scene, int amount);
// The campaign one castle short of unifying its region (one started when none runs).
void DebugGameClearReach(GameScene& scene);
// One day record for each region 1 to 8, stored at once.
void DebugAddAreaClear(GameScene& scene);
void DebugChangeUserName(GameScene& scene);
void DebugResetGameExtend(GameScene& scene);

}  // namespace DebugShortcuts
