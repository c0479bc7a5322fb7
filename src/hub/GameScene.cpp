/*
 * Builds the scene, starts the game and joins the progress record and master data with the rules.
 * LoadScene and BuildScene store the layout; BuildWithLayout runs it and adds the controller,
 * whose Awake creates the managers, loads the master data, opens the save store and makes the
 * record. BackToTitle repeats that build from the stored layout. The layout and the services sit
 * in function statics, so they outlast a controller. Many later members go through Record(), which
 * aborts unless Awake got to its end.
 */
#include "hub/GameScene.h"

#include <algorithm>
#include <cstdlib>

#include "data/GameConstants.h"
#include "data/GameDataManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "lib/SaveData.h"
#include "lib/TableViewSettings.h"
#include "progress/Calendar.h"
#include "progress/DayRecords.h"
#include "progress/LoginBonus.h"
#include "progress/SeasonRule.h"
#include "rules/campaign/CampaignEvents.h"
#include "rules/campaign/NewCampaign.h"
#include "rules/campaign/RegionRules.h"

namespace {

// Kept outside the controller because a reload destroys the controller, while BuildWithLayout
// needs the layout again to rebuild the canvases.
std::function<void(eng::Scene&)>& SceneLayout() {
  static std::function<void(eng::Scene&)> layout;
  return layout;
}

// Members of the services may be left empty, so the code here tests a function before calling it.
HubServices& Services() {
  static HubServices services;
  return services;
}

// The game's own components that layout templates may carry ("tableView", and
// those handed, "sampleSound"), registered before the first template is read.
void RegisterTemplateComponents() {
  TableViewSettings::Register();
  if (Services().registerTemplateComponents) Services().registerTemplateComponents();
}

// Does not return, which lets both Record() accessors dereference the optional right after their
// check.
[[noreturn]] void NoRecord(const std::string& startupError) {
  eng::Log::Error("no progress record: the save store was never opened (start-up stopped: " + startupError +
                  ")");
  std::abort();
}

// Builds the scene's tree: the canvases first, then the controller, whose start-up
// looks the canvases up.
void BuildWithLayout(eng::Scene& scene) {
  RegisterTemplateComponents();
  if (SceneLayout()) SceneLayout()(scene);
  scene.Root().CreateChild("GameScene")->AddComponent<GameScene>()->Awake();
}

}  // namespace

// --- scene and start-up -------------------------------------------------------------

void GameScene::Install(HubServices services) { Services() = std::move(services); }

const HubServices& GameScene::GetServices() { return Services(); }

void GameScene::LoadScene(std::function<void(eng::Scene&)> layout) {
  // Stored before the reload, because BuildWithLayout takes just the scene and reads the layout
  // from here.
  SceneLayout() = std::move(layout);
  eng::Scene::Current().Reload(BuildWithLayout);
}

void GameScene::BuildScene(eng::Scene& scene, std::function<void(eng::Scene&)> layout) {
  SceneLayout() = std::move(layout);
  BuildWithLayout(scene);
}

GameScene& GameScene::Get() {
  if (!instance_) {
    eng::Log::Error("no scene controller: a screen ran outside the game's scene");
    std::abort();
  }
  return *instance_;
}

ScreenOpener& GameScene::Opener() {
  static ScreenOpener opener;
  return opener;
}

