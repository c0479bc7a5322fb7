// The scene controller's members for video ads, sharing and the web search.
#include "campaign/GameScene.h"
#include "data/GameConstants.h"
#include "engine/core/DateTime.h"
#include "engine/core/Settings.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Url.h"
#include "engine/scene/Node.h"
#include "guidance/NoticePanel.h"
#include "guidance/YesNoPanel.h"
#include "rewards/ShareController.h"
#include "rules/rewards/AdSchedule.h"

namespace {

constexpr std::string_view kShareTitle = "シェア";
constexpr int kShareSavedSe = 19;
constexpr int kShareFailedSe = 33;
constexpr std::string_view kSearchTitle = "Google検索";

// The canvas is the parent for the notice, so without one the result is dropped silently. The two
// notices differ in text and sound; a success with an empty `where` opens neither.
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

// Stores nothing: auto play, the number of owned castles, the recorded date and term and the
// current ticks go to the schedule, which decides.
bool GameScene::CanRewardedVideoAd() const {
  return AdSchedule::CanOffer(IsAutoPlay(), static_cast<int>(GetOwnedShiroIdList().size()),
                              Record().GetRewardedVideoAdDate(), Record().GetRewardedVideoAdTerm(),
                              eng::DateTime::Now().Ticks());
}

// Called with false as well, since a video that earned nothing is recorded too, stamped with the
// same clock CanRewardedVideoAd reads.
void GameScene::OnFinishedRewardedVideoAd(bool isRewarded) {
  Record().RecordRewardedVideoAd(isRewarded, eng::DateTime::Now().Ticks());
}

void GameScene::Share(std::string_view text) {
  auto* controller = GetNode().Get<ShareController>();
  if (!controller) controller = GetNode().AddComponent<ShareController>();
  // Input is blocked first because the controller may answer before Share returns; the callback's
  // unblocking has to be the later of the two.
  SetEnabledEventSystem(false);
  controller->Share(std::string(text) + std::string(kHashTag), GameConstants::TweetUrl(),
                    [this](const eng::ShareSheet::Result& result) {
                      // Input comes back before the result is looked at, so it returns on failure
                      // too and a notice opens with input enabled.
                      SetEnabledEventSystem(true);
                      ShowShareResult(GetGameCanvas(), result);
                    });
}

std::string GameScene::GoogleSearchUrl(std::string_view word) {
  // Only the word is escaped; the configured base is used as it stands, so it must not end in a
  // slash or the path would start with two.
  return eng::Settings::Get("web_search_url", "https://www.google.com") +
         "/search?q=" + eng::Url::EscapeQueryValue(word);
}

void GameScene::LaunchGoogle(std::string_view word) {
  auto* question = YesNoPanel::CreateInstance(GetGameCanvas());
  question->SetText(kSearchTitle, "「" + std::string(word) + "」をググりますか？");
  // The lambda owns its finished address and needs neither `word` nor the scene when yes is
  // pressed.
  question->SetYesCallback([url = GoogleSearchUrl(word)] { eng::Browser::Open(url); });
  question->Show();
}
