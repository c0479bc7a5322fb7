#pragma once
// The warlord encyclopedia, a window in two modes. Encyclopedia mode: a page of the
// twenty warlords with the most coins, then one page per castle with its
// warlords (locked ones dimmed), turned by the prev and next buttons, which pass
// over castles with no unlocked warlord. A castle page pays the castle's complete
// or truly-complete reward the first time it is due (at most one per visit), with
// its notice. Army mode: the warlords of the campaign under way, the lord first.
// Each row can take a koban ticket (with the level-up window when the coins lift
// the warlord), open its technique's description, or offer a web search for the
// warlord's name.
//
//   ZukanPanel::Open(*canvas);                              // from the title
//   ZukanPanel::Open(parent, ZukanPanel::kMode::MyArmy);    // the army
//   ZukanPanel::OpenOnShiro(*canvas, shiroId);              // the siege's castle view
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "lib/WindowPanel.h"

class ZukanTableViewController;
struct BushoDataItem;

class ScreenOpener;

class ZukanPanel : public WindowPanel<ZukanPanel> {
 public:
  static constexpr std::string_view kClassName = "ZukanPanel";
  static constexpr std::string_view kShareCaption = "トモカゼプレイログ -図鑑-";
  static constexpr int kKobanTopPage = -1;  // shiroDataIndex of the coin-top-20 page
  static constexpr int kPageSe = 6;
  static constexpr int kTapSe = 0;
  static constexpr int kNoticeSe = 19;
  static constexpr int kTutorialId = 900;

  enum class kMode { Zukan = 0, MyArmy = 1 };

  Bound<eng::Text> titleText{this, "titleText"};
  Bound<eng::Image> shiroIcon{this, "shiroIcon"};
  std::array<eng::Image*, 2> compFlags{};
  Bound<eng::Text> footerText{this, "footerText"};
  Bound<eng::Text> rewardText{this, "rewardText"};
  ZukanTableViewController* zukanTableViewController = nullptr;
  Bound<eng::Button> prevButton{this, "prevButton"};
  Bound<eng::Button> nextButton{this, "nextButton"};
  Bound<eng::Button> shareButton{this, "shareButton"};
  kMode mode = kMode::Zukan;
  int shiroDataIndex = kKobanTopPage;

  // Makes, sets up and shows the window under `parent`.
  static ZukanPanel* Open(eng::Node& parent, kMode mode = kMode::Zukan);
  // Encyclopedia mode on the castle's page, unlocked warlords or not.
  static ZukanPanel* OpenOnShiro(eng::Node& parent, int shiroId);
  // Takes its requests from the other screens (ScreenRequests.h).
  static void RegisterRequests(ScreenOpener& opener);

  // The page one step on (+1) or back (-1) from `index` among `nbShiro` castle
  // pages and the coin page (-1), wrapping; `isEmpty(i)` pages are passed over.
  static int TurnPage(int index, int step, int nbShiro, const std::function<bool(int)>& isEmpty);

  void Init() override;
  void SetMode(kMode m) { mode = m; }
  // The page of the castle (its place in the master data; the first castle if unknown).
  void SetCurrentShiroId(int shiroId);
  // The castle of the page shown; 0 on the coin page.
  int GetCurrentShiroId() const;
  // Builds the page shown.
  void Refresh();
  void OnClickPrev();
  void OnClickNext();
  void OnClickShareButton();

 protected:
  void OnFinishedShowWindow() override;
  void OnHideWindow() override;

 private:
  void ShowKobanTopPage();
  void ShowShiroPage(int shiroId);
  void PayReward(int shiroId);
  void Turn(int step);
  void OnClickAttackPlanName(const BushoDataItem& busho);
  void OnClickBushoName(const BushoDataItem& busho);
  eng::Routine UseTicket(const BushoDataItem* busho);
};
