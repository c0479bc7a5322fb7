#pragma once
// The siege screen and the referee's stage: the besieged castle with its strength,
// the defenders' morale, the leader facing the player and the footer commands. It
// owns the battle's Siege (the rules), plays what it decides and hands each
// dispatch to the roster and the attacker's window (AttackerPanel), which call
// back OnDecideAttacker, ProcDamage, StoreKobanDelta and OnLeaveAttacker.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Completion.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "lib/SimpleInstance.h"
#include "rules/siege/DamageRule.h"
#include "rules/siege/Siege.h"

class RankStars;
struct BushoDataItem;
struct ShiroDataItem;

class AttackPanel : public SimpleInstance<AttackPanel> {
 public:
  static constexpr std::string_view kClassName = "AttackPanel";
  static constexpr float kBackdropAlpha = 192.0f / 255.0f;
  static constexpr float kFadeTime = 0.25f;
  static constexpr float kWindowDropY = 256;
  static constexpr float kHpCountTime = 0.5f;
  static constexpr float kMoraleCountTime = 1.5f;
  static constexpr float kDamageRise = 64;
  static constexpr float kDamageRiseTime = 1.2f;
  static constexpr float kDamageCountTime = 1.6f;
  static constexpr float kDamageShakeTime = 1.2f;
  static constexpr int kLeaderSe = 14;
  static constexpr int kStrongLeaderSe = 17;
  static constexpr int kLeaderSe2 = 18;
  static constexpr int kRedDieSe = 22;
  static constexpr int kBlueDieSe = 8;
  static constexpr int kDiceSe = 24;
  static constexpr int kNoRiceSe = 33;
  static constexpr int kHelpCategory = 1;
  static constexpr float kTipTime = 3;
  static constexpr float kTipOffsetY = -800;
  static constexpr float kRetreatTimeScale = 3;
  static constexpr const char* kLeaderSpriteBase = "portraits/portrait_";
  static constexpr std::array<const char*, 4> kMangaSprites{"battle/manga_0", "battle/manga_1",
                                                            "battle/manga_2", "battle/manga_3"};
  static constexpr std::array<const char*, 3> kMangaSpritesForLeader{
      "battle/manga_leader_0", "battle/manga_leader_1", "battle/manga_leader_2"};

  // Doors to screens built elsewhere, set when they exist.
  struct Openers {
    // Replaces the roster (BushoListPanel) for the next dispatch: tests that
    // dispatch by themselves. Unset: the roster opens under the siege's parent.
    std::function<void(eng::Node& parent)> roster;
  };
  static inline Openers openers;
  // A release on the leader's name while a leader faces the player asks for a web
  // search of the name without its blanks (GameRewards::LaunchGoogle); set, this
  // takes the name instead (tests).
  static inline std::function<void(const std::string& name)> onSearchBushoName;

  // The siege of `castle` on the game canvas, as the war animation opens it.
  static AttackPanel* Open(const ShiroDataItem& castle);

  eng::OpacityGroup* rootGroup = nullptr;
  eng::Image* backdrop = nullptr;
  Bound<eng::OpacityGroup> windowBg{this, "windowBg"};
  Bound<eng::Text> shiroNameText{this, "shiroNameText"};
  Bound<eng::Image> shiroImage{this, "shiroImage"};
  Bound<eng::Text> hpText{this, "hpText"};
  Bound<eng::Text> hpDamageText{this, "hpDamageText"};
  Bound<eng::Image> moraleImage{this, "moraleImage"};
  Bound<eng::Text> moraleText{this, "moraleText"};
  Bound<eng::Text> moraleDamageText{this, "moraleDamageText"};
  Bound<eng::Text> moraleMsgText{this, "moraleMsgText"};
  Bound<eng::Node> fukidashiBg{this, "fukidashiBg"};
  Bound<eng::Image> moraleGauge{this, "moraleGauge"};
  Bound<eng::Node> moraleBlock{this, "moraleBlock"};
  Bound<eng::Image> mangaImage{this, "mangaImage"};
  Bound<eng::Text> leaderNameText{this, "leaderNameText"};
  Bound<eng::Image> leaderIcon{this, "leaderIcon"};
  RankStars* leaderRankStars = nullptr;
  Bound<eng::Text> leaderMsgText{this, "leaderMsgText"};
  Bound<eng::Image> locked{this, "locked"};
  Bound<eng::Image> mangaImageForLeader{this, "mangaImageForLeader"};
  Bound<eng::Node> footerButtonGroup{this, "footerButtonGroup"};
  Bound<eng::Button> shiroViewButton{this, "shiroViewButton"};
  Bound<eng::Button> hengeButton{this, "hengeButton"};
  Bound<eng::Button> kenjyoButton{this, "kenjyoButton"};
  Bound<eng::Button> helpButton{this, "helpButton"};
  Bound<eng::Button> rosterButton{this, "rosterButton"};
  eng::Vec2 hpDamageTextStartPos, moraleDamageTextStartPos;

