/*
 * Builds the map of the current region, moves the camera over it and leads the campaign from one
 * step to the next. Init lays out the pictures, creates a marker per castle and lifts the names
 * above them, and the panel stays transparent until the first FocusArea. The camera is imitated by
 * sliding the map layer under the fixed point `centerPos` and scaling the panel. After a siege,
 * Occupation runs the evaluation, the ownership marks and the newcomer in order, then OnContinue
 * picks the clear screen, the game-over screen or a new menu.
 */
#include "campaign/map/MapPanel.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "campaign/map/MapMenuPanel.h"
#include "campaign/map/Shiro.h"
#include "data/MasterData.h"
#include "data/ShiroDataItem.h"
#include "engine/core/Completion.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "guidance/SoundManager.h"
#include "hub/GameScene.h"
#include "hub/ScreenRequests.h"
#include "rules/campaign/MapRules.h"
#include "screens/clear/GameClearPanel.h"
#include "screens/eval/EvalPanel.h"
#include "screens/gameover/GameOverPanel.h"

namespace {

constexpr int kGameOverRiceReason = 1;

GameScene& Scene() { return GameScene::Get(); }

// A picture's rectangle in map units, from the picture index (docs/map.md).
struct PictureRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// Missing entries, wrong types and sizes of zero or less come back as nullopt, so callers need a
// single check. `at` and `get` throw on a missing or non-numeric field, and the catch turns that
// into the same result.
std::optional<PictureRect> ReadPictureRect(const nlohmann::json& index, const std::string& name) {
  const auto pictures = index.find("pictures");
  if (pictures == index.end() || !pictures->is_object()) return std::nullopt;
  const auto entry = pictures->find(name);
  if (entry == pictures->end() || !entry->is_object()) return std::nullopt;
  try {
    PictureRect r{entry->at("x").get<float>(), entry->at("y").get<float>(), entry->at("width").get<float>(),
                  entry->at("height").get<float>()};
    // The width and height become divisors when the layer's pivot is computed, so zero must not
    // get through.
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    return r;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace

void MapPanel::Init() {
  SimpleInstance::Init();
  group = BindRoot<eng::OpacityGroup>();
  group->alpha = 0;  // shown by the first framing
  ShowAreaPicture(Scene().GetAreaId());
  // The markers must exist before LiftNames, which measures them and takes their name plates.
  BuildShiroList();
  LiftNames();
  // Taken before a camera move has shifted the layer; later moves bring their target to this
  // point.
  centerPos = mapLayer->Rect().WorldPosition();
}

void MapPanel::BuildShiroList() {
  const int areaId = Scene().GetAreaId();
  Scene().Data().LoopShiroDataItem([this, areaId](const ShiroDataItem& record) {
    if (record.AreaId != areaId) return;
    eng::Node& marker = Panel::Instantiate(Shiro::kTemplateName, mapLayer);
    Shiro* shiro = marker.AddComponent<Shiro>();
    shiro->Init(record, Scene().Record().IsCompRewardObtained(record.Id));
    // The order here matters: LiftNames and FindAttackTarget build parallel lists and use their
    // indices in this one.
    shiroList.push_back(shiro);
  });
}

// Names are drawn above every marker: each plate moves to the name layer, keeping
// its size on screen (enlarged in regions framed from afar, MapRules::GetNameScale),
// and stands where it covers no other castle's marker or name.
void MapPanel::LiftNames() {
  const float nameScale = MapRules::GetNameScale(Scene().GetAreaId());
  nameLayer->SetAsLastSibling();
  nameLayer->Rect().SetLocalPosition({0, 0});  // on the map's origin, as the markers' positions are
  std::vector<MapRules::NamePlate> plates;
  std::vector<eng::Rect> markers;
  for (const Shiro* shiro : shiroList) {
    const eng::RectTransform& marker = shiro->GetNode().Rect();
    const eng::Vec2 at = marker.LocalPosition(), scale = marker.localScale;
    // The plate is measured at its final size on the layer. A 100 by 30 text on a marker scaled
    // 0.5 with a name scale of 1.5 counts as 75 by 22.5.
    MapRules::NamePlate plate{{}, shiro->nameText->GetNode().Rect().Size() * scale * nameScale};
    // Candidate places are offsets from the marker, so they take its scale but not the name
    // enlargement.
    for (const eng::Vec2 place : shiro->NamePlaces()) plate.places.push_back(at + place * scale);
    plates.push_back(std::move(plate));
    const eng::RectTransform& base = shiro->buttonImage->GetNode().Rect();
    const eng::Rect r = base.LocalRect();
    // Brings the corner of the button picture into layer units. For a marker at (200, 100) scaled
    // 0.5, a picture at (0, 10) with its corner at (-20, -20) gives (190, 95).
    const eng::Vec2 corner = at + (base.LocalPosition() + eng::Vec2{r.x, r.y}) * scale;
    markers.push_back({corner.x, corner.y, r.width * scale.x, r.height * scale.y});
  }
  // Runs after the loop because placing a name needs the plates and markers of the whole region,
  // not just those seen so far.
  const std::vector<eng::Vec2> places = MapRules::PlaceNames(plates, markers);
  for (size_t i = 0; i < shiroList.size(); ++i) {
    eng::Node& name = shiroList[i]->nameText->GetNode();
    name.SetParent(nameLayer);
    name.SetName("Name_" + std::to_string(shiroList[i]->GetId()));
    // Under the name layer the plate no longer inherits the marker's scale, so that factor is
    // multiplied in here.
    name.Rect().localScale = shiroList[i]->GetNode().Rect().localScale * nameScale;
    name.Rect().SetLocalPosition(places[i]);
  }
}

// The layer shows the whole country; the region's own picture, eight times as
// dense, lies over it so the map stays sharp at the region's zoom. The layer's
// pivot is the map's origin, so a castle's PosX/PosY is its local position.
void MapPanel::ShowAreaPicture(int areaId) {
  const auto text = eng::Resources::LoadText(kPictureIndex);
  // Exceptions are switched off: malformed JSON gives a discarded value, and ReadPictureRect then
  // finds nothing in it.
  const auto index = nlohmann::json::parse(text.value_or(""), nullptr, false);
  const auto all = ReadPictureRect(index, "map/map_all");
  if (!all) {
    eng::Log::Error(std::string(kPictureIndex) +
                    ": no rectangle for map/map_all; the map keeps its template layout");
  } else {
    eng::RectTransform& layer = mapLayer->Rect();
    // Saved because the size and pivot change below; setting it again afterwards puts the new
    // pivot where the old one stood.
    const eng::Vec2 at = layer.LocalPosition();
    layer.sizeDelta = {all->width, all->height};
    // Puts the pivot on map point (0, 0). A picture starting at x -100 and 400 wide gets 100 / 400
    // = 0.25.
    layer.pivot = {-all->x / all->width, -all->y / all->height};
    layer.SetLocalPosition(at);
  }
  const std::string name = "map/map_area" + std::to_string(areaId);
  const auto area = ReadPictureRect(index, name);
  // A region without its own picture hides this image, leaving the country picture visible.
  areaImage->GetNode().SetActive(area.has_value());
  if (!area) return;
  areaImage->sprite = name;
  eng::RectTransform& rect = areaImage->GetNode().Rect();
  // With the pivot in the corner, the x and y from the index serve directly as the position.
  rect.pivot = {0, 0};
  rect.sizeDelta = {area->width, area->height};
  rect.SetLocalPosition({area->x, area->y});
}

// --- camera moves --------------------------------------------------------------------------

void MapPanel::MoveLayerToCenter(eng::Vec2 worldPoint, std::function<void()> then) {
  // The layer moves by the opposite of the target's offset: with the centre at (0, 0), a castle at
  // (120, -40) needs a move of (-120, 40).
  layerMove =
      eng::DoBlendableMoveBy(*mapLayer, centerPos - worldPoint, kMoveTime).SetEase(eng::Ease::InOutSine);
  layerMove.OnComplete(std::move(then));
}

eng::Routine MapPanel::FrameArea(eng::Vec2 centre, float zoom, std::function<void()> callback) {
  eng::InputBlock block = eng::InputDispatcher::Instance().Block();
  // The centre was measured at the current scale, so the move is finished before the zoom changes
  // that scale.
  layerMove = eng::DoBlendableMoveBy(*mapLayer, centerPos - centre, kMoveTime).SetEase(eng::Ease::InOutSine);
  co_await layerMove;
  panelZoom = eng::DoScale(GetNode(), zoom, kZoomTime).SetEase(eng::Ease::InOutSine);
  co_await panelZoom;
  // Input opens before the callback, so the callback runs unblocked and may take a block of its
  // own.
  block.Release();
  if (callback) callback();
}

// A new map is framed before it is seen: placed and zoomed at once, then faded in.
eng::Routine MapPanel::RevealFramed(eng::Vec2 centre, float zoom, std::function<void()> callback) {
  eng::InputBlock block = eng::InputDispatcher::Instance().Block();
  eng::RectTransform& layer = mapLayer->Rect();
  // Position and scale are set without tweens while the group is still transparent, so the jump is
  // not seen.
  layer.SetWorldPosition(layer.WorldPosition() + (centerPos - centre));
  GetNode().Rect().localScale = {zoom, zoom};
  reveal = eng::DoFade(*group, 1, kRevealTime);
  co_await reveal;
  block.Release();
  if (callback) callback();
}

void MapPanel::FocusArea(std::function<void()> callback) {
  std::vector<eng::Vec2> points;
  // World positions are read at each call, so earlier slides and zooms are already part of them.
  for (const Shiro* shiro : shiroList) points.push_back(shiro->GetNode().Rect().WorldPosition());
  const int areaId = Scene().GetAreaId();
  if (points.empty())
    eng::Log::Warning("MapPanel.FocusArea: region " + std::to_string(areaId) + " has no castles");
  // With no castles the centre is the fixed point itself, which makes the move zero and leaves
  // just the zoom.
  const eng::Vec2 centre = points.empty() ? centerPos : MapRules::FrameCenter(points);
  const float zoom = MapRules::GetAreaZoom(areaId);
  if (!framed) {
    // Set before the routine starts, so a second call during the fade takes the FrameArea path.
    framed = true;
    GetNode().StartRoutine(RevealFramed(centre, zoom, std::move(callback)), "MapPanel.RevealFramed");
    return;
  }
  GetNode().StartRoutine(FrameArea(centre, zoom, std::move(callback)), "MapPanel.FocusArea");
}

void MapPanel::FocusShiro(Shiro& shiro, float scale, std::function<void()> callback) {
  // A marker from elsewhere is refused, and the callback is not called in that case.
  if (std::find(shiroList.begin(), shiroList.end(), &shiro) == shiroList.end()) {
    eng::Log::Warning("MapPanel.FocusShiro: castle " + std::to_string(shiro.GetId()) + " is not on the map");
    return;
  }
  MoveLayerToCenter(shiro.GetNode().Rect().WorldPosition(), [this, scale, callback = std::move(callback)] {
    panelZoom = eng::DoScale(GetNode(), scale, kZoomTime).SetEase(eng::Ease::InOutSine);
    // Runs when the zoom starts, not when it ends; IsMoving tells when the zoom is over.
    if (callback) callback();
  });
}

bool MapPanel::IsMoving() const {
  return layerMove.IsPlaying() || panelZoom.IsPlaying() || reveal.IsPlaying();
}

// --- castle modes and the campaign's next step ----------------------------------------------

void MapPanel::OnNewGame() {
  for (Shiro* shiro : shiroList) {
    shiro->SetNewGameMode([](int shiroId) {
      // A second tap before the map has left start selection must not start a
      // second campaign over the first.
      if (Scene().Record().IsNewGame()) Scene().OnSelectStartShiro(shiroId);
    });
  }
}

void MapPanel::RefreshShiroAll() {
  const auto owned = Scene().Record().GetOwnedShiroIdList();
  for (Shiro* shiro : shiroList) {
    // Replaces the start-selection mode on every marker, then marks ownership from the record as
    // it is now.
    shiro->SetMode(Shiro::kMode::Attack);
    shiro->SetOwned(std::find(owned.begin(), owned.end(), shiro->GetId()) != owned.end());
  }
}

// Returns true when the campaign goes on with a new menu, and false when an end screen was opened
// instead.
bool MapPanel::OnContinue() {
  // A last battle that took the final castle and left no rice counts as won.
  if (Scene().IsGameClear()) {
    OpenGameClear();
    return false;
  }
  if (Scene().Record().IsGameOver()) {
    OpenGameOver();
    return false;
  }
  MapMenuPanel::CreateInstance(GetNode().Parent());
  return true;
}

void MapPanel::OpenGameClear() {
  // A set opener takes the place of the built-in screen and receives the same parent node.
  if (openers.gameClear)
    openers.gameClear(*GetNode().Parent());
  else
    GameClearPanel::CreateInstance(GetNode().Parent());
}

void MapPanel::OpenGameOver() {
  if (openers.gameOver)
    openers.gameOver(*GetNode().Parent());
  else
    GameOverPanel::CreateInstance(GetNode().Parent());
}

// --- attack ------------------------------------------------------------------------------------

void MapPanel::OfferAdBalloon(Shiro& marker) {
  // The balloon is offered at the home castle alone, and only once its feature has been released.
  if (marker.GetId() != Scene().GetHonkyoShiroId() || !Scene().Record().IsReleasedFeature(kAdBalloonFeature))
    return;
  marker.CreateAdBalloon();
}

Shiro* MapPanel::FindShiro(int shiroId) const {
  for (Shiro* shiro : shiroList)
    if (shiro->GetId() == shiroId) return shiro;
  return nullptr;
}

Shiro* MapPanel::FindAttackTarget() const {
  std::vector<MapRules::Castle> castles;
  for (const Shiro* shiro : shiroList)
    castles.push_back({shiro->GetId(), shiro->GetNode().Rect().WorldPosition()});
  // The rule returns an index into `castles`, which was filled in shiroList order, so it fits both
  // lists; a negative index means no target.
  const int index =
      MapRules::FindAttackTarget(castles, Scene().Record().GetOwnedShiroIdList(), Scene().GetHonkyoShiroId());
  return index < 0 ? nullptr : shiroList[static_cast<size_t>(index)];
}

void MapPanel::OnClickAttackButton() {
  Shiro* home = FindShiro(Scene().GetHonkyoShiroId());
  if (!home) {
    eng::Log::Warning("MapPanel.OnClickAttackButton: the home castle is not on the map; no attack");
    return;
  }
  Shiro* target = FindAttackTarget();
  // The bubble is placed before the war start plays on the home marker. With no target the home
  // castle still plays its part, without a target marker.
  if (target) home->PlaceBubbleAwayFrom(*target);
  home->PlayWarStart();
  if (target) target->PlayWarTarget();
}

// --- after a siege -------------------------------------------------------------------------------

void MapPanel::OnOccupation(const ShiroDataItem& shiroDataItem, const std::vector<int>& /*tiredBushoList*/,
                            int elapsedDays, int eval) {
  // The master record outlives the panel; the caller's reference may not.
  const ShiroDataItem* shiro = Scene().Data().GetShiroDataItem(shiroDataItem.Id);
  if (!shiro) {
    eng::Log::Warning("MapPanel.OnOccupation: no castle " + std::to_string(shiroDataItem.Id));
    return;
  }
  GetNode().StartRoutine(Occupation(shiro, elapsedDays, eval), "MapPanel.Occupation");
}

eng::Routine MapPanel::Occupation(const ShiroDataItem* shiro, int elapsedDays, int eval) {
  if (SoundManager* sound = SoundManager::Instance()) {
    // The map music starts when the fade has ended. The manager is looked up again there because
    // it may be gone by then.
    sound->FadeOutBgm(MapMenuPanel::kBgmFadeTime, [] {
      if (SoundManager* s = SoundManager::Instance()) s->PlayBgm(kMapBgm);
    });
    sound->PlaySE(kOccupationSe);
  }
  co_await eng::WaitSeconds(0.5f);

  EvalPanel* evaluation = EvalPanel::CreateInstance(Scene().GetGameCanvas());
  evaluation->SetShiroName(shiro->Name);
  evaluation->Show([evaluation, elapsedDays, eval] { evaluation->PlaySeq(elapsedDays, eval); });
  // The routine rests here until the evaluation is closed, so the markers change after the player
  // has seen the result.
  co_await evaluation->Closed();

  // The home castle is marked as owned along with the captured one; if they are the same marker,
  // the repeated call sets the same state.
  const int homeId = Scene().GetHonkyoShiroId();
  for (Shiro* marker : shiroList) {
    if (marker->GetId() == shiro->Id) marker->SetOwned(true);
    if (marker->GetId() == homeId) {
      marker->SetOwned(true);
      OfferAdBalloon(*marker);
    }
  }

  // The newcomer scene is awaited in full before the camera returns to the region.
  co_await Scene().PlayNewComer();
  FocusArea({});
  // A fixed wait that is not tied to the end of the camera move started above.
  co_await eng::WaitSeconds(1);
  // The reason is recorded before OnContinue reads the state. OnContinue checks for a win first,
  // so no rice after the last castle still leads to the clear screen.
  if (Scene().Record().GetKomeCount() <= 0) Scene().Record().SetGameOverReason(kGameOverRiceReason);
  OnContinue();
}

void MapPanel::OnGameOver() { OnContinue(); }

void MapPanel::OnRewardedVideoAd() { Scene().PlayNewComer(); }

void MapPanel::RegisterRequests(ScreenOpener& opener) {
  using namespace ScreenRequest;
  // The handlers answer whether a map was there to take the request. For an occupation, true means
  // it was passed on, not that the sequence has finished.
  opener.Register<MapOccupation>([](const MapOccupation& r) {
    if (Instance) Instance->OnOccupation(r.castle, r.tiredBushoList, r.elapsedDays, r.eval);
    return Instance != nullptr;
  });
  opener.Register<MapGameOver>([](const MapGameOver&) {
    if (Instance) Instance->OnGameOver();
    return Instance != nullptr;
  });
  opener.Register<MapFocusCountry>([](const MapFocusCountry&) {
    if (Instance) Instance->FocusArea({});
    return Instance != nullptr;
  });
  opener.Register<MapRewardedBusho>([](const MapRewardedBusho&) {
    if (Instance) Instance->OnRewardedVideoAd();
    return Instance != nullptr;
  });
}
