/*
 * Runs a siege on screen: a coroutine plays the opening, then each dispatch goes roster,
 * attacker's window, dice, and back to the roster until the siege ends. Siege decides the rules
 * and holds the battle's state; the routines here play results it has already settled, so its
 * values can be ahead of the numbers on screen. Control returns through OnLeaveAttacker, where
 * AfterAttacker picks the fall of the castle, a defeat or another roster. isRosterOffered and
 * isFinished, with the live instances of the roster and the attacker's window, tell delayed
 * callbacks whether a dispatch is still wanted. Both endings write their results through the siege
 * before LeaveBattle destroys the panel, and ask for the map afterwards.
 */
#include "battle/AttackPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/AttackerPanel.h"
#include "battle/BushoListPanel.h"
#include "battle/MyArmyPanel.h"
#include "battle/RankStars.h"
#include "data/BushoDataItem.h"
#include "data/GameConstants.h"
#include "data/MasterData.h"
#include "data/ShiroDataItem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "guidance/HelpPanel.h"
#include "guidance/NoticePanel.h"
#include "guidance/SoundManager.h"
#include "guidance/TipsPanel.h"
#include "guidance/YesNoPanel.h"
#include "hub/GameScene.h"
#include "hub/ScreenRequests.h"
#include "lib/Utils.h"
#include "rewards/GameRewards.h"
#include "rules/campaign/CampaignEvents.h"
#include "rules/siege/ArmySupply.h"
#include "rules/siege/LeaderLines.h"
#include "rules/siege/MoraleLevel.h"
#include "rules/siege/SiegeGuidance.h"

namespace {

GameScene& Scene() { return GameScene::Get(); }

CampaignEvents Events() {
  GameScene& scene = Scene();
  return CampaignEvents(scene.Record(), scene.Data(), scene.newComerList);
}

// A count from `from` to `to` whose every value `show` draws.
eng::Tween CountTo(eng::Node& owner, int from, int to, float duration, std::function<void(int)> show) {
  // Rounding to the nearest whole number keeps a falling count from showing a value too low: on
  // the way from 80 to 65, 72.6 shows as 73, not 72. An eased count can hand `show` the same
  // number on several frames, so `show` must bear repeats.
  return eng::DoValue(owner, static_cast<float>(from), static_cast<float>(to), duration,
                      [show = std::move(show)](float v) { show(static_cast<int>(std::lround(v))); });
}

}  // namespace

AttackPanel* AttackPanel::Open(const ShiroDataItem& castle) {
  AttackPanel* panel = CreateInstance(Scene().GetGameCanvas());
  panel->Show(castle);
  return panel;
}

// Wires the buttons and builds the siege before Show can run. GetHp, GetSiege and the other
// accessors dereference the optional without a check, so they need this to have happened first.
void AttackPanel::Init() {
  SimpleInstance::Init();
  rootGroup = BindRoot<eng::OpacityGroup>();
  backdrop = BindRoot<eng::Image>();
  leaderRankStars = RankStars::AttachTo(BindNode("leaderRankStars"));
  // Stays hidden until a roster has closed with no dispatch made; OfferRosterAfter is what shows
  // it.
  rosterButton->GetNode().SetActive(false);
  rosterButton->AddListener([this] { OnClickRosterButton(); });
  shiroViewButton->AddListener([this] { OnClickShiroViewButton(); });
  hengeButton->AddListener([this] { OnClickHengeButton(); });
  kenjyoButton->AddListener([this] { OnClickKenjyoButton(); });
  helpButton->AddListener([this] { OnClickHelpButton(); });
  Bind<eng::Button>("leaderNameText")->AddListener([this] { OnPointerUpBushoName(); });
  siege.emplace(Scene().Record(), Scene().Data());
  siege->isBigDamage = Scene().DebugBigDamage;
}

void AttackPanel::Show(const ShiroDataItem& castle, std::function<void()> callback) {
  // The master record outlives the panel; the caller's reference may not.
  const ShiroDataItem* record = Scene().Data().GetShiroDataItem(castle.Id);
  // With an unknown castle the panel removes itself and `callback` does not run.
  if (!record) {
    eng::Log::Warning("AttackPanel.Show: no castle " + std::to_string(castle.Id) + "; no siege");
    Destroy();
    return;
  }
  GetNode().StartRoutine(Opening(record, std::move(callback)), "AttackPanel.Opening");
}

