#pragma once
// A paged window of help pages from the help master data. It shows either a
// tutorial (the pages of one tutorial id, shown once and then recorded as
// finished) or a help category (from a help button, any number of times). A tap
// anywhere turns the page once the window has settled (the new page slides in
// with the page-turn sound, and taps wait until it has); leaving the last page
// closes it. A tutorial counts as finished only when its last page is left (by a
// tap or Skip); destroyed any other way it is shown again next time.
//
//   if (!scene->Record().IsFinishedTutorial(300)) HelpPanel::CreateInstance(parent)->ShowTutorial(300);
//   co_await HelpPanel::OpenTutorial(parent, 300);   // in a routine: on once it is gone
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "lib/SimpleInstance.h"

struct HelpDataItem;

class HelpPanel : public SimpleInstance<HelpPanel> {
 public:
  static constexpr std::string_view kClassName = "HelpPanel";
  enum class kMode { Help = 0, Tutorial = 1 };

  static constexpr int kNoBadgeTutorialId = 100;  // the very first tutorial has no badge
  static constexpr float kBadgeRestY = 382;
  static constexpr float kEnterOffsetY = 128;
  static constexpr float kLeaveY = -256;
  static constexpr float kTurnSlideX = 96;  // a new page comes in from this far right
  static constexpr float kTurnTime = 0.2f;  // taps are ignored while it slides in
  static constexpr eng::Color kDotGrey{180, 180, 180, 255};

  eng::OpacityGroup* canvasGroup = nullptr;
  Bound<eng::OpacityGroup> windowBg{this, "windowBg"};
  Bound<eng::Text> titleText{this, "titleText"};
  Bound<eng::Image> titleLine{this, "titleLine"};
  Bound<eng::Text> bodyText{this, "bodyText"};
  Bound<eng::Image> bodyImage{this, "bodyImage"};
  Bound<eng::Button> arrowLButton{this, "arrowLButton"};
  Bound<eng::Button> arrowRButton{this, "arrowRButton"};
  Bound<eng::Node> dotGroup{this, "dotGroup"};
  Bound<eng::Node> onePointIcon{this, "onePointIcon"};
  Bound<eng::Node> onePointBalloon{this, "onePointBalloon"};
  Bound<eng::Text> footerText{this, "footerText"};
  Bound<eng::Node> techBalloon{this, "techBalloon"};
  std::vector<std::string> pictImages;
  eng::Vec2 startPos;
  kMode mode = kMode::Help;
  int pageIndex = 0;
  int tutorialId = 0;
  std::vector<const HelpDataItem*> helpDataItems;
  bool isInsertOnePoint = false;

  // Makes a help panel showing the tutorial; the result completes when it is gone.
  static eng::Completion<> OpenTutorial(eng::Node* parent, int tutorialId);

  void Init() override;
  void ShowTutorial(int tutorialId);
  void ShowHelp(int helpCategory);
  void Refresh();
  // Next page; after the last one, records a tutorial as finished and closes.
  void Proceed();
  // Leaves the last page at once (recorded as finished, as if read to the end).
  void Skip();
  void Hide();

  bool OnPointerClick(eng::PointerEvent& e) override;
  void OnDestroyed() override;

  // The sprites under assets/Sprites/help, in name order.
  static std::vector<std::string> FindPictImages();

 private:
  void Open();
  void LayoutDots();
  eng::Routine ShowSequence();
  eng::Routine HideSequence();
  eng::Routine TurnPage();

  eng::RoutineId showRoutine = 0;
  bool hiding = false;
  bool turning = false;
};
