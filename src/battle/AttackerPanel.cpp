/*
 * Plays one warlord's turn as a chain of awaited coroutines, each leaving state for the next.
 * Opening chooses attackPlanDataItem, which decides whether LayOutAttackPlan runs and fills
 * attackPlanCard. Attack throws the dice, hands each number to ProcAttackPlan while a card exists,
 * and reads firedOnThisDie to learn whether that die's damage has already been dealt. Damage, hit
 * points, morale and the focused leader belong to AttackPanel, so a siege must be open before Show
 * starts the chain. Coins are counted last, and Leave reports back to the siege before the panel
 * destroys itself.
 */
#include "battle/AttackerPanel.h"

#include <string>

#include "battle/AttackPanel.h"
#include "battle/BushoLevelUpPanel.h"
#include "battle/MyArmyPanel.h"
#include "battle/RankStars.h"
#include "data/AttackPlanDataItem.h"
#include "data/BushoDataItem.h"
#include "data/GameConstants.h"
#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "guidance/HelpPanel.h"
#include "guidance/NoticePanel.h"
#include "guidance/SoundManager.h"
#include "hub/GameScene.h"
#include "rules/siege/ArmySupply.h"
#include "rules/siege/AttackPlanText.h"
#include "rules/siege/AttackerTurn.h"
#include "rules/siege/RecruitCapture.h"
#include "rules/siege/SiegeGuidance.h"

namespace {

GameScene& Scene() { return GameScene::Get(); }

// The number goes straight into the sprite path, so a throw of 3 shows "battle/dice_3" here and
// "battle/waza_dice_3" on the card.
std::string DiceSprite(int value) { return "battle/dice_" + std::to_string(value); }
std::string WazaDiceSprite(int value) { return "battle/waza_dice_" + std::to_string(value); }
const char* ObiSprite(bool isBluePlan) { return isBluePlan ? "battle/obi_blue" : "battle/obi_red"; }

// The siege this turn belongs to; the roster only opens a turn during one.
AttackPanel& SiegePanel() { return *AttackPanel::Instance; }

// These overloads switch the whole node, not just the component, so anything parented under it
// goes with it.
void SetActive(eng::Image* image, bool active) { image->GetNode().SetActive(active); }
void SetActive(eng::Text* text, bool active) { text->GetNode().SetActive(active); }

}  // namespace

void AttackerPanel::Init() {
  SimpleInstance::Init();
  rankStars = RankStars::AttachTo(BindNode("rankStars"));
  // The template is cloned for every throw. The card's own first die is different: it is a real
  // die, kept at index 0 of diceImageList, and further card dice are cloned from it.
  diceTemplate = &BindNode("dice");
  diceImageList.push_back(Bind<eng::Image>("diceImage"));
}

void AttackerPanel::Show(const BushoDataItem& busho) {
  // SiegePanel() dereferences the instance, so the turn must not start without one. Both failures
  // here destroy the panel rather than leave it standing with no routine to close it.
  if (!AttackPanel::Instance) {
    eng::Log::Warning("AttackerPanel.Show: no siege under way; the turn of " + busho.Name + " is not played");
    Destroy();
    return;
  }
  // The turn runs on long after Show returns, so the master data entry is looked up by id and held
  // instead of the caller's reference.
  bushoDataItem = Scene().Data().GetBushoDataItem(busho.Id);
  if (!bushoDataItem) {
    eng::Log::Warning("AttackerPanel.Show: no warlord " + std::to_string(busho.Id));
    Destroy();
    return;
  }
  GetNode().StartRoutine(Turn(), "AttackerPanel.Turn");
}

int AttackerPanel::Level() const { return SiegePanel().GetSiege().CalcLevel(bushoDataItem->Id); }
float AttackerPanel::BeginnerWait() const { return SiegeGuidance::GetBeginnerWait(Scene().Record()); }

// Shared by the rice counts before and after payment, each coloured by its own value, so a payment
// can turn a black count into a red one. Coin counts do not go through here, as the rice threshold
// means nothing for them.
void AttackerPanel::ShowCounter(eng::Text& text, int value) {
  text.SetText(std::to_string(value));
  text.color = ArmySupply::IsKomeRed(value) ? GameConstants::RedTextColor : GameConstants::BlackTextColor;
  text.GetNode().SetActive(true);
}

