#pragma once
// The title screen: reconciles the ranking season, asks for the terms of use until
// they are accepted, shows the play count and version, reveals the menu buttons
// feature by feature and announces a new season or a newly released feature.
// The start button leads on to the campaign (the region selection for a new one);
// the opening sequence waits for the title to be gone.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "lib/SimpleInstance.h"

class ScreenOpener;
class TitleAnnouncement;

class TitlePanel : public SimpleInstance<TitlePanel> {
 public:
  static constexpr std::string_view kClassName = "TitlePanel";
  // Takes its requests from the other screens (ScreenRequests.h).
  static void RegisterRequests(ScreenOpener& opener);
  static constexpr int kReadySe = 14;
  static constexpr int kNoticeSe = 19;

  Bound<eng::Button> startButton{this, "startButton"};
  Bound<eng::Button> zukanButton{this, "zukanButton"};
  Bound<eng::Button> recordButton{this, "recordButton"};
  Bound<eng::Button> itemButton{this, "itemButton"};
  Bound<eng::Button> settingButton{this, "settingButton"};
  Bound<eng::Button> shopButton{this, "shopButton"};
  Bound<eng::Image> rewardNoticeIcon{this, "rewardNoticeIcon"};
  Bound<eng::Text> versionText{this, "versionText"};
  Bound<eng::Text> playCountText{this, "playCountText"};
  Bound<eng::Text> termsHintText{this, "termsHintText"};

  // The online backend's file storage: answers once whether the named file could
  // be fetched without error. Unset: the game's ranking client asks the backend
  // (tests set their own).
  using ReviewFileFetch =
      std::function<void(const std::string& fileName, std::function<void(bool fetched)> done)>;
  static inline ReviewFileFetch fetchReviewFile;

  void Init() override;
  // The reward notice icon: shown while some castle's completion or true-completion
  // reward waits to be collected in the encyclopedia.
  void Refresh();
  // With network access, shows the shop button when the review file of this version
  // exists on the backend ("forReview" + version without dots + ".txt").
  void ShowShopButtonForAppReview();
  static std::string ReviewFileName(std::string_view version);

  void OnClickStartButton();
  void OnClickZukanButton();
  void OnClickRecordButton();
  void OnClickItemButton();
  void OnClickShopButton();
  void OnClickSettingButton();

  // While the terms wait for agreement after a refusal, a tap on the screen shows
  // them again.
  bool OnPointerClick(eng::PointerEvent& e) override;
  // The start routine has shown the menu (the terms are accepted).
  bool IsMenuShown() const { return menuShown; }

  void OnDestroyed() override;

 private:
  eng::Routine TitleSequence();
  void OpenTerms();
  eng::Routine Announce(TitleAnnouncement announcement);
  void ApplyRelease(int featureId);
  // The row of アイテム, 図鑑 and 番付: the ones shown, centred, the template's
  // distance apart, so a row of two is as balanced as the row of three.
  void ArrangeButtonRow();
  void React(eng::Button* button, std::function<void()> action);
  eng::Node& Parent();

  bool waitingForTerms = false;
  bool menuShown = false;
  float buttonRowSpacing = 0;  // from the template
  // Cleared when the title goes, so late answers (the review file) touch nothing.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
