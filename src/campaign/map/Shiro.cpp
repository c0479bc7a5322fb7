/*
 * Runs one castle marker from binding its template to opening the siege. Init binds the nodes and
 * must come first, since most other methods use those pointers unchecked; the map then gives the
 * marker a mode and a look. The mode decides what OnClick does, whether a tap or the end of
 * WarTarget calls it. The two war routines run on the marker's own node, move the camera through
 * MapPanel and share the bubble helpers.
 */
#include "campaign/map/Shiro.h"

#include <string>

#include "battle/AttackPanel.h"
#include "campaign/map/MapPanel.h"
#include "data/ShiroDataItem.h"
#include "engine/core/Log.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/Text.h"
#include "guidance/SoundManager.h"
#include "lib/NodeBinding.h"
#include "rewards/AdBalloon.h"

namespace {

constexpr float kBubblePopTime = 0.5f;
constexpr float kBubbleDropTime = 0.25f;

void Show(eng::Image* image, bool shown) { image->GetNode().SetActive(shown); }

}  // namespace

// Call once per marker, as each call adds another tap listener. The record is kept by pointer and
// must outlive the marker.
void Shiro::Init(const ShiroDataItem& record, bool isCompRewardObtained) {
  shiroDataItem = &record;
  NodeBinding bind(GetNode(), "Prefabs/" + std::string(kTemplateName));
  button = bind.Get<eng::Button>("button");
  buttonImage = bind.Get<eng::Image>("button");
  iconImage = bind.Get<eng::Image>("iconImage");
  hataImage = bind.Get<eng::Image>("hataImage");
  nameText = bind.Get<eng::Text>("nameText");
  fukidashiImage = bind.Get<eng::Image>("fukidashiImage");
  fukidashiText = bind.Get<eng::Text>("fukidashiText");
  bubbleAbove = &bind.Node("fukidashiAbove");
  bubbleBelow = &bind.Node("fukidashiBelow");
  targetIconImage = bind.Get<eng::Image>("targetIconImage");
  compMarkImage = bind.Get<eng::Image>("compMarkImage");

  GetNode().SetName("Shiro_" + std::to_string(record.Id));
  nameText->SetText(record.Name);
  // Measured after SetText, so the width fits this name: a text 84 wide gets a plate of 120.
  eng::RectTransform& plate = nameText->GetNode().Rect();
  plate.SetSize({nameText->PreferredWidth() + kNamePadding, plate.Height()});
  nameBelow = plate.LocalPosition();
  Show(hataImage, false);
  Show(fukidashiImage, false);
  Show(targetIconImage, false);
  Show(compMarkImage, isCompRewardObtained);
  button->AddListener([this] { OnClick(); });
  GetNode().Rect().SetLocalPosition({record.PosX, record.PosY});
}

int Shiro::GetId() const { return shiroDataItem ? shiroDataItem->Id : 0; }

// Offsets are plate centres with y upwards. With a button from -50 to 50 both ways, a 120 x 40
// plate and nameBelow (0, -60), the overlap is -60 + 20 + 50 = 10 and footY is -30. The places are
// then (0, -60), (100, -30), (-100, -30) and (0, 60).
std::vector<eng::Vec2> Shiro::NamePlaces() const {
  const eng::RectTransform& marker = button->GetNode().Rect();
  eng::Rect base = marker.LocalRect();
  base.x += marker.LocalPosition().x;
  base.y += marker.LocalPosition().y;
  const eng::RectTransform& plate = nameText->GetNode().Rect();
  const float halfW = plate.Width() / 2, halfH = plate.Height() / 2;
  const float overlap = nameBelow.y + halfH - base.Bottom();
  const float footY = base.Bottom() + halfH;
  return {nameBelow,
          {base.Right() - overlap + halfW, footY},
          {base.Left() + overlap - halfW, footY},
          {nameBelow.x, base.Top() - overlap + halfH}};
}