eng::Routine AttackerPanel::Turn() {
  co_await Opening();
  co_await PayKome();
  // Without a technique attackPlanCard stays empty, and Attack then treats every die as a plain
  // throw.
  if (attackPlanDataItem) co_await LayOutAttackPlan();
  co_await Attack();
  co_await Leave();
}

// --- the warlord charges in ------------------------------------------------------------------------------

eng::Routine AttackerPanel::Opening() {
  GameScene& scene = Scene();
  const BushoDataItem& busho = *bushoDataItem;
  windowBg->alpha = 0;
  // Each gender has a block of two portraits: Icon 1 with Gender 0 gives portrait_1, and Icon 1
  // with Gender 1 gives portrait_3.
  bushoIconImage->sprite = "portraits/portrait_" + std::to_string(busho.Icon + busho.Gender * 2);
  nameText->SetText(busho.Name);
  rankStars->SetNbRankStar(busho, Level(), scene.IsTiredOnMap(busho.Id));
  // Everything that later steps reveal is hidden first, while the window is still transparent, so
  // nothing shows ahead of its moment.
  for (eng::Image* image : {komeImage, moguLImage, moguRImage, kobanImage, arrow, dododoImage})
    SetActive(image, false);
  for (eng::Text* text : {preText, afterText, levelMsgText}) SetActive(text, false);
  bushoGroup->SetActive(false);
  attackPlan->SetActive(false);  // laid out once the rice is paid
  attackPlanPop->SetActive(false);

  const bool isNoPlan = AttackerTurn::IsNoPlan(busho, SiegePanel().IsFocusedBusho());
  // A null item covers both cases, no technique this turn and an id missing from the data, and the
  // later steps test only this pointer. Only the missing id is worth a warning.
  attackPlanDataItem = isNoPlan ? nullptr : scene.Data().GetAttackPlanDataItem(busho.GetAttackPlanId());
  if (!isNoPlan && !attackPlanDataItem)
    eng::Log::Warning("AttackerPanel: no technique " + std::to_string(busho.GetAttackPlanId()) + " for " +
                      busho.Name);
  attackPlanGroup->SetActive(attackPlanDataItem != nullptr);
  eng::RectTransform& window = windowBg->GetNode().Rect();
  // The window grows before its resting position is read below, so the slide ends at the place
  // that belongs to the taller window.
  if (attackPlanDataItem) window.sizeDelta.y += kPlanHeight;

  const eng::Vec2 rest = window.LocalPosition();
  window.SetLocalPosition(rest + eng::Vec2{0, kEnterY});
  // The fade is not awaited; it runs beside the slide, which has the same length, so waiting for
  // the slide covers both.
  eng::DoFade(*windowBg, 1, kFadeTime);
  eng::Tween enter = eng::DoLocalMove(windowBg->GetNode(), rest, kFadeTime);
  co_await enter;

  co_await eng::WaitSeconds(0.25f);
  eng::RectTransform& group = bushoGroup->Rect();
  const eng::Vec2 groupRest = group.LocalPosition();
  // The portrait group is moved aside while still inactive, then shown and slid back to groupRest,
  // so it is not seen at its final place first.
  group.SetLocalPosition(groupRest + eng::Vec2{kPortraitOffsetX, 0});
  bushoGroup->SetActive(true);
  co_await eng::WaitSeconds(0.25f);
  SoundManager::TryPlaySE(kChargeSe);
  eng::Tween slide = eng::DoLocalMove(*bushoGroup, groupRest, 1);
  SetActive(dododoImage, true);
  eng::Tween shake = eng::DoShakePosition(dododoImage->GetNode(), 1, 20, 10, 90, false, true);
  co_await eng::WaitForAll(slide, shake);
  SetActive(dododoImage, false);
  co_await eng::WaitSeconds(BeginnerWait());
}

// --- rice --------------------------------------------------------------------------------------------------