  void Init() override;
  // Plays the opening on `castle`; `callback` runs at its end (the roster is open).
  void Show(const ShiroDataItem& castle, std::function<void()> callback = {});

  Siege& GetSiege() { return *siege; }
  int GetHp() const { return siege->GetHp(); }
  int GetMoralLevel() const { return siege->GetMoralLevel(); }

  void ShowBushoListPanel();
  // The roster's 戻る uncovers the siege (the castle, the footer); the roster
  // button that then shows, or a tap on the siege, brings the roster back for the
  // same dispatch.
  bool OnPointerClick(eng::PointerEvent& e) override;
  void OnClickRosterButton();
  // The roster's go action: the siege counts `busho` and its turn opens.
  void Dispatch(const BushoDataItem& busho);
  // The roster dispatched `busho`: the siege counts it, the footer hides.
  void OnDecideAttacker(const BushoDataItem& busho);
  bool IsBushoAttacked(int bushoId) const { return siege->IsBushoAttacked(bushoId); }
  // One landed die: the rule decides, the screen shows it; the result completes
  // when its animation has ended.
  eng::Completion<> ProcDamage(const BushoDataItem& busho, int diceNum, const DamageBonus& bonus = {});
  void StoreKobanDelta(int bushoId, int deltaKoban) { siege->StoreKobanDelta(bushoId, deltaKoban); }
  // The attacker's window has closed: fall, rice out, army spent, or the next dispatch.
  void OnLeaveAttacker(const BushoDataItem& busho);
  // Ends the battle with `reasonNum` (1 rice out, 2 army spent): the results are
  // written, the army panel and the siege leave, the map plays the game over.
  void OnFinishBattle(int reasonNum);

  // The leader facing the player, as the techniques change it.
  bool IsFocusedBusho() const { return siege->IsFocusedBusho(); }
  const BushoDataItem* GetFocusedBusho() const { return siege->GetFocusedBusho(); }
  // A taunt or rumour draws a leader out: the old one leaves, the new one speaks
  // and then stands with its portrait, name and stars. Nobody to draw out: nothing.
  eng::Routine FocusBusho(const BushoDataItem* attacker);
  // A capture or recruit was decided: the leader's line for the beginner wait, then "---".
  eng::Routine UnfocusBusho(bool isSuccess, bool isBluePlan);

  void UpdateHpText(int hp);
  void UpdateMoraleText(int morale);
  void ShowFooterButtons(bool isVisible);

  void OnClickShiroViewButton();
  void OnClickHelpButton();
  void OnClickHengeButton();
  void OnClickKenjyoButton();
  void OnPointerUpBushoName();

 private:
  eng::Routine Opening(const ShiroDataItem* castle, std::function<void()> callback);
  void OpenRoster();
  bool IsAwaitingRoster() const;
  eng::Routine OfferRosterAfter(eng::Completion<> rosterClosed);
  eng::Routine ShowLeaderEntrance();
  eng::Routine PopLeaderReactions();
  eng::Routine DieAnimation(Siege::DieResult result, bool isBlue, eng::Completion<> done);
  eng::Routine AfterAttacker(const BushoDataItem* busho);
  eng::Routine Withdraw(const BushoDataItem* leader);
  eng::Routine Henge();
  void ShowLeader(const BushoDataItem& leader);
  void HideLeader();
  void ShowTipThenFooter(const std::string& tip, bool isRetreat);
  void LeaveBattle();
  float BeginnerWait() const;

  std::optional<Siege> siege;
  std::string prevMoraleLabel;
  bool isFinished = false;
  bool isRosterOffered = false;      // the opening has asked for the first dispatch
  eng::Random visualRandom{0x5EED};  // which reaction picture shows: not a rule, not the shared draws
  eng::Tween balloonPunch;
};