void GameScene::Awake() {
  // Set first, so that code called during the rest of start-up can already reach the controller
  // through Get() or Instance().
  instance_ = this;
  FindSceneNodes();
  PanelHost::Install(*this);
  // Index 0 is CustomPunch: it rises from 0 to 1 in the first 0.3 of the time and falls back to 0
  // by the end, passing 0.5 at 0.65.
  reactionCurves = {eng::AnimationCurve::Polyline({{0.0f, 0.0f}, {0.3f, 1.0f}, {1.0f, 0.0f}})};
  // The video-ad client's own logging is switched off by the ad managers, which
  // wrap that client. The managers, in the order handed (sound, the two ad
  // managers, the store); a reloaded scene finds them.
  GameDataManager::CreateManager();
  // This loop finishes before the init loop below begins, so a manager's init can look up another
  // manager whatever their order.
  for (const auto& manager : Services().managers)
    if (manager.create) manager.create();
  // Master data, then sound, then the store; again after every reload.
  GameDataManager::Instance()->Init();
  // On a failure the managers handed in are created but not initialised, the store stays closed
  // and record_ stays empty. IsStarted() then returns false.
  if (!GameDataManager::Instance()->IsLoaded()) {
    startupError_ = GameDataManager::Instance()->LoadError();
    eng::Log::Error("start-up stopped: " + startupError_);
    return;
  }
  for (const auto& manager : Services().managers)
    if (manager.init) manager.init();
  // Multi-touch stays off and the screen awake: the window sets both for the whole run.
  if (adCanvas) adCanvas->SetActive(false);
  // The controller handed over has no record yet, so the hook must not call Record() while it
  // runs.
  if (Services().beforeStoreOpens) Services().beforeStoreOpens(*this);  // the developer menu's button
  SaveData::Init(false);  // last: a reload finds the store open and keeps it
  record_.emplace(*SaveData::Savedatabase(), *this);
}

ProgressRecord& GameScene::Record() {
  if (!record_) NoRecord(startupError_);
  return *record_;
}

const ProgressRecord& GameScene::Record() const {
  if (!record_) NoRecord(startupError_);
  return *record_;
}

// The canvases must sit directly under the root, while the frames may be at any depth. A node may
// be missing, which is why Awake tests adCanvas before hiding it.
void GameScene::FindSceneNodes() {
  auto& root = eng::Scene::Current().Root();
  gameCanvas = root.FindChild("GameCanvas");
  autoPlayCanvas = root.FindChild("AutoPlayCanvas");
  adCanvas = root.FindChild("AdCanvas");
  debugCanvas = root.FindChild("DebugCanvas");
  frameT = root.FindDescendant("FrameT");
  frameB = root.FindDescendant("FrameB");
}

void GameScene::OnDestroy() {
  // The test keeps an old controller that is destroyed late from clearing the pointer of a newer
  // one.
  if (instance_ == this) instance_ = nullptr;
  PanelHost::Uninstall(*this);
  // The game clock's speed-up belongs to the controller that switched it on; the
  // next one starts with its speed button off, so the clock goes back to normal.
  if (isSpeedUp) SetSpeedUp(false);
}

void GameScene::BackToTitle() { eng::Scene::Current().RequestReload(BuildWithLayout); }

const eng::AnimationCurve& GameScene::GetReactionCurve(kReactionCurveType t) const {
  // Static because the method returns a reference. A negative type turns into a huge index in the
  // cast below, so it gets this empty curve too.
  static const eng::AnimationCurve none;
  const auto index = static_cast<size_t>(t);
  return index < reactionCurves.size() ? reactionCurves[index] : none;
}

void GameScene::PlayPanelSE(int seId) {
  // Without a handed sound function the panels are silent and no error is logged.
  if (Services().playSE) Services().playSE(seId);
}

bool GameScene::IsEnabledEventSystem() const { return eng::InputDispatcher::Instance().IsEnabled(); }

void GameScene::SetSpeedUp(bool b) {
  isSpeedUp = b;
  eng::Time::SetTimeScale(b ? 2.0f : 1.0f);
}

const MasterData& GameScene::Data() const {
  // Before the data manager exists callers get this empty data instead of a null, so they need no
  // check of their own.
  static const MasterData empty;
  const auto* manager = GameDataManager::Instance();
  return manager ? static_cast<const MasterData&>(*manager) : empty;
}