eng::Routine AttackerPanel::PayKome() {
  GameScene& scene = Scene();
  // Cost and stock are read once at the start, so the counters and the later deduction agree: a
  // stock of 50 and a cost of 8 show 50, then 42, and 8 is taken.
  const int cost = AttackerTurn::CalcKomeCost(*bushoDataItem, scene.Data(), scene.GetAreaId());
  const int kome = scene.Record().GetKomeCount();
  SetActive(komeImage, true);
  co_await eng::WaitSeconds(0.5f);
  SoundManager::TryPlaySE(kEatSe);
  SetActive(moguLImage, true);
  co_await eng::WaitSeconds(0.25f);
  SetActive(moguRImage, true);
  co_await eng::WaitSeconds(0.25f);
  ShowCounter(*preText, kome);
  co_await eng::WaitSeconds(0.5f);
  SetActive(arrow, true);
  ShowCounter(*afterText, kome - cost);
  // A red remainder stays up 2 seconds instead of 1, and a beginner gets 1 second more, so the
  // longest wait is 3 seconds.
  const float shown = (ArmySupply::IsKomeRed(kome - cost) ? 2.0f : 1.0f) +
                      (SiegeGuidance::IsBeginner(scene.Record()) ? 1.0f : 0.0f);
  co_await eng::WaitSeconds(shown);
  for (eng::Image* image : {komeImage, moguLImage, moguRImage, arrow}) SetActive(image, false);
  for (eng::Text* text : {preText, afterText}) SetActive(text, false);
  // The record changes only after the counters have been shown, and the army panel is refreshed
  // after that so its rice text picks up the new stock.
  scene.Record().DecKome(cost);
  if (MyArmyPanel::Instance) MyArmyPanel::Instance->UpdateKomeText();
}

// --- the technique card
// -------------------------------------------------------------------------------------

eng::Routine AttackerPanel::LayOutAttackPlan() {
  MyArmyPanel* army = MyArmyPanel::Instance;
  if (army) army->ShowHideWazaDiceGroup(true);
  SetActive(sumiIconImage, false);
  // The first die is shrunk to nothing before the card is shown, so it stays unseen until its
  // number is drawn and it pops in.
  diceImageList.front()->GetNode().Rect().localScale = {0, 0};
  attackPlan->SetActive(true);
  planNameText->SetText(Scene().GetAttackPlanName(*bushoDataItem));
  obiImage->sprite = ObiSprite(attackPlanDataItem->IsBluePlan());
  SetActive(planNameText, false);
  eng::Node& obi = obiImage->GetNode();
  obi.Rect().localScale = {0.25f, 1};
  eng::Tween grow = eng::DoScaleX(obi, 1, 0.25f);
  co_await grow;
  SetActive(planNameText, true);
  co_await eng::WaitSeconds(0.1f);

  std::vector<int> diceNums;
  eng::Node& first = diceImageList.front()->GetNode();
  for (int i = 0; i < attackPlanDataItem->NbDice; ++i) {
    int value = 0;
    // With the roster open the die is taken from the army's technique dice, which may take time to
    // play; without it a number is drawn directly, so the card still fills.
    if (army)
      value = co_await army->TakeOutDice();
    else
      value = AttackPlanDataItem::DrawDiceNum();
    diceNums.push_back(value);
    eng::Image* image = diceImageList.front();
    if (i > 0) {
      // Copies are placed from the first die, not from the previous one: die 2 sits 160 to the
      // right. They are appended in draw order, so an index into diceNums is also an index into
      // diceImageList, which ProcAttackPlan relies on when it lights a die.
      eng::Node* copy = first.Parent()->AddChild(first.Clone());
      copy->Rect().SetLocalPosition(first.Rect().LocalPosition() +
                                    eng::Vec2{kPlanDiceStep * static_cast<float>(i), 0});
      image = copy->Get<eng::Image>();
      diceImageList.push_back(image);
    }
    image->sprite = WazaDiceSprite(value);
    // A copy is cloned from a die that has already popped to full size, so its scale has to go
    // back to zero before its own pop.
    image->GetNode().Rect().localScale = {0, 0};
    SoundManager::TryPlaySE(kDiceSe);
    eng::Tween pop = eng::DoScale(image->GetNode(), 1, 0.25f).SetEase(eng::Ease::OutBack);
    co_await pop;
  }
  // The card exists only from here, once all its numbers are known; until then GetAttackPlan()
  // returns an empty optional.
  attackPlanCard.emplace(std::move(diceNums));
  co_await eng::WaitSeconds(0.5f);
  if (army) army->ShowHideWazaDiceGroup(false);
  co_await eng::WaitSeconds(BeginnerWait());
}