float AttackPanel::BeginnerWait() const { return SiegeGuidance::GetBeginnerWait(Scene().Record()); }

// --- the opening ---------------------------------------------------------------------------------

eng::Routine AttackPanel::Opening(const ShiroDataItem* castle, std::function<void()> callback) {
  GameScene& scene = Scene();
  // Holds the player's input through the whole entrance, until the Release below, so that no tap
  // reaches a siege whose castle and leader are not yet set up.
  eng::InputBlock block = eng::InputDispatcher::Instance().Block();
  // Has to come before siege->Open further down, which draws the strength and the leader from the
  // generator this call reseeds.
  scene.OnStartBattle();

  shiroNameText->SetText(castle->Name);
  hpDamageTextStartPos = hpDamageText->GetNode().Rect().LocalPosition();
  moraleDamageTextStartPos = moraleDamageText->GetNode().Rect().LocalPosition();
  hpDamageText->GetNode().SetActive(false);
  moraleDamageText->GetNode().SetActive(false);
  mangaImage->GetNode().SetActive(false);
  // Besides resetting the gauge, this gives prevMoraleLabel its first value, so later calls have a
  // label to compare with.
  UpdateMoraleText(0);
  // The numbers are still to be counted up from 0: blank until their counts begin,
  // not a strength of 0 as the window comes in.
  hpText->SetText("");
  moraleText->SetText("");
  HideLeader();
  leaderMsgText->GetNode().SetActive(false);
  mangaImageForLeader->GetNode().SetActive(false);
  fukidashiBg->SetActive(false);
  moraleBlock->SetActive(false);
  ShowFooterButtons(false);
  // The technique change is offered once at least one area has been cleared.
  hengeButton->GetNode().SetActive(!scene.Record().GetClearedAreaList().empty());

  backdrop->color.a = 0;
  eng::Tween fade = eng::DoFade(*backdrop, kBackdropAlpha, kFadeTime);
  co_await fade;
  eng::Node& window = windowBg->GetNode();
  // The resting place is read before the window is moved off it; the drop then ends exactly there,
  // whatever the layout says.
  const eng::Vec2 rest = window.Rect().LocalPosition();
  window.Rect().SetLocalPosition(rest + eng::Vec2{0, kWindowDropY});
  windowBg->alpha = 0;
  // Not awaited: the fade runs beside the drop, which takes the same time, and the routine waits
  // on the drop alone.
  eng::DoFade(*windowBg, 1, kFadeTime);
  eng::Tween drop = eng::DoLocalMove(window, rest, kFadeTime);
  co_await drop;

  // The castle's strength, the leader and the morale it brings: drawn here, right
  // after the battle start has reseeded the shared generator.
  siege->Open(*castle, scene.Record().GetBattleRepeatCount());
  co_await eng::WaitSeconds(0.25f);
  // Counts to the value siege->Open has just set, so the order of the two matters.
  eng::Tween hpCount = CountTo(GetNode(), 0, siege->GetHp(), kHpCountTime, [this](int v) {
                         UpdateHpText(v);
                       }).SetEase(eng::Ease::InOutSine);
  co_await hpCount;

  // A castle without a leader still opens: the morale block appears at 0 and the battle goes on.
  if (const BushoDataItem* leader = siege->GetFocusedBusho()) {
    leaderMsgText->GetNode().SetActive(true);
    leaderMsgText->SetText(LeaderLines::GetChallengeLine(leader->Gender));
    co_await eng::WaitSeconds(BeginnerWait());
    SoundManager::TryPlaySE(kLeaderSe);
    leaderMsgText->GetNode().SetActive(false);
    ShowLeader(*leader);
    co_await eng::WaitSeconds(1);
    co_await ShowLeaderEntrance();
  } else {
    eng::Log::Warning("AttackPanel: " + castle->Name + " has no leader");
    moraleBlock->SetActive(true);  // a morale of 0
    UpdateMoraleText(0);
  }
  // Shown after the morale has finished counting. UpdateMoraleText punches the balloon only while
  // it is visible, so the changing labels of the opening count do not set it off.
  fukidashiBg->SetActive(true);

  // Read again now that the entrance is over: DieAnimation puts the damage labels back on these
  // points before each rise.
  hpDamageTextStartPos = hpDamageText->GetNode().Rect().LocalPosition();
  moraleDamageTextStartPos = moraleDamageText->GetNode().Rect().LocalPosition();
  block.Release();
  MyArmyPanel::CreateInstance(scene.GetGameCanvas());
  co_await eng::WaitSeconds(BeginnerWait());

  ShowBushoListPanel();
  // A tutorial number of 0 means none. It opens over the roster, and `callback` waits until it is
  // done.
  if (const int tutorial = SiegeGuidance::GetOpeningTutorial(scene.Record(), scene.IsEnableOtherAreaArmy()))
    co_await HelpPanel::OpenTutorial(scene.GetGameCanvas(), tutorial);
  if (callback) callback();
}

