#pragma once
// The scene controller: exists once while the scene is loaded (Instance), runs the
// start-up, owns the user-interface roots, the run-time flags, the input gate,
// battle mode and the joined-warlords queue, and owns the progress record. The
// rules behind its members live in progress/, rules/ and data/; each member here
// joins them with the scene in a line or two. What it starts and calls above
// itself (managers, sound, the ranking client) is handed to it (HubServices).
//
// Nodes it looks up by name when the scene is built (all optional until the
// screens exist): canvases "GameCanvas", "AutoPlayCanvas", "AdCanvas",
// "DebugCanvas" under the scene root; "FrameT" and "FrameB" anywhere below it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Completion.h"
#include "engine/scene/Component.h"
#include "hub/HubServices.h"
#include "hub/InputGate.h"
#include "hub/ScreenOpener.h"
#include "lib/PanelHost.h"
#include "progress/BattleParams.h"
#include "progress/KobanBook.h"
#include "progress/ProgressKeys.h"
#include "progress/ProgressRecord.h"
#include "rules/campaign/JoinBushoInfo.h"

namespace eng {
class Node;
class Routine;  // the opening sequence section
class Scene;
}  // namespace eng
class BushoDataItem;
class HelpDataItem;
class MasterData;

class GameScene : public eng::Component, public ProgressKeys, public BattleParams, public PanelHost {
 public:
  using JoinBushoInfo = ::JoinBushoInfo;
  enum kReactionCurveType : int { CustomPunch = 0 };

  // The scene controller, for the screens: they live only while it does, so it
  // exists whenever they ask (its absence is a fault, logged before the abort).
  static GameScene& Get();
  // Null when no scene is loaded: only for callers that run without one.
  static GameScene* Instance() { return instance_; }
  // How a screen opens or tells another (ScreenRequests.h); the screens register
  // with it at start-up and it outlives every reload of the scene.
  static ScreenOpener& Opener();

  // --- scene and start-up ------------------------------------------------------
  // What the game above hands the hub, once before the first scene (HubServices).
  static void Install(HubServices services);
  static const HubServices& GetServices();
  // Builds the scene: `layout` makes the canvases, then a node "GameScene" with the
  // controller is added and the start-up runs. BackToTitle repeats this.
  static void LoadScene(std::function<void(eng::Scene&)> layout);
  // The same, into a scene that is being (re)built now.
  static void BuildScene(eng::Scene& scene, std::function<void(eng::Scene&)> layout);
  // Start-up: managers, master data, save store (in that order). A master-data
  // failure stops it; StartupError() then names the resource and the cause.
  void Awake();
  bool IsStarted() const { return startupError_.empty(); }
  const std::string& StartupError() const { return startupError_; }
  void OnDestroy() override;
  // Reloads the scene once the current frame has ended (never under a running
  // panel's feet): panels and the controller are rebuilt, managers and the open
  // save store stay.
  void BackToTitle();

  // --- user-interface roots (the panels' host) -------------------------------------
  eng::Node* GetGameCanvas() const override { return gameCanvas; }
  eng::Node* GetFrameT() const { return frameT; }
  eng::Node* GetFrameB() const { return frameB; }
  eng::Node* GetAutoPlayCanvas() const { return autoPlayCanvas; }
  eng::Node* GetDebugCanvas() const { return debugCanvas; }
  const eng::AnimationCurve& GetReactionCurve(kReactionCurveType t) const;
  const eng::AnimationCurve& GetButtonReactionCurve() const override { return GetReactionCurve(CustomPunch); }
  void PlayPanelSE(int seId) override;

  // --- input gate, auto-play, speed-up, developer switches -------------------------
  void SetEnabledEventSystem(bool enabled) { inputGate_.SetEnabledEventSystem(enabled); }
  // Whether taps get through: no input block is held, by the gate or anyone else.
  bool IsEnabledEventSystem() const;
  bool IsAutoPlay() const { return isAutoPlay; }
  void SetAutoPlay(bool b) { isAutoPlay = b; }
  bool IsSpeedUp() const { return isSpeedUp; }
  void SetSpeedUp(bool b);  // time scale 2, or back to 1
  bool DebugSpeedUp = false;
  bool DebugBigDamage = false;  // the siege multiplies dice damage by 10
  bool DebugBigKoban = false;   // an attack's coins are multiplied by 5

  // --- master data, the record and its coins ------------------------------------------
  // Screens read and change the progress record through Record() and the warlords'
  // coins and levels through Koban(); the members below are those that join the
  // record with the scene, the master data or the clock.
  const MasterData& Data() const;
  // The progress record on the open save store; there is none before start-up
  // opened the store (or when it stopped before), and asking then is a fault.
  ProgressRecord& Record();
  const ProgressRecord& Record() const;
  KobanBook Koban() { return KobanBook(Record(), Data()); }
  // Help pages of a category; the first-clear pages once any region is cleared.
  std::vector<const HelpDataItem*> GetHelpDataItemsByHelpCategory(int helpCategory) const;
  static std::string CreateUserName() { return ProgressRecord::CreateUserName(); }