// Every card die greys, the stamp shows: the technique has fired.
void AttackerPanel::SetDone() {
  // Needs a card laid out; ProcAttackPlan calls this only after a match has fired on one. The grey
  // also replaces the lit colour of matched dice.
  attackPlanCard->SetDone();
  SetActive(sumiIconImage, true);
  SetActive(guideText, false);
  for (eng::Image* image : diceImageList) image->color = kDoneColor;
}

// --- the dice
// ------------------------------------------------------------------------------------------------

eng::Routine AttackerPanel::Attack() {
  GameScene& scene = Scene();
  AttackPanel& siegePanel = SiegePanel();
  const BushoDataItem& busho = *bushoDataItem;
  co_await eng::WaitSeconds(0.25f);
  // Hit points and morale are noted before the first throw, because the coin reward compares them
  // with what is left after the last one.
  const int prevHp = siegePanel.GetHp();
  const int prevMoralLevel = siegePanel.GetMoralLevel();
  const int nbDice = AttackerTurn::GetNbDice(busho, scene.Record().GetTiredBushoList());

  for (int i = 0; i < nbDice; ++i) {
    eng::Node* die = diceGroup->AddChild(diceTemplate->Clone());
    // Dice stand 1.2 widths apart, so the third starts 2.4 widths from the template's place.
    die->Rect().SetLocalPosition(diceTemplate->Rect().LocalPosition() +
                                 eng::Vec2{diceTemplate->Rect().Width() * 1.2f * i, 0});
    // Drawn before the roll, so the throw never depends on how long it rolls.
    const int num = AttackerTurn::ThrowDice(busho);
    thrownDice.push_back(num);
    eng::Log::Info("AttackerPanel: " + busho.Name + " throws " + std::to_string(num));
    co_await RollDice(die, num);
    if (attackPlanCard) co_await ProcAttackPlan(die, num);
    // A die that fired the technique has already hopped and dealt its damage, with the bonus,
    // inside ProcAttackPlan; going on would count it twice.
    if (firedOnThisDie) continue;
    co_await Hop(die);
    co_await siegePanel.ProcDamage(busho, num);
  }

  co_await eng::WaitSeconds(1);
  AttackerTurn::KobanFactors factors;
  factors.isAttackPlanFired = isAttackPlanFired;
  factors.isLastAttack = AttackerTurn::IsLastAttack(prevHp, siegePanel.GetHp());
  // Only the start and end levels are compared, so morale that moves and comes back within the
  // turn counts as unchanged.
  factors.isChangedMoralLevel = siegePanel.GetMoralLevel() != prevMoralLevel;
  factors.isBigKoban = scene.DebugBigKoban;
  const int deltaKoban = AttackerTurn::CalcDeltaKoban(factors);

  if (!scene.Record().IsFinishedTutorial(kCoinTutorial))
    co_await HelpPanel::OpenTutorial(scene.GetGameCanvas(), kCoinTutorial);
  co_await ShowCoins(deltaKoban);
}

// The faces turn a fixed number of times, whatever the frame rate.
eng::Routine AttackerPanel::RollDice(eng::Node* die, int num) {
  eng::Image* image = die->Get<eng::Image>();
  die->SetActive(true);
  // Adding 0.5 rounds to the nearest whole step, as a float quotient may fall just under it: 0.5 /
  // 0.05 gives 10 steps. The faces run 1 to 6, then 1 to 4, before the real number is set.
  const int steps = static_cast<int>(kRollTime / kRollFaceTime + 0.5f);
  for (int step = 0; step < steps; ++step) {
    image->sprite = DiceSprite(step % 6 + 1);
    die->Rect().localRotation = step % 2 == 0 ? 12.0f : -12.0f;
    co_await eng::WaitSeconds(kRollFaceTime);
  }
  die->Rect().localRotation = 0;
  image->sprite = DiceSprite(num);
}

eng::Routine AttackerPanel::Hop(eng::Node* die) {
  // The jump's target is the die's own position, so it rises by kHopHeight and lands where it
  // stood.
  eng::Tween hop = eng::DoJump(*die, die->Rect().WorldPosition(), kHopHeight, 1, kHopTime);
  co_await hop;
}

