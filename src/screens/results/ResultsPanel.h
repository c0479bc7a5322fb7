#pragma once
// What the clear and the game-over screens share: both end the campaign's fast
// play as they open, offer the army and the chronicle beside themselves, and
// leave to the title the same way (the interstitial video first, unless the
// extension is owned).
#include <functional>
#include <string_view>

#include "engine/core/Completion.h"
#include "lib/Panel.h"
#include "rules/records/HistoryLines.h"

namespace eng {
class Button;
}

class ResultsPanelBase : public Panel {
 public:
  static constexpr float kFadeInTime = 0.25f;
  static constexpr float kBgmFadeTime = 1;
  // The chronicle's closing entries: a unified region, a lost campaign.
  static constexpr std::string_view kClearClosingEntry = HistoryLines::kClearEntry;
  static constexpr std::string_view kGameOverClosingEntry = HistoryLines::kGameOverEntry;

  // Auto-play and speed-up off, the game clock at its own pace.
  static void StopFastPlay();
  // The music fades out; completes when it is silent (at once with no music manager).
  static eng::Completion<> FadeOutMusic(float seconds);
  // Back to the title: at once with the extension, else when the interstitial
  // video has ended (at once while none is loaded).
  static void LeaveToTitle();

 protected:
  // A tap on `button` plays the press reaction, then `action`.
  static void OnClick(eng::Button* button, std::function<void()> action);
  // The encyclopedia of the own army, beside this screen.
  void OpenMyArmy();
  // The chronicle beside this screen, closing with `closingEntry`.
  void OpenHistory(std::string_view closingEntry);
  eng::Node& Beside() { return *GetNode().Parent(); }
};

template <class T>
class ResultsPanel : public SingleInstancePanel<T, ResultsPanelBase> {};
