#pragma once
// One attacker's turn over the siege: the warlord charges in, pays its rice, lays
// out its technique card from the army's technique dice, throws one die per star
// of its current rank, fires the technique when the throws complete the card, and
// counts its coins. Opened by the roster's go button after
// AttackPanel::OnDecideAttacker; when it has gone the siege decides what follows
// (AttackPanel::OnLeaveAttacker). The card (the AttackPlanCard rule), the dice and
// the technique banner live inside it and vanish with it.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/Image.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "lib/SimpleInstance.h"
#include "rules/siege/AttackPlanCard.h"

class RankStars;
struct AttackPlanDataItem;
struct BushoDataItem;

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

  Bound<eng::OpacityGroup> windowBg{this, "windowBg"};
  RankStars* rankStars = nullptr;
  Bound<eng::Node> bushoGroup{this, "bushoGroup"};
  Bound<eng::Image> dododoImage{this, "dododoImage"};
  Bound<eng::Image> bushoIconImage{this, "bushoIconImage"};
  Bound<eng::Text> nameText{this, "nameText"};
  Bound<eng::Text> preText{this, "preText"};
  Bound<eng::Image> arrow{this, "arrow"};
  Bound<eng::Text> afterText{this, "afterText"};
  Bound<eng::Text> levelMsgText{this, "levelMsgText"};
  Bound<eng::Image> komeImage{this, "komeImage"};
  Bound<eng::Image> moguLImage{this, "moguLImage"};
  Bound<eng::Image> moguRImage{this, "moguRImage"};
  Bound<eng::Image> kobanImage{this, "kobanImage"};
  Bound<eng::Node> attackPlanGroup{this, "attackPlanGroup"};
  Bound<eng::Node> diceGroup{this, "diceGroup"};
  eng::Node* diceTemplate = nullptr;
  // The card
  Bound<eng::Node> attackPlan{this, "attackPlan"};
  Bound<eng::Image> obiImage{this, "obiImage"};
  Bound<eng::Text> planNameText{this, "planNameText"};
  Bound<eng::Text> guideText{this, "guideText"};
  Bound<eng::Image> sumiIconImage{this, "sumiIconImage"};
  std::vector<eng::Image*> diceImageList;
  // The banner
  Bound<eng::Node> attackPlanPop{this, "attackPlanPop"};
  Bound<eng::Image> typeIconImage{this, "typeIconImage"};
  Bound<eng::Image> popObiImage{this, "popObiImage"};  // the title band
  Bound<eng::Text> titleText{this, "titleText"};
  Bound<eng::Text> descriptionText{this, "descriptionText"};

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