eng::Routine AttackerPanel::ProcAttackPlan(eng::Node* die, int num) {
  // Cleared for every die, since the flag speaks of this throw only; isAttackPlanFired is the one
  // that lasts the turn.
  firedOnThisDie = false;
  const AttackPlanCard::Match match = attackPlanCard->CheckCondMatch(num);
  // A negative litIndex means the throw lit no card die. A throw can light one without completing
  // the card, and then the die carries on as a plain hit.
  if (match.litIndex >= 0) diceImageList[static_cast<size_t>(match.litIndex)]->color = kLitColor;
  if (!match.isFired) co_return;

  GameScene& scene = Scene();
  if (!scene.Record().IsFinishedTutorial(kPlanTutorial))
    co_await HelpPanel::OpenTutorial(scene.GetGameCanvas(), kPlanTutorial);
  co_await eng::WaitSeconds(0.25f);
  co_await OpenBanner();
  // Both of these branches close the banner themselves before the damage. For other categories it
  // stays open through the hit and is closed by the ActiveSelf test below.
  if (attackPlanDataItem->EqualsCategoryHobakuOrHikinuki()) {
    co_await AttemptOnLeader();
  } else if (attackPlanDataItem->EqualsCategoryChohatsuOrRikan()) {
    co_await SiegePanel().FocusBusho(bushoDataItem);
    co_await CloseBanner();
  }

  co_await Hop(die);
  const DamageBonus bonus = AttackerTurn::CalcAttackPlanBonus(*attackPlanDataItem, Level());
  co_await SiegePanel().ProcDamage(*bushoDataItem, num, bonus);
  co_await eng::WaitSeconds(0.5f);
  if (attackPlanPop->ActiveSelf()) co_await CloseBanner();
  SetDone();
  co_await eng::WaitSeconds(0.25f);
  isAttackPlanFired = true;
  firedOnThisDie = true;
}

// A capture or recruit: the chance is drawn, the notice tells the outcome, the
// leader gives in (and is promised to the army) or leaves.
eng::Routine AttackerPanel::AttemptOnLeader() {
  co_await eng::WaitSeconds(1);
  AttackPanel& siegePanel = SiegePanel();
  // The arguments match those OpenBanner used, so with a leader focused the draw runs on the
  // percentage the player has just read.
  const int prob = siegePanel.GetSiege().GetHikinukiProb(*bushoDataItem, *attackPlanDataItem);
  const bool isSuccess = RecruitCapture::TryHikinuki(prob);
  const bool isBlue = attackPlanDataItem->IsBluePlan();
  const std::string body =
      std::string(isBlue ? "<color=#0000C8>捕縛</color>" : "<color=#C80000>引抜</color>") +
      (isSuccess ? "成功！！" : "失敗...");
  co_await NoticePanel::Open(Scene().GetGameCanvas(), kAttemptTitle, body,
                             isSuccess ? kSuccessSe : kFailureSe);
  // The banner goes before the leader's reaction plays, and its inactive node keeps ProcAttackPlan
  // from closing it again.
  co_await CloseBanner();
  co_await siegePanel.UnfocusBusho(isSuccess, isBlue);
}

eng::Routine AttackerPanel::OpenBanner() {
  const AttackPlanDataItem& plan = *attackPlanDataItem;
  SoundManager::TryPlaySE(kBannerSe);
  // A percentage needs both a capture or recruit technique and a focused leader; otherwise
  // kNoChance is passed to the description.
  const bool hasChance = plan.EqualsCategoryHobakuOrHikinuki() && SiegePanel().IsFocusedBusho();
  const int prob =
      hasChance ? SiegePanel().GetSiege().GetHikinukiProb(*bushoDataItem, plan) : AttackPlanText::kNoChance;
  titleText->SetText(Scene().GetAttackPlanName(*bushoDataItem));
  descriptionText->SetText(AttackPlanText::GetBannerDescription(plan, Level(), prob));
  typeIconImage->sprite = plan.IsBluePlan() ? "icons/waza_blue" : "icons/waza_red";
  attackPlanPop->Get<eng::Image>()->sprite =
      plan.IsBluePlan() ? "battle/attack_plan_pop_blue" : "battle/attack_plan_pop_red";
  popObiImage->sprite = ObiSprite(plan.IsBluePlan());
  SetActive(descriptionText, false);
  // Flattened before it is activated, so the banner unrolls from a line instead of flashing at
  // full height. The description follows a second later, leaving the title to be read first.
  attackPlanPop->Rect().localScale = {1, 0};
  attackPlanPop->SetActive(true);
  eng::Tween open = eng::DoScaleY(*attackPlanPop, 1, 0.25f);
  co_await open;
  co_await eng::WaitSeconds(1);
  SetActive(descriptionText, true);
  co_await eng::WaitSeconds(0.5f);
}