  // --- music volume and ranking-name words (bodies in GameSceneGuidance.cpp) ---------
  void InitVolume();  // both mixer groups from the stored levels
  void Mute();        // both mixer groups silent (while a rewarded ad plays)
  int GetBGMVolLevel() const;
  void ChangeBGMVolLevel();  // next level (4 wraps to 0), stored and applied
  int GetSEVolLevel() const;
  void ChangeSEVolLevel();
  std::vector<std::string> GetNameWordList() const;  // the base words, then the earned ones
  // --- end of music volume and ranking-name words ------------------------------------

  // --- the campaign under way, coins and levels ----------------------------------------------
  // Tired and the map is shown: the warlord fights with one rank star less.
  bool IsTiredOnMap(int bushoId) const;
  // The warlord's technique name with his level's "+" marks.
  std::string GetAttackPlanName(const BushoDataItem& busho);

  // --- calendar, seasons, daily bonus, local day records ------------------------------------------
  std::string GetDateText() const;
  static int GetTerm(int day);
  void SetSeasonNum();
  void OnChangeSeason() { Record().ClearPlayingData(); }
  // The title's season check at start; true when a new season was entered.
  bool ReconcileSeason();
  int IsExistsLoginBonus() const;
  void OnAddedLoginBonus();
  static std::string GetElapsedDaysRankingKey(int areaId, int seasonNum);
  std::vector<std::string> GetElapsedDaysRankingList(int areaId, int seasonNum) const;
  std::vector<std::string> AddElapsedDaysRanking(int areaId, std::string_view elem) const;
  std::vector<std::string> AddElapsedDaysRanking(std::string_view elem) const;
  void AddElapsedDaysRankingAndSave(int areaId, std::string_view elem);
  void AddElapsedDaysRankingAndSave(std::string_view elem);

  // --- region and the new campaign ---------------------------------------------------------------------
  void SetAreaId(int id) { areaId = id; }
  int GetAreaId() const { return areaId; }
  std::string GetAreaName(int id = -1) const;
  int GetHonkyoShiroId() const;  // -1 with no castle owned
  std::string GetHonkyoShiroName() const;
  static std::string GetStartInfoClassName();
  int CalcInitKomePlayCountBonus();
  int CalcInitKomeBushoUnlockBonus();
  // The starting record (class GetStartInfoClassName(), fields shiroId and shiroName)
  // goes to the online backend through the ranking client, or through this when a
  // test has set it.
  static inline std::function<void(int shiroId, const std::string& shiroName)> sendStartInfo;
  void OnSelectStartShiro(int shiroId);
  bool IsEnableOtherAreaArmy() const;

  // --- campaign events (PlayNewComer joins them with the newcomer window) --------------------------------
  void OnStartBattle();
  void OnFinishBattle(int reasonNum);
  void OnOccupation(int shiroId, const std::vector<int>& tiredBushoList);
  void JoinBusho(JoinBushoInfo& joinBushoInfo);
  bool IsGameClear();
  void OnGameClear();
  void OnGameOver();
  bool ExecKenjyo();

  // --- opening sequence and newcomer presentation (bodies in campaign/opening/) ---------------
  // The opening sequence: title, map, a new or the resumed campaign, the daily reward.
  // The game's scene starts it on its first frame; it belongs to the controller's node.
  void StartOpeningSequence();
  eng::Routine OpeningSequence();
  // Presents the queued joins (newComerList) in the newcomer window, then calls
  // callback; the result completes at the same moment.
  eng::Completion<> PlayNewComer(std::function<void()> callback = {});
  // --- end of opening sequence and newcomer presentation ----------------------------------------

  // --- transient state
  // --------------------------------------------------------------------------------------
  std::vector<JoinBushoInfo> newComerList;
  int areaId = 0;
  bool isAutoPlay = false;
  bool isSpeedUp = false;
  std::vector<eng::AnimationCurve> reactionCurves;  // by kReactionCurveType

 private:
  void FindSceneNodes();

  static inline GameScene* instance_ = nullptr;
  eng::Node* gameCanvas = nullptr;
  eng::Node* frameT = nullptr;
  eng::Node* frameB = nullptr;
  eng::Node* autoPlayCanvas = nullptr;
  eng::Node* adCanvas = nullptr;
  eng::Node* debugCanvas = nullptr;
  std::optional<ProgressRecord> record_;  // on the save store, once start-up opened it
  InputGate inputGate_;                   // its blocks go with the controller
  std::string startupError_;
};