std::vector<const HelpDataItem*> GameScene::GetHelpDataItemsByHelpCategory(int helpCategory) const {
  return Data().GetHelpDataItemsByHelpCategory(helpCategory, !Record().GetClearedAreaList().empty());
}

std::string GameScene::GetAttackPlanName(const BushoDataItem& busho) {
  const auto* plan = Data().GetAttackPlanDataItem(busho.GetAttackPlanId());
  // A plan id without a data item passes an empty name on instead of failing.
  return busho.GetAttackPlanName(plan ? plan->Name : std::string(), Koban().CalcBushoLevel(busho.Id));
}

bool GameScene::IsTiredOnMap(int bushoId) const {
  // Away from the map panel nobody counts as tired, even a warlord on the record's tired list.
  if (!eng::Scene::Current().Find("GameCanvas/MapPanel")) return false;
  const auto tired = Record().GetTiredBushoList();
  return std::find(tired.begin(), tired.end(), bushoId) != tired.end();
}

// --- calendar, seasons, daily bonus, local day records ----------------------------------

std::string GameScene::GetDateText() const { return Calendar::GetDateText(Record().GetStoredDays()); }

int GameScene::GetTerm(int day) { return Calendar::GetTerm(day); }

void GameScene::SetSeasonNum() { Record().SetSeasonNum(GameConstants::SEASON_NUM); }

// StoreSeason saves the number but returns false, as no season was changed; only ChangeSeason
// returns true. The stored number is updated in both cases, so the next comparison starts from the
// current season.
bool GameScene::ReconcileSeason() {
  switch (SeasonRule::Decide(Record().GetStoredSeasonNum(), GameConstants::SEASON_NUM)) {
    case SeasonRule::kAction::None:
      return false;
    case SeasonRule::kAction::StoreSeason:
      SetSeasonNum();
      return false;
    case SeasonRule::kAction::ChangeSeason: {
      // The batch stays open until the return, so it spans both the clearing and the new season
      // number.
      ProgressRecord::Batch batch(Record());
      if (!Record().IsNewGame()) OnChangeSeason();
      SetSeasonNum();
      return true;
    }
  }
  return false;
}

// Gives a number of tickets, not a yes or no, worked out from the stored login date and the
// present time.
int GameScene::IsExistsLoginBonus() const {
  return LoginBonus::TicketsDue(Record().GetLoginDate(), eng::DateTime::Now().Ticks());
}

// Read IsExistsLoginBonus() before calling this: the login date it counts from is replaced here
// with the present time.
void GameScene::OnAddedLoginBonus() {
  ProgressRecord::Batch batch(Record());
  Record().SetLoginDate(eng::DateTime::Now().Ticks());
  Record().SetRewardedVideoAdTerm(0);
}

std::string GameScene::GetElapsedDaysRankingKey(int areaId, int seasonNum) {
  return DayRecords::GetElapsedDaysRankingKey(areaId, seasonNum);
}

std::vector<std::string> GameScene::GetElapsedDaysRankingList(int areaId, int seasonNum) const {
  return Record().GetStringList(GetElapsedDaysRankingKey(areaId, seasonNum));
}

// Works on a copy and saves nothing, so a screen can show the list with the new entry before
// AddElapsedDaysRankingAndSave stores it. The list is the one for the current season.
std::vector<std::string> GameScene::AddElapsedDaysRanking(int areaId, std::string_view elem) const {
  auto list = GetElapsedDaysRankingList(areaId, GameConstants::SEASON_NUM);
  list.emplace_back(elem);
  DayRecords::Sort(list);
  return list;
}

std::vector<std::string> GameScene::AddElapsedDaysRanking(std::string_view elem) const {
  // This areaId is the member, the region under way; in the two-argument overload the parameter
  // hides it.
  return AddElapsedDaysRanking(areaId, elem);
}

void GameScene::AddElapsedDaysRankingAndSave(int areaId, std::string_view elem) {
  Record().SetStringList(GetElapsedDaysRankingKey(areaId, GameConstants::SEASON_NUM),
                         AddElapsedDaysRanking(areaId, elem));
}

