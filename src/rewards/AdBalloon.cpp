/*
 * Carries a rewarded video from the offer to the notice about the reward. A tap on the balloon
 * starts VideoSequence, which waits for the video, removes the balloon, reports the outcome to
 * GameRewards and, on success, draws and grants one reward. The draw does not look at whether the
 * reward can be given; Grant settles that and may hand out something else. So the notice is built
 * from Grant's result, not from the draw.
 */
#include "rewards/AdBalloon.h"

#include <memory>

#include "data/GameConstants.h"
#include "engine/core/Completion.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/LayoutTemplate.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTweens.h"
#include "guidance/NoticePanel.h"
#include "hub/GameScene.h"
#include "hub/ScreenRequests.h"
#include "lib/Utils.h"
#include "rewards/GameRewards.h"
#include "rewards/RewardedVideoAdManager.h"

AdBalloon* AdBalloon::Offer(eng::Node& marker) {
  const auto* ads = RewardedVideoAdManager::Instance();
  // Instance may be null, so it is tested before use; VideoSequence tests it again, as it runs
  // later.
  if (!ads || !ads->IsLoaded() || !GameRewards::CanRewardedVideoAd(GameScene::Get())) return nullptr;
  eng::Node* node = eng::LayoutTemplate::Instantiate(kTemplateName, &marker);
  if (!node) return nullptr;
  // VideoSequence finds the balloon under the marker by this name, so the two must stay the same.
  node->SetName(std::string(kTemplateName));
  auto* balloon = node->AddComponent<AdBalloon>();
  balloon->Init();
  return balloon;
}

void AdBalloon::Init() {
  // The template's first child has to be the button; Bounce and OnClick use the pointer without a
  // check, so neither is set up when it is missing.
  eng::Node* first = GetNode().Children().empty() ? nullptr : GetNode().Children().front().get();
  button = first ? first->Get<eng::Button>() : nullptr;
  if (!button) {
    eng::Log::Error("Prefabs/AdBalloon: its first child must be the button");
    GetNode().Destroy();
    return;
  }
  button->AddListener([this] { OnClick(); });
  GetNode().StartRoutine(Bounce(), "AdBalloon.Bounce");
}

eng::Routine AdBalloon::Bounce() {
  eng::Node& first = button->GetNode();
  // Has no exit of its own and ends with the balloon's node, on which it was started. The punch is
  // not awaited, so the bounces start 5 s apart: 1 s of motion, then 4 s of rest.
  for (;;) {
    eng::DoPunchScale(first, {kBounceScale, kBounceScale}, kBounceTime, 10, 1);
    co_await eng::WaitSeconds(kBounceInterval);
  }
}

void AdBalloon::OnClick() {
  // The marker is read at the tap and captured in place of the balloon, which the sequence later
  // destroys.
  eng::Node* marker = GetNode().Parent();
  Utils::PlayButtonReaction(button->GetNode(), [marker] {
    // The sequence belongs to the castle: it goes on after the balloon is gone.
    marker->StartRoutine(VideoSequence(marker), "AdBalloon.Video");
  });
}

eng::Routine AdBalloon::VideoSequence(eng::Node* marker) {
  eng::InputBlock block = eng::InputDispatcher::Instance().Block();  // until the video has ended
  eng::Completion<bool> ended("AdBalloon.VideoEnded");
  auto done = ended.Callback();
  RewardedVideoAdManager* ads = RewardedVideoAdManager::Instance();
  // Without a manager the completion is answered with false; otherwise the await below would never
  // end and input would stay blocked.
  if (ads)
    ads->ShowAd([done](bool rewarded) { done(rewarded); });
  else
    done(false);
  const bool rewarded = co_await ended;
  // Looked up by name after the video, not kept as a pointer, since the balloon may have gone
  // during the wait.
  if (eng::Node* balloon = marker->FindChild(kTemplateName)) balloon->Destroy();
  // Released before the notices: they are awaited inside this routine, so a block left to the
  // routine's end would still hold while they are open.
  block.Release();
  GameScene& scene = GameScene::Get();
  // Told of both outcomes, before the failure branch leaves the routine.
  GameRewards::OnFinishedRewardedVideoAd(scene, rewarded);
  if (!rewarded) {
    co_await NoticePanel::Open(scene.GetGameCanvas(), kNoticeTitle, kFailedText, kFailedSe);
    co_return;
  }
  co_await ShowReward(scene.GetGameCanvas(), Grant(DrawReward()));
}

AdBalloon::kReward AdBalloon::DrawReward() {
  const GameScene& scene = GameScene::Get();
  const auto& table = AdReward::ChooseTable(scene.Record().IsEnableGameExtend(),
                                            scene.Record().IsReleasedFeature(AdReward::kRankingFeature));
  return AdReward::Draw(table, eng::Random::Shared().Range(0, 100));
}

// Candidates are gathered only when an unlock was drawn, and Settle learns whether there are some.
// The switch then follows the settled reward, which is also what the caller gets back.
AdBalloon::kReward AdBalloon::Grant(kReward drawn) {
  GameScene& scene = GameScene::Get();
  std::vector<int> candidates;
  if (drawn == kReward::UnlockBusho)
    candidates = AdReward::UnlockCandidates(scene.Data(), scene.Record().GetUnlockedBushoList(),
                                            scene.Record().GetOwnedShiroIdList());
  const kReward reward = AdReward::Settle(drawn, !candidates.empty(),
                                          static_cast<int>(scene.Record().GetClearedAreaList().size()));
  switch (reward) {
    case kReward::UnlockBusho: {
      // Relies on two things: that Settle keeps UnlockBusho only when the list has entries, and
      // that Range leaves out its upper bound. With 3 candidates the pick must be 0, 1 or 2 to
      // index the list.
      const auto pick = eng::Random::Shared().Range(0, static_cast<int>(candidates.size()));
      GameScene::JoinBushoInfo join;
      join.bushoId = candidates[static_cast<size_t>(pick)];
      join.reason = GameScene::JoinBushoInfo::Sikan;
      scene.JoinBusho(join);
      break;
    }
    case kReward::ElapsedDaysBonus:
      scene.Record().SubDays(GameConstants::REWARDED_AD_ELAPSED_DAYS_BONUS);
      break;
    case kReward::KobanTicket:
      scene.Record().AddItem(AdReward::kKobanTicket, AdReward::kNbKobanTickets);
      break;
    case kReward::SpeedUpTicket:
      scene.Record().AddItem(AdReward::kSpeedUpTicket, 1);
      break;
    case kReward::AutoPlayTicket:
      scene.Record().AddItem(AdReward::kAutoPlayTicket, 1);
      break;
    // Max shares this branch, so a settled value of Max still grants something.
    case kReward::KomeTicket:
    case kReward::Max:
      scene.Record().AddItem(AdReward::kKomeTicket, AdReward::kNbKomeTickets);
      break;
  }
  eng::Log::Info("rewarded video: reward " + std::to_string(static_cast<int>(reward)));
  return reward;
}

eng::Routine AdBalloon::ShowReward(eng::Node* canvas, kReward reward) {
  const std::string text = AdReward::NoticeText(reward, GameConstants::REWARDED_AD_ELAPSED_DAYS_BONUS);
  // Awaited, so the date or unlock screen opens after the notice is done and not on top of it.
  co_await NoticePanel::Open(canvas, kNoticeTitle, text, kRewardSe);
  if (reward == kReward::ElapsedDaysBonus) GameScene::Opener().Open(ScreenRequest::MapMenuDate{});
  if (reward == kReward::UnlockBusho) GameScene::Opener().Open(ScreenRequest::MapRewardedBusho{});
}