// The reaction pictures pop while the morale block appears and the morale counts up.
eng::Routine AttackPanel::ShowLeaderEntrance() {
  // Called from the opening's leader branch; the pointer is used below without a check, so a
  // leader must be facing the player.
  const BushoDataItem* leader = siege->GetFocusedBusho();
  // Started rather than awaited, so the pictures pop at 0, 0.5 and 1 second while the morale takes
  // 1.5 seconds to count up.
  GetNode().StartRoutine(PopLeaderReactions(), "AttackPanel.LeaderReactions");
  moraleBlock->SetActive(true);
  moraleMsgText->GetNode().SetActive(true);
  // A leader of rank 4 or more gets the strong sound at once; rank 3 and below get the other one
  // half a second later.
  if (leader->Rank > 3) {
    SoundManager::TryPlaySE(kStrongLeaderSe);
  } else {
    eng::DelayedCall(GetNode(), 0.5f, [] { SoundManager::TryPlaySE(kLeaderSe2); });
  }
  eng::Tween moraleCount = CountTo(GetNode(), 0, siege->GetMorale(), kMoraleCountTime, [this](int v) {
                             UpdateMoraleText(v);
                           }).SetEase(eng::Ease::InOutSine);
  co_await moraleCount;
}

eng::Routine AttackPanel::PopLeaderReactions() {
  eng::Node& master = mangaImageForLeader->GetNode();
  constexpr std::array<float, 3> kSide{-32, 0, 32};
  constexpr std::array<float, 3> kTilt{10, 0, -10};
  for (size_t i = 0; i < kSide.size(); ++i) {
    if (i > 0) co_await eng::WaitSeconds(0.5f);
    // The hidden picture serves as a template: each pop is a clone placed beside it, which is
    // switched on here and destroys itself when its rise ends.
    eng::Node* pop = master.Parent()->AddChild(master.Clone());
    pop->SetActive(true);
    const size_t pick =
        static_cast<size_t>(visualRandom.Range(0, static_cast<int>(kMangaSpritesForLeader.size())));
    pop->Get<eng::Image>()->sprite = kMangaSpritesForLeader[pick];
    eng::RectTransform& rect = pop->Rect();
    rect.localRotation = kTilt[i];
    rect.SetLocalPosition(master.Rect().LocalPosition() + eng::Vec2{kSide[i], 0});
    // Adding 90 degrees turns the tilt into the picture's own upward direction, so it rises the
    // way it leans. A tilt of 10 gives 100 degrees, a move of about (-5.6, 31.5); a tilt of 0
    // gives (0, 32).
    const float rad = (kTilt[i] + 90) * 3.14159265f / 180;
    const eng::Vec2 up{std::cos(rad) * 32, std::sin(rad) * 32};
    eng::DoLocalMove(*pop, rect.LocalPosition() + up, 0.6f).OnComplete([pop] { pop->Destroy(); });
  }
}

void AttackPanel::ShowLeader(const BushoDataItem& leader) {
  GameScene& scene = Scene();
  // The portrait number combines icon and gender: Icon 1 with Gender 1 gives 1 + 2, so
  // "portraits/portrait_3".
  leaderIcon->sprite = kLeaderSpriteBase + std::to_string(leader.Icon + leader.Gender * 2);
  const auto unlocked = scene.Record().GetUnlockedBushoList();
  // The lock covers a leader whose id is missing from the player's unlocked list.
  locked->GetNode().SetActive(std::find(unlocked.begin(), unlocked.end(), leader.Id) == unlocked.end());
  leaderNameText->SetText(leader.Name);
  leaderRankStars->SetNbRankStar(leader, 0, false);
  eng::RectTransform& icon = leaderIcon->GetNode().Rect();
  // The name's width must be known first, so the text is set above. The icon sits 80 to the left
  // of the centred name's edge: a name 200 wide puts it at x = -180.
  icon.SetLocalPosition({-(leaderNameText->PreferredWidth() / 2) - 80, icon.LocalPosition().y});
  leaderIcon->GetNode().SetActive(true);
  leaderNameText->GetNode().SetActive(true);
  leaderRankStars->GetNode().SetActive(true);
}