void GameScene::AddElapsedDaysRankingAndSave(std::string_view elem) {
  AddElapsedDaysRankingAndSave(areaId, elem);
}

// --- region and the new campaign ------------------------------------------------------------

std::string GameScene::GetAreaName(int id) const { return RegionRules::GetAreaName(id < 0 ? areaId : id); }

int GameScene::GetHonkyoShiroId() const {
  // The home castle is the first entry of the owned list, so changing that list's order can change
  // which castle this returns.
  const auto owned = Record().GetOwnedShiroIdList();
  return owned.empty() ? -1 : owned.front();
}

std::string GameScene::GetHonkyoShiroName() const {
  const auto* shiro = Data().GetShiroDataItem(GetHonkyoShiroId());
  // An id without a castle in the master data gives an empty name.
  return shiro ? shiro->Name : std::string();
}

std::string GameScene::GetStartInfoClassName() {
  const auto now = eng::DateTime::Now();
  return NewCampaign::GetStartInfoClassName(now.Year(), now.Month(), now.Day());
}

int GameScene::CalcInitKomePlayCountBonus() {
  // A NewCampaign lives for one call, so whatever must last between calls has to be in the record
  // or in newComerList.
  return NewCampaign(Record(), Data(), newComerList).CalcInitKomePlayCountBonus();
}

int GameScene::CalcInitKomeBushoUnlockBonus() {
  return NewCampaign(Record(), Data(), newComerList).CalcInitKomeBushoUnlockBonus();
}

void GameScene::OnSelectStartShiro(int shiroId) {
  const auto* shiro = Data().GetShiroDataItem(shiroId);
  const std::string shiroName = shiro ? shiro->Name : std::string();
  // One receiver at most gets the start report: sendStartInfo replaces the service when set, and
  // with neither the campaign still starts. The report goes out before the campaign rules change
  // the record.
  if (sendStartInfo)
    sendStartInfo(shiroId, shiroName);
  else if (Services().sendStartInfo)
    Services().sendStartInfo(shiroId, shiroName);
  NewCampaign(Record(), Data(), newComerList).OnSelectStartShiro(shiroId);
}

bool GameScene::IsEnableOtherAreaArmy() const {
  return RegionRules::IsEnableOtherAreaArmy(Record().GetClearedAreaList(), areaId);
}

// --- campaign events ----------------------------------------------------------------------------

void GameScene::OnStartBattle() { CampaignEvents(Record(), Data(), newComerList).OnStartBattle(); }
// Each event member here builds its own CampaignEvents on the same newComerList, so joins queued
// by one event are still there when PlayNewComer presents them.
void GameScene::OnFinishBattle(int reasonNum) {
  CampaignEvents(Record(), Data(), newComerList).OnFinishBattle(reasonNum);
}
void GameScene::OnOccupation(int shiroId, const std::vector<int>& tiredBushoList) {
  CampaignEvents(Record(), Data(), newComerList).OnOccupation(shiroId, tiredBushoList);
}
// The info is passed by non-const reference, so the caller's object may come back changed.
void GameScene::JoinBusho(JoinBushoInfo& joinBushoInfo) {
  CampaignEvents(Record(), Data(), newComerList).JoinBusho(joinBushoInfo);
}
// Even this question goes through Record(), so asking it before start-up has opened the store
// aborts the game.
bool GameScene::IsGameClear() { return CampaignEvents(Record(), Data(), newComerList).IsGameClear(); }
void GameScene::OnGameClear() { CampaignEvents(Record(), Data(), newComerList).OnGameClear(); }
void GameScene::OnGameOver() { CampaignEvents(Record(), Data(), newComerList).OnGameOver(); }
bool GameScene::ExecKenjyo() { return CampaignEvents(Record(), Data(), newComerList).ExecKenjyo(); }
