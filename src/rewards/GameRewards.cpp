/*
 * Free functions that take the scene controller and connect its progress record, node and canvas
 * to the ad schedule, the share component and the panels. The two ad functions work on the same
 * record, so what one stores at the end of a video feeds the other's next answer. Share turns
 * scene input off and passes on a callback that turns it on again before a notice opens. The web
 * search reaches the browser only through the question panel's yes callback.
 */
#include "rewards/GameRewards.h"

#include "data/GameConstants.h"
#include "engine/core/DateTime.h"
#include "engine/core/Settings.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Url.h"
#include "engine/scene/Node.h"
#include "guidance/NoticePanel.h"
#include "guidance/YesNoPanel.h"
#include "hub/GameScene.h"
#include "rewards/ShareController.h"
#include "rules/rewards/AdSchedule.h"

namespace {

constexpr std::string_view kShareTitle = "シェア";
constexpr int kShareSavedSe = 19;
constexpr int kShareFailedSe = 33;
constexpr std::string_view kSearchTitle = "Google検索";

// A failure gets a notice, a success that names a place in `where` gets one with that place, and a
// success with an empty `where` stays silent.
void ShowShareResult(eng::Node* canvas, const eng::ShareSheet::Result& result) {
  if (!canvas) return;
  if (!result.ok) {
    auto* notice = NoticePanel::CreateInstance(canvas);
    notice->Init(kShareTitle, "シェアできませんでした。", kShareFailedSe);
    notice->Show();
  } else if (!result.where.empty()) {
    auto* notice = NoticePanel::CreateInstance(canvas);
    notice->Init(kShareTitle, "シェアする画像と文を保存しました。\n" + result.where, kShareSavedSe);
    notice->Show();
  }
}

}  // namespace

namespace GameRewards {

bool CanRewardedVideoAd(const GameScene& scene) {
  return AdSchedule::CanOffer(scene.IsAutoPlay(),
                              static_cast<int>(scene.Record().GetOwnedShiroIdList().size()),
                              scene.Record().GetRewardedVideoAdDate(),
                              scene.Record().GetRewardedVideoAdTerm(), eng::DateTime::Now().Ticks());
}

void OnFinishedRewardedVideoAd(GameScene& scene, bool isRewarded) {
  scene.Record().RecordRewardedVideoAd(isRewarded, eng::DateTime::Now().Ticks());
}

void Share(GameScene& scene, std::string_view text) {
  auto* controller = scene.GetNode().Get<ShareController>();
  // The component stays on the node after the first share, so its one-at-a-time flag also covers
  // later calls.
  if (!controller) controller = scene.GetNode().AddComponent<ShareController>();
  // Must come before the call below: when a share is already under way the controller runs the
  // callback inside Share, and switching input off afterwards would leave it off.
  scene.SetEnabledEventSystem(false);
  controller->Share(std::string(text) + std::string(kHashTag), GameConstants::TweetUrl(),
                    [&scene](const eng::ShareSheet::Result& result) {
                      scene.SetEnabledEventSystem(true);
                      ShowShareResult(scene.GetGameCanvas(), result);
                    });
}

std::string GoogleSearchUrl(std::string_view word) {
  return eng::Settings::Get("web_search_url", "https://www.google.com") +
         "/search?q=" + eng::Url::EscapeQueryValue(word);
}

void LaunchGoogle(GameScene& scene, std::string_view word) {
  auto* question = YesNoPanel::CreateInstance(scene.GetGameCanvas());
  question->SetText(kSearchTitle, "「" + std::string(word) + "」をググりますか？");
  // The address is built now and captured by value, because `word` is only a view and the answer
  // comes later.
  question->SetYesCallback([url = GoogleSearchUrl(word)] { eng::Browser::Open(url); });
  question->Show();
}

}  // namespace GameRewards
