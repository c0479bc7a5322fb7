#pragma once
// One attacker's turn over the siege: the warlord charges in, pays its rice, lays
// out its technique card from the army's technique dice, throws one die per star
// of its current rank, fires the technique when the throws complete the card, and
// counts its coins. Opened by the roster's go button after
// AttackPanel::OnDecideAttacker; when it has gone the siege decides what follows
// (AttackPanel::OnLeaveAttacker). The card (the AttackPlanCard rule), the dice and
// the technique banner live inside it and vanish with it.
//
// Node names (Prefabs/AttackerPanel): AttackerPanel (OpacityGroup + Image, clear:
// holds taps off the siege), windowBg (OpacityGroup + Image), bushoGroup (the
// portrait group), dododoImage, bushoIconImage, komeImage, moguLImage, moguRImage,
// kobanImage, arrow (Image), nameText, preText, afterText, levelMsgText (Text),
// rankStars (RankStars + rankStarMaster), diceGroup with its hidden die `dice`,
// attackPlanGroup with the card `attackPlan` (obiImage, planNameText, guideText,
// diceImage: the first card die, copied for the others, sumiIconImage: the done
// stamp), attackPlanPop (the banner: popObiImage, typeIconImage, titleText,
// descriptionText).
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "lib/SimpleInstance.h"
#include "rules/siege/AttackPlanCard.h"

class RankStars;
struct AttackPlanDataItem;
struct BushoDataItem;
namespace eng {
class Image;
class OpacityGroup;
class Text;
}  // namespace eng

class AttackerPanel : public SimpleInstance<AttackerPanel> {
 public:
  static constexpr std::string_view kClassName = "AttackerPanel";
  static constexpr float kPlanHeight = 120;   // the card's room: 104 + 16
  static constexpr float kPlanDiceStep = 80;  // between the card's dice
  static constexpr float kFadeTime = 0.25f;
  static constexpr float kEnterY = 128;
  static constexpr float kLeaveY = -800;
  static constexpr float kPortraitOffsetX = 720;
  static constexpr int kChargeSe = 12;
  static constexpr int kEatSe = 21;
  static constexpr int kDiceSe = 24;
  static constexpr int kCoinSe = 28;
  static constexpr int kBannerSe = 15;
  static constexpr int kSuccessSe = 19;
  static constexpr int kFailureSe = 33;
  static constexpr float kRollTime = 0.5f;
  static constexpr float kRollFaceTime = 0.05f;
  static constexpr float kHopHeight = 30;
  static constexpr float kHopTime = 0.25f;
  static constexpr int kCoinTutorial = 400;
  static constexpr int kPlanTutorial = 500;
  static constexpr const char* kAttemptTitle = "技成否";
  static constexpr eng::Color kLitColor{255, 220, 40, 255};
  static constexpr eng::Color kDoneColor{150, 150, 150, 255};

  eng::OpacityGroup* windowBg = nullptr;
  RankStars* rankStars = nullptr;
  eng::Node* bushoGroup = nullptr;
  eng::Image* dododoImage = nullptr;
  eng::Image* bushoIconImage = nullptr;
  eng::Text* nameText = nullptr;
  eng::Text* preText = nullptr;
  eng::Image* arrow = nullptr;
  eng::Text* afterText = nullptr;
  eng::Text* levelMsgText = nullptr;
  eng::Image* komeImage = nullptr;
  eng::Image* moguLImage = nullptr;
  eng::Image* moguRImage = nullptr;
  eng::Image* kobanImage = nullptr;
  eng::Node* attackPlanGroup = nullptr;
  eng::Node* diceGroup = nullptr;
  eng::Node* diceTemplate = nullptr;
  // The card
  eng::Node* attackPlan = nullptr;
  eng::Image* obiImage = nullptr;
  eng::Text* planNameText = nullptr;
  eng::Text* guideText = nullptr;
  eng::Image* sumiIconImage = nullptr;
  std::vector<eng::Image*> diceImageList;
  // The banner
  eng::Node* attackPlanPop = nullptr;
  eng::Image* typeIconImage = nullptr;
  eng::Image* popObiImage = nullptr;  // the title band
  eng::Text* titleText = nullptr;
  eng::Text* descriptionText = nullptr;

  void Init() override;
  // Plays the whole turn of `busho`, dispatched by the roster.
  void Show(const BushoDataItem& busho);

  const BushoDataItem* GetBusho() const { return bushoDataItem; }
  const std::optional<AttackPlanCard>& GetAttackPlan() const { return attackPlanCard; }
  // The dice thrown so far this turn, in order.
  const std::vector<int>& GetThrownDice() const { return thrownDice; }

 private:
  eng::Routine Turn();
  eng::Routine Opening();
  eng::Routine PayKome();
  eng::Routine LayOutAttackPlan();
  eng::Routine Attack();
  eng::Routine RollDice(eng::Node* die, int num);
  eng::Routine Hop(eng::Node* die);
  eng::Routine ProcAttackPlan(eng::Node* die, int num);
  eng::Routine AttemptOnLeader();
  eng::Routine OpenBanner();
  eng::Routine CloseBanner();
  eng::Routine ShowCoins(int deltaKoban);
  eng::Routine Leave();
  void ShowCounter(eng::Text& text, int value);
  void SetDone();
  int Level() const;
  float BeginnerWait() const;

  const BushoDataItem* bushoDataItem = nullptr;
  const AttackPlanDataItem* attackPlanDataItem = nullptr;
  std::optional<AttackPlanCard> attackPlanCard;
  bool isAttackPlanFired = false;  // on this turn's card
  bool firedOnThisDie = false;
  std::vector<int> thrownDice;
};