// Leaves the button's interactable flag alone, whereas SetOwned clears it and nothing here sets it
// again.
void Shiro::SetNewGameMode(std::function<void(int shiroId)> onSelect) {
  mode = kMode::NewGame;
  onSelectStart = std::move(onSelect);
}

// Sets the whole look on each call, so it also undoes the white that WarTarget paints on an
// unowned castle. The mode stays as it was.
void Shiro::SetOwned(bool isOwned) {
  owned = isOwned;
  // Neither look takes taps: an owned castle is simply not interactive, and an
  // unowned one does nothing when tapped (the siege opens from the war animation).
  button->interactable = false;
  buttonImage->GetNode().SetActive(true);
  buttonImage->color = isOwned ? eng::Color::White() : kNotOwnedButtonColor;
  nameText->GetNode().SetActive(true);
  iconImage->color = isOwned ? eng::Color::White() : kNotOwnedColor;
  compMarkImage->color = isOwned ? eng::Color::White() : kNotOwnedColor;
  Show(hataImage, isOwned);
}

// --- the video-ad balloon -------------------------------------------------------------

void Shiro::CreateAdBalloon() {
  if (mode != kMode::Attack) return;
  if (AdBalloon()) return;  // one balloon at a time: an unused one stays offered
  // Inside this class AdBalloon means the member function, so the balloon's own class needs the
  // leading "::".
  if (openers.adBalloon)
    openers.adBalloon(GetNode());
  else
    ::AdBalloon::Offer(GetNode());
}

// A balloon waiting to be destroyed counts as gone, so a new one can be offered at once.
eng::Node* Shiro::AdBalloon() const {
  for (const auto& child : GetNode().Children())
    if (child->Name() == kAdBalloonName && !child->IsPendingDestroy()) return child.get();
  return nullptr;
}

// --- war animations ----------------------------------------------------------------------

void Shiro::PlayWarStart() { GetNode().StartRoutine(WarStart(), "Shiro.WarStart"); }

void Shiro::PlayWarTarget() { GetNode().StartRoutine(WarTarget(), "Shiro.WarTarget"); }

void Shiro::PlaceBubbleAwayFrom(const Shiro& target) {
  PlaceBubble(Covers(*bubbleAbove, target) ? *bubbleBelow : *bubbleAbove);
}

// Whether the bubble at `place` would hide any of the target's name or crosshair.
bool Shiro::Covers(const eng::Node& place, const Shiro& target) const {
  const eng::Rect bubble = place.Rect().WorldRect();
  // The comparisons are strict: rects that merely share an edge do not overlap.
  const auto overlaps = [&bubble](const eng::Rect& r) {
    return bubble.Left() < r.Right() && r.Left() < bubble.Right() && bubble.Bottom() < r.Top() &&
           r.Bottom() < bubble.Top();
  };
  return overlaps(target.nameText->GetNode().Rect().WorldRect()) ||
         overlaps(target.targetIconImage->GetNode().Rect().WorldRect());
}

// The bubble takes the place's rect and sprite, its text the place's text rect.
void Shiro::PlaceBubble(const eng::Node& place) {
  eng::Node& bubble = fukidashiImage->GetNode();
  bubble.Rect().CopyValuesFrom(place.Rect());
  // A place without an image or a child leaves the bubble's present sprite or text rect unchanged.
  if (const auto* image = place.Get<eng::Image>()) fukidashiImage->sprite = image->sprite;
  if (!place.Children().empty())
    fukidashiText->GetNode().Rect().CopyValuesFrom(place.Children().front()->Rect());
}

void Shiro::PopBubble() {
  eng::Node& bubble = fukidashiImage->GetNode();
  bubble.SetActive(true);
  bubble.Rect().localScale = {0, 0};
  eng::DoScale(bubble, 1, kBubblePopTime).SetEase(eng::Ease::OutBounce);
}