void AttackPanel::HideLeader() {
  leaderIcon->GetNode().SetActive(false);
  locked->GetNode().SetActive(false);
  leaderNameText->GetNode().SetActive(false);
  leaderRankStars->GetNode().SetActive(false);
}

void AttackPanel::UpdateHpText(int hp) { hpText->SetText(std::to_string(hp)); }

void AttackPanel::UpdateMoraleText(int morale) {
  moraleText->SetText(std::to_string(morale));
  // The gauge stops at full while the text does not: a morale of 130 reads "130" on a gauge filled
  // to 1.
  moraleGauge->fillAmount = std::clamp(static_cast<float>(morale) / 100.0f, 0.0f, 1.0f);
  const std::string label = MoraleLevel::GetLabel(MoraleLevel::GetMoralLevel(morale));
  moraleMsgText->SetText(label);
  // A count calls this on many frames, so the balloon reacts to a change of label and not to each
  // new number. The label is remembered even while the balloon is hidden, which keeps an old
  // change from punching it later.
  if (label == prevMoraleLabel) return;
  const bool first = prevMoraleLabel.empty();
  prevMoraleLabel = label;
  if (first || !fukidashiBg->ActiveInHierarchy()) return;
  // Ends the previous punch before starting the next, so two tweens do not pull at the balloon's
  // scale together.
  balloonPunch.Kill(true);
  balloonPunch = eng::DoPunchScale(*fukidashiBg, {0.1f, 0.1f}, 0.5f, 10, 1);
}

void AttackPanel::ShowFooterButtons(bool isVisible) { footerButtonGroup->SetActive(isVisible); }

// --- each dispatch ---------------------------------------------------------------------------------

void AttackPanel::ShowBushoListPanel() {
  GameScene& scene = Scene();
  // The army panel is a separate instance that may be absent, hence the check here and wherever
  // else it is used.
  if (MyArmyPanel::Instance) MyArmyPanel::Instance->ShowHideWazaDiceGroup(true);
  OpenRoster();
  balloonPunch.Kill(true);
  balloonPunch = eng::DoShakeScale(*fukidashiBg, 1, 0.1f, 10, 90);

  // Chosen from the siege as it stands now, so the same call can give a tutorial, a tip or the
  // plain footer from one dispatch to the next.
  const auto prompt = SiegeGuidance::GetRosterPrompt(scene.Record(), siege->IsBlueBushoLeft(),
                                                     scene.IsEnableOtherAreaArmy(), siege->GetMorale());
  using kKind = SiegeGuidance::RosterPrompt::kKind;
  switch (prompt.kind) {
    case kKind::RetreatTip:
      ShowTipThenFooter(prompt.tip, true);
      break;
    case kKind::Tutorial:
      HelpPanel::CreateInstance(scene.GetGameCanvas())->ShowTutorial(SiegeGuidance::kRosterTutorial);
      break;
    case kKind::BeginnerTip:
      ShowTipThenFooter(prompt.tip, false);
      break;
    case kKind::FooterButtons:
      ShowFooterButtons(true);
      break;
  }
}

// A tip for kTipTime; then the footer comes back unless a warlord is already
// attacking. The retreat tip also makes the rest of the campaign run three times
// as fast, until the clear or game-over screen sets the speed back.
void AttackPanel::ShowTipThenFooter(const std::string& tip, bool isRetreat) {
  TipsPanel* tips = TipsPanel::CreateInstance(Scene().GetGameCanvas());
  tips->InitMsg(tip, true, kTipOffsetY);
  // The timer can fire after the siege has gone, so the lambda does not capture `this` and looks
  // the panel up through Instance. The speed-up comes before that check and applies even when the
  // panel no longer exists.
  tips->SetTimer(kTipTime, [isRetreat] {
    if (isRetreat) eng::Time::SetTimeScale(kRetreatTimeScale);
    if (Instance && !AttackerPanel::Instance && !Instance->isFinished) Instance->ShowFooterButtons(true);
  });
  tips->Show();
}

