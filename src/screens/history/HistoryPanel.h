#pragma once
// The chronicle: replays the running campaign as a dated story, a month heading and
// then one line per event, written a quarter of a second apart, closed by an extra
// entry for the game's end when the clear ("4,0,0") or game-over ("3,0,0") screen
// opens it. A first tap writes the rest at once; once the story is written, a tap
// on the backdrop closes it. Opened from the map menu, it brings the menu back.
//
//   HistoryPanel::Open(parent, HistoryLines::kClearEntry);  // over the clear screen
//   HistoryPanel::OpenFromMapMenu(parent);                  // the menu comes back
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/scene/Button.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Text.h"
#include "lib/SimpleInstance.h"

namespace eng {
class OpacityGroup;
}  // namespace eng

class HistoryPanel : public SimpleInstance<HistoryPanel> {
 public:
  static constexpr std::string_view kClassName = "HistoryPanel";
  static constexpr std::string_view kShareCaption = "トモカゼプレイログ -戦記-";
  static constexpr float kFadeTime = 0.25f;
  static constexpr float kUnrollTime = 0.5f;  // the window opens downwards
  static constexpr float kUnrollHold = 0.2f;
  static constexpr float kLineDelay = 0.25f;
  static constexpr int kCloseSe = 1;

  eng::OpacityGroup* canvasGroup = nullptr;
  Bound<eng::Node> windowBg{this, "windowBg"};
  Bound<eng::Text> titleText{this, "titleText"};
  Bound<eng::Text> bodyText{this, "bodyText"};
  Bound<eng::ScrollView> scrollRect{this, "scrollRect"};
  Bound<eng::Button> shareButton{this, "shareButton"};
  bool isSkip = false;  // the lines are written without delay, and a backdrop tap closes
  std::optional<std::string> exHistory;

  // The chronicle under `parent`, closed by `exHistory` when given (the clear and
  // game-over screens' closing entries).
  static HistoryPanel* Open(eng::Node& parent, std::string_view exHistory = {});
  // The chronicle of the map menu, which comes back when it closes.
  static HistoryPanel* OpenFromMapMenu(eng::Node& parent);

  void Init() override;
  // The closing entry; read once the window has opened, so set it right after creation.
  void SetExHistory(std::string_view s) { exHistory = std::string(s); }
  void OnClickShareButton();

  bool OnPointerClick(eng::PointerEvent& e) override;
  void OnDestroyed() override;

 private:
  eng::Routine Replay();
  void Append(const std::string& line);
  void ScrollToBottom();
  void Hide();

  bool returnToMapMenu = false;
  bool hiding = false;
};