// Waits as long as the shrink lasts, so the bubble is hidden only once it has closed; callers must
// co_await it.
eng::Routine Shiro::DropBubble() {
  eng::Node& bubble = fukidashiImage->GetNode();
  eng::DoScale(bubble, 0, kBubbleDropTime).SetEase(eng::Ease::InBack);
  co_await eng::WaitSeconds(kBubbleDropTime);
  bubble.SetActive(false);
}

// The bubble pops at 0.25 s; the 4 s wait includes its 0.5 s pop, so it starts to drop at 4.25 s
// and is hidden at 4.5 s.
eng::Routine Shiro::WarStart() {
  GetNode().SetAsLastSibling();  // the bubble over every neighbour and name
  if (eng::Node* balloon = AdBalloon()) balloon->Destroy();
  if (MapPanel* map = MapPanel::Instance) map->FocusShiro(*this, kHomeFocusScale, {});
  co_await eng::WaitSeconds(0.25f);
  PopBubble();  // the bubble says what the template says
  co_await eng::WaitSeconds(4);
  co_await DropBubble();
}

// From the start: camera and crosshair at 1 s, owned colours at 2.5 s, bubble at 3.5 s, siege at 4
// s, bubble dropped from 5 s. The first second matches kMoveTime plus kZoomTime, the time the home
// castle's focus takes.
eng::Routine Shiro::WarTarget() {
  GetNode().SetAsLastSibling();
  co_await eng::WaitSeconds(1);
  if (MapPanel* map = MapPanel::Instance) map->FocusShiro(*this, kTargetFocusScale, {});
  PlayTargetIcon();
  co_await eng::WaitSeconds(1.5f);
  // The target stands out in the owned colours while the war begins.
  buttonImage->GetNode().SetActive(true);
  // Painted directly, without SetOwned, so IsOwnedLook stays false and no flag appears before the
  // castle is taken.
  buttonImage->color = eng::Color::White();
  compMarkImage->color = eng::Color::White();
  nameText->GetNode().SetActive(true);
  co_await eng::WaitSeconds(1);
  fukidashiText->SetText(std::string(kWarText));
  PopBubble();
  co_await eng::WaitSeconds(0.5f);
  // Opens the siege only in Attack mode. The bubble is fully open by now, as the wait equals
  // kBubblePopTime.
  OnClick();
  co_await eng::WaitSeconds(1);
  co_await DropBubble();
}

// The crosshair shakes onto the castle, shrinks a little and fades away, leaving the
// castle icon white: one timeline beside WarTarget.
void Shiro::PlayTargetIcon() {
  eng::Node& target = targetIconImage->GetNode();
  target.SetActive(true);
  // An earlier run ends at scale 0.8 and alpha 0, so both are reset before the crosshair shows
  // again.
  target.Rect().localScale = {1, 1};
  targetIconImage->color.a = 255;
  // The icon turns white after 1 + 0.2 + 0.25 = 1.45 s, just before WarTarget lights the plate at
  // 1.5 s.
  eng::NewSequence(target)
      .Append(eng::DoShakePosition(target, 1, 100, 10, 90, false, true))
      .Append(eng::DoScale(target, 0.8f, 0.25f).SetDelay(0.2f))
      .AppendCallback([this] { iconImage->color = eng::Color::White(); })
      .Append(eng::DoFade(*targetIconImage, 0, 0.25f))
      .AppendCallback([&target] { target.SetActive(false); });
}

void Shiro::OnClick() {
  switch (mode) {
    case kMode::Attack:
      // The music starts before the siege opens, and also when an opener replaces the siege
      // screen.
      if (SoundManager* sound = SoundManager::Instance()) sound->PlayBgm(kSiegeBgm);
      if (openers.siege) {
        openers.siege(*shiroDataItem);
      } else {
        eng::Log::Info("war on " + shiroDataItem->Name + " (" + std::to_string(GetId()) + ")");
        AttackPanel::Open(*shiroDataItem);
      }
      break;
    case kMode::NewGame:
      if (onSelectStart) onSelectStart(GetId());
      break;
    case kMode::None:
      break;
  }
}