void AttackPanel::OpenRoster() {
  // Set here and not cleared again; before the first call, a tap on the siege must not bring up a
  // roster, and IsAwaitingRoster relies on this to refuse it.
  isRosterOffered = true;
  rosterButton->GetNode().SetActive(false);
  // A replacement roster takes over completely: no BushoListPanel is made and nothing waits for a
  // close, so the roster button stays hidden.
  if (openers.roster) {
    openers.roster(*GetNode().Parent());
    return;
  }
  BushoListPanel* roster = BushoListPanel::CreateInstance(GetNode().Parent());
  // The roster is a sibling of this panel and not its child, so its callback also goes through
  // Instance instead of holding `this`.
  roster->Init(*siege, [](const BushoDataItem& busho) {
    if (Instance) Instance->Dispatch(busho);
  });
  roster->Show();
  GetNode().StartRoutine(OfferRosterAfter(roster->Closed()), "AttackPanel.OfferRoster");
}

// A dispatch is still to come and nothing stands over the siege to make it.
bool AttackPanel::IsAwaitingRoster() const {
  return isRosterOffered && !isFinished && !BushoListPanel::Instance && !AttackerPanel::Instance;
}

// The roster went without a dispatch (its 戻る): the way back shows.
eng::Routine AttackPanel::OfferRosterAfter(eng::Completion<> rosterClosed) {
  // The completion tells that the roster has closed, not why. IsAwaitingRoster sorts it out: with
  // an attacker's window standing or the battle over, the button stays hidden.
  co_await rosterClosed;
  if (IsAwaitingRoster()) rosterButton->GetNode().SetActive(true);
}

void AttackPanel::OnClickRosterButton() {
  Utils::PlayButtonReaction(rosterButton->GetNode(), [this] {
    // Asked again after the button's press animation, because a tap on the siege may have reopened
    // the roster in the meantime.
    if (IsAwaitingRoster()) OpenRoster();
  });
}

bool AttackPanel::OnPointerClick(eng::PointerEvent&) {
  if (IsAwaitingRoster()) OpenRoster();
  return true;
}

void AttackPanel::Dispatch(const BushoDataItem& busho) {
  // The siege counts the warlord before the window opens, so whatever the window asks of the siege
  // already includes this dispatch.
  OnDecideAttacker(busho);
  AttackerPanel::CreateInstance(GetNode().Parent())->Show(busho);
}

void AttackPanel::OnDecideAttacker(const BushoDataItem& busho) {
  siege->OnDecideAttacker(busho);
  ShowFooterButtons(false);
}

// --- one die ------------------------------------------------------------------------------------------

eng::Completion<> AttackPanel::ProcDamage(const BushoDataItem& busho, int diceNum, const DamageBonus& bonus) {
  eng::Completion<> done("AttackPanel.ProcDamage");
  // The rule is applied at once and the animation follows. GetHp and the morale already hold the
  // new value while the text is still counting down from prevValue.
  const Siege::DieResult result = siege->ProcDamage(busho, diceNum, bonus);
  GetNode().StartRoutine(DieAnimation(result, busho.IsBlue(), done), "AttackPanel.Die");
  // The routine holds the same completion and fulfils it at its end, so the caller can await the
  // animation through this return value.
  return done;
}

eng::Routine AttackPanel::DieAnimation(Siege::DieResult result, bool isBlue, eng::Completion<> done) {
  SoundManager::TryPlaySE(isBlue ? kBlueDieSe : kRedDieSe);
  if (MyArmyPanel::Instance)
    MyArmyPanel::Instance->UpdateElapsedDaysText(result.elapsedDaysSum, result.isOverkill);
  const size_t pick = static_cast<size_t>(visualRandom.Range(0, static_cast<int>(kMangaSprites.size())));
  mangaImage->sprite = kMangaSprites[pick];
  mangaImage->GetNode().SetActive(true);
  // A blue die strikes the castle's strength and a red one the morale; the shaken picture, the
  // damage label and the counting text all follow that one choice.
  eng::Node& target = isBlue ? shiroImage->GetNode() : moraleImage->GetNode();
  // A higher die shakes harder: a 1 gives 8, a 6 gives 23.
  const float strength = static_cast<float>(result.dice * 3 + 5);
  eng::DoShakePosition(target, kDamageShakeTime, strength, 10, 90, false, true).OnComplete([this] {
    mangaImage->GetNode().SetActive(false);
  });

  eng::Text& label = isBlue ? *hpDamageText : *moraleDamageText;
  const eng::Vec2 start = isBlue ? hpDamageTextStartPos : moraleDamageTextStartPos;
  // The label is left 64 higher by the previous hit, so it goes back to its start first; without
  // this, successive hits would climb up the screen.
  label.GetNode().Rect().SetLocalPosition(start);
  label.SetText("-" + std::to_string(result.damage));
  label.GetNode().SetActive(true);
  eng::DoLocalMove(label.GetNode(), start + eng::Vec2{0, kDamageRise}, kDamageRiseTime);
  auto show = [this, isBlue](int v) {
    if (isBlue)
      UpdateHpText(v);
    else
      UpdateMoraleText(v);
  };
  eng::Tween count = CountTo(GetNode(), result.prevValue, result.value, kDamageCountTime, std::move(show));
  // The count is the longest part at 1.6 seconds; the shake and the rise end at 1.2. Waiting for
  // it lets the damage stand still for a moment before it disappears.
  co_await count;
  label.GetNode().SetActive(false);
  // Comes last, when the final value is on screen, so whoever awaits the die goes on after the
  // numbers have settled.
  done.Complete();
}

