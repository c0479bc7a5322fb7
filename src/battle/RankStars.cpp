/*
 * Turns rank numbers into a row of star images copied from a hidden template. CalcLooks decides
 * the look of each star, MakeStar clones and places it, and with a callback DrawOneByOne then
 * reveals the row as a scheduled routine. The routine and the drawing code share `stars` and
 * `animation`, so a new Draw first stops the routine and removes the old copies. AttachTo has to
 * bind the template before the first Draw, because MakeStar reads it unchecked.
 */
#include "battle/RankStars.h"

#include "data/BushoDataItem.h"
#include "engine/core/Log.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTweens.h"
#include "guidance/SoundManager.h"

namespace {

constexpr const char* kMasterName = "rankStarMaster";

}  // namespace

// With max 5, current 4 and coloured 2 the row is two orange, two white filled and one empty. A
// `coloured` above `current` is cut off at the filled stars, and a max of 0 gives an empty row.
std::vector<RankStars::Look> RankStars::CalcLooks(int max, int current, int coloured) {
  std::vector<Look> looks;
  for (int i = 0; i < max; ++i) {
    const bool filled = i < current;
    looks.push_back({filled, filled && i < coloured});
  }
  return looks;
}

RankStars* RankStars::AttachTo(eng::Node& node) {
  RankStars* stars = node.AddComponent<RankStars>();
  // A template already bound means the node was set up before, so a second call returns the same
  // stars unchanged.
  if (stars->rankStarMaster) return stars;
  eng::Node* master = node.FindChild(kMasterName);
  if (!master) {
    eng::Log::Error(node.Path() + ": rank stars without their '" + kMasterName +
                    "' template; a plain one stands in");
    master = node.CreateChild(kMasterName);
    master->Rect().sizeDelta = {48, 48};
  }
  stars->rankStarMaster = master->AddComponent<eng::Image>();  // the one there, if any
  master->SetActive(false);
  return stars;
}

void RankStars::SetNbRankStar(const BushoDataItem& busho, int level, bool isTiredOnMap,
                              std::function<void()> callback) {
  const int current = isLevelUp ? busho.Rank : busho.GetCurrentRank(isTiredOnMap);
  Draw(busho.Rank, current, level, std::move(callback));
}

void RankStars::Draw(int max, int current, int level, std::function<void()> callback) {
  Clear();
  const std::vector<Look> looks = CalcLooks(max, current, level + bushoLevelOffset);
  for (int i = 0; i < max; ++i) MakeStar(i, max, looks[i]);
  if (!callback) return;
  // Star 0 stays visible, as the routine starts at index 1. With one star or none there is nothing
  // to reveal and the callback still runs.
  for (size_t i = 1; i < stars.size(); ++i) stars[i]->GetNode().SetActive(false);
  animation = eng::Scheduler::Instance().Start(&GetNode(), DrawOneByOne(looks, std::move(callback)),
                                               "RankStars.Draw");
}

bool RankStars::IsAnimating() const { return eng::Scheduler::Instance().IsRunning(animation); }

eng::Image& RankStars::MakeStar(int index, int count, const Look& look) {
  const eng::Node& master = rankStarMaster->GetNode();
  eng::Node* copy = GetNode().AddChild(master.Clone());
  copy->SetName("rankStar" + std::to_string(index));
  copy->SetActive(true);
  const float spacing = starSpacing > 0 ? starSpacing : master.Rect().Width();
  const eng::Vec2 origin = master.Rect().LocalPosition();
  // The offset is counted from the middle of the row: three stars 48 apart stand at -48, 0 and 48
  // from the template's own x.
  copy->Rect().SetLocalPosition({origin.x + (index - (count - 1) / 2.0f) * spacing, origin.y});
  eng::Image* image = copy->Get<eng::Image>();
  image->sprite = starSprites[look.filled ? Filled : Empty];
  image->color = look.levelColour ? kLevelColor : eng::Color::White();
  stars.push_back(image);
  return *image;
}

// The first star stands at once; the second and third follow 0.2 s apart with a
// light sound, the fourth and fifth 0.5 s apart with their own, filled ones punched.
eng::Routine RankStars::DrawOneByOne(std::vector<Look> looks, std::function<void()> callback) {
  for (size_t i = 1; i < stars.size(); ++i) {
    const bool late = i >= 3;
    co_await eng::WaitSeconds(late ? kLateStarDelay : kEarlyStarDelay);
    eng::Node& star = stars[i]->GetNode();
    star.SetActive(true);
    SoundManager::TryPlaySE(!late ? kEarlyStarSe : i == 3 ? kFourthStarSe : kFifthStarSe);
    if (late && looks[i].filled) eng::DoPunchScale(star, {kPunchStrength, kPunchStrength}, kPunchTime, 10, 1);
  }
  // The id is cleared before the callback, so IsAnimating is already false there and a Draw from
  // the callback does not try to stop this routine.
  animation = 0;
  callback();
}

void RankStars::Clear() {
  // The routine indexes `stars` after each wait, so it has to stop before the images are
  // destroyed.
  eng::Scheduler::Instance().Stop(animation);
  animation = 0;
  for (eng::Image* star : stars) star->GetNode().DestroyImmediate();
  stars.clear();
}

void RankStars::OnDestroy() { stars.clear(); }