eng::Routine AttackerPanel::CloseBanner() {
  eng::Tween close = eng::DoScaleY(*attackPlanPop, 0, 0.1f);
  co_await close;
  attackPlanPop->SetActive(false);
}

// --- coins and the way to the next level
// ---------------------------------------------------------------------

eng::Routine AttackerPanel::ShowCoins(int deltaKoban) {
  GameScene& scene = Scene();
  const BushoDataItem& busho = *bushoDataItem;
  // The dice and the card make way here, and the counters and arrow used for rice are reused for
  // coins.
  diceGroup->SetActive(false);
  attackPlanGroup->SetActive(false);
  SetActive(kobanImage, true);
  const int koban = scene.Koban().GetKoban(busho.Id);
  preText->SetText(std::to_string(koban));
  preText->color = GameConstants::BlackTextColor;
  SetActive(preText, true);
  co_await eng::WaitSeconds(1);
  SetActive(arrow, true);
  afterText->SetText(std::to_string(koban));
  afterText->color = GameConstants::BlackTextColor;
  SetActive(afterText, true);
  SoundManager::TryPlaySE(kCoinSe);
  // The count takes 0.5 seconds for 5 coins or more and 0.25 below that. Adding 0.5 before the
  // cast rounds to the nearest coin, so 11.6 reads as 12.
  eng::Tween count =
      eng::DoValue(GetNode(), static_cast<float>(koban), static_cast<float>(koban + deltaKoban),
                   deltaKoban >= 5 ? 0.5f : 0.25f,
                   [this](float v) { afterText->SetText(std::to_string(static_cast<int>(v + 0.5f))); })
          .SetEase(eng::Ease::Linear);
  co_await count;

  // The coins still needed before this battle's coins are stored.
  const int need = scene.Koban().CalcKobanToNextBushoLevel(busho.Id);
  const std::string message = AttackerTurn::GetLevelMessage(need, deltaKoban);
  // A negative need shows no message. Otherwise reaching the need exactly is enough: with 3
  // needed, 3 coins open the level-up window, while 2 only show the message.
  if (need < 0) {
    co_await eng::WaitSeconds(BeginnerWait());
  } else if (deltaKoban >= need) {
    levelMsgText->SetText(message);
    SetActive(levelMsgText, true);
    co_await eng::WaitSeconds(0.25f);
    BushoLevelUpPanel* levelUp = BushoLevelUpPanel::CreateInstance(scene.GetGameCanvas());
    // The completion is taken before Show and kept here, because the window destroys itself when
    // done and levelUp must not be used after that.
    eng::Completion<> closed = levelUp->Closed();
    levelUp->Show({busho.Id});
    // This turn's coins are not stored yet, so Level() still gives the old level and the new one
    // is added by hand.
    rankStars->SetNbRankStar(busho, Level() + 1, scene.IsTiredOnMap(busho.Id));
    co_await closed;
    co_await eng::WaitSeconds(1.5f);
  } else {
    levelMsgText->SetText(message);
    SetActive(levelMsgText, true);
    co_await eng::WaitSeconds(2);
  }

  // Stored last, as the need and the level above are both worked out without these coins.
  SiegePanel().StoreKobanDelta(busho.Id, deltaKoban);
  for (eng::Image* image : {kobanImage, arrow}) SetActive(image, false);
  for (eng::Text* text : {preText, afterText, levelMsgText}) SetActive(text, false);
  co_await eng::WaitSeconds(0.25f);
}

// The window drops away; then the siege decides what follows.
eng::Routine AttackerPanel::Leave() {
  eng::Node& window = windowBg->GetNode();
  eng::DoFade(*windowBg, 0, kFadeTime);
  eng::Tween leave = eng::DoLocalMoveY(window, kLeaveY, kFadeTime);
  co_await leave;
  // The siege instance is looked up again after the slide, and told before Destroy, which comes
  // last because this routine runs on the panel's own node.
  if (AttackPanel::Instance) AttackPanel::Instance->OnLeaveAttacker(*bushoDataItem);
  Destroy();
}