// --- the leader facing the player --------------------------------------------------------------------

eng::Routine AttackPanel::FocusBusho(const BushoDataItem* attacker) {
  // The siege has switched leaders when this returns; what follows only shows it. A null result
  // leaves the present leader's display untouched.
  const BushoDataItem* leader = siege->FocusBusho(*attacker);
  if (!leader) co_return;
  HideLeader();
  co_await eng::NextFrame();
  leaderMsgText->SetText(LeaderLines::GetDrawnOutLine(leader->Gender, !attacker->IsBlue()));
  leaderMsgText->GetNode().SetActive(true);
  // The new leader's line stays up half a second longer for a beginner, then gives way to the
  // portrait, name and stars.
  co_await eng::WaitSeconds(SiegeGuidance::IsBeginner(Scene().Record()) ? 2.5f : 2.0f);
  ShowLeader(*leader);
  leaderMsgText->GetNode().SetActive(false);
}

eng::Routine AttackPanel::UnfocusBusho(bool isSuccess, bool isBluePlan) {
  HideLeader();
  // This one call both updates the siege and returns the line to show, so it must be made once per
  // decision.
  leaderMsgText->SetText(siege->UnfocusBusho(isSuccess, isBluePlan));
  leaderMsgText->GetNode().SetActive(true);
  co_await eng::WaitSeconds(BeginnerWait());
  leaderMsgText->SetText(LeaderLines::kSilent);
}

// --- after each attacker ----------------------------------------------------------------------------------

void AttackPanel::OnLeaveAttacker(const BushoDataItem& busho) {
  // The warlord is passed on by address, so the referenced record must stay valid until the
  // routine has read it.
  GetNode().StartRoutine(AfterAttacker(&busho), "AttackPanel.AfterAttacker");
}

eng::Routine AttackPanel::AfterAttacker(const BushoDataItem* busho) {
  // The siege judges the finished turn here, once; the result settles which branch runs and
  // whether a leader withdraws.
  const Siege::LeaveDecision decision = siege->OnLeaveAttacker(*busho);
  switch (decision.next) {
    case Siege::kNext::Fall: {
      CampaignEvents events = Events();
      const SiegeFall::Eval eval = siege->OnFall(events);
      const ShiroDataItem* castle = siege->GetShiro();
      // The tired warlords and the days are copied out before LeaveBattle, since the siege that
      // holds them belongs to the panel being destroyed.
      const std::vector<int> tired = siege->GetTiredBushoList();
      const int days = siege->GetElapsedDaysSum();
      LeaveBattle();
      if (!GameScene::Opener().Open(ScreenRequest::MapOccupation{*castle, tired, days, eval.eval}))
        eng::Log::Warning("AttackPanel: the castle fell with no map to show it");
      co_return;
    }
    case Siege::kNext::KomeOut:
    case Siege::kNext::ArmySpent:
      OnFinishBattle(decision.reasonNum);
      co_return;
    case Siege::kNext::Continue:
      break;
  }
  // A leader who withdraws speaks first and the next roster waits for it; with nobody withdrawing,
  // the roster opens straight away.
  if (decision.withdrawnBusho) co_await Withdraw(decision.withdrawnBusho);
  ShowBushoListPanel();
}

eng::Routine AttackPanel::Withdraw(const BushoDataItem* leader) {
  HideLeader();
  leaderMsgText->SetText(LeaderLines::GetWithdrawLine(leader->Gender));
  leaderMsgText->GetNode().SetActive(true);
  co_await eng::WaitSeconds(BeginnerWait());
  leaderMsgText->SetText(LeaderLines::kSilent);
}

void AttackPanel::OnFinishBattle(int reasonNum) {
  CampaignEvents events = Events();
  // Results are written while the siege still exists, so this stays ahead of LeaveBattle.
  siege->OnFinishBattle(events, reasonNum);
  LeaveBattle();
  // A reason of 0 or less ends the battle with its results written but without the game-over
  // screen; 1 and 2 go on to it.
  if (reasonNum <= 0) return;
  if (!GameScene::Opener().Open(ScreenRequest::MapGameOver{}))
    eng::Log::Warning("AttackPanel: the battle was lost with no map to show it");
}

void AttackPanel::LeaveBattle() {
  // Set before anything is taken down, so a tip timer or a closing roster that fires during the
  // teardown finds the battle over and shows no footer or button.
  isFinished = true;
  if (MyArmyPanel::Instance) MyArmyPanel::Instance->Hide();
  Destroy();
}

// --- the footer ------------------------------------------------------------------------------------------

void AttackPanel::OnClickShiroViewButton() {
  Utils::PlayButtonReaction(shiroViewButton->GetNode(), [this] {
    GameScene::Opener().Open(
        ScreenRequest::OpenZukanOnShiro{*Scene().GetGameCanvas(), siege->GetShiro()->Id});
  });
}

void AttackPanel::OnClickHelpButton() {
  Utils::PlayButtonReaction(helpButton->GetNode(), [] {
    HelpPanel::CreateInstance(Scene().GetGameCanvas())->ShowHelp(kHelpCategory);
  });
}

// The court offering stays on the map menu: here the button only answers the press.
void AttackPanel::OnClickKenjyoButton() {
  Utils::PlayButtonReaction(kenjyoButton->GetNode(), [] {});
}

void AttackPanel::OnClickHengeButton() {
  Utils::PlayButtonReaction(hengeButton->GetNode(),
                            [this] { GetNode().StartRoutine(Henge(), "AttackPanel.Henge"); });
}

// Two technique dice leave the strip for HENGE_RATE rice.
eng::Routine AttackPanel::Henge() {
  GameScene& scene = Scene();
  eng::Node* canvas = scene.GetGameCanvas();
  // Checked before the question, so a player short of rice gets the notice and is not asked at
  // all.
  if (!ArmySupply::CanHenge(scene.Record().GetKomeCount())) {
    co_await NoticePanel::Open(canvas, "お米番", "お米が足りません", kNoRiceSe);
    co_return;
  }
  const std::string question =
      "お米を" + std::to_string(GameConstants::HENGE_RATE) + "消費して\n技サイコロを変化させますか？";
  if (!co_await YesNoPanel::Ask(canvas, "技サイコロ変化", question)) co_return;
  eng::Log::Info("do henge");
  // Looked up after the answer, because the army panel may have gone while the question was open.
  // Rice is spent below this check, so leaving here costs nothing.
  MyArmyPanel* army = MyArmyPanel::Instance;
  if (!army) co_return;
  // Held to the end of the routine, the closing pause included, so nothing can be dispatched or
  // pressed while the dice change.
  eng::InputBlock block = eng::InputDispatcher::Instance().Block();
  scene.Record().DecKome(GameConstants::HENGE_RATE);
  army->UpdateKomeText();
  // The dice strip has to be visible before dice are taken from it. The loop awaits each one, so
  // they leave in turn, each followed by its sound.
  army->ShowHideWazaDiceGroup(true);
  for (int i = 0; i < 2; ++i) {
    co_await army->TakeOutDice();
    SoundManager::TryPlaySE(kDiceSe);
  }
  co_await eng::WaitSeconds(SiegeGuidance::IsBeginner(scene.Record()) ? 1.5f : 0.5f);
}

void AttackPanel::OnPointerUpBushoName() {
  // The name can be released while no leader faces the player; then nothing is searched.
  const BushoDataItem* leader = siege->GetFocusedBusho();
  if (!leader) return;
  if (onSearchBushoName)
    onSearchBushoName(Utils::RemoveBlanks(leader->Name));
  else
    GameRewards::LaunchGoogle(GameScene::Get(), Utils::RemoveBlanks(leader->Name));
}
