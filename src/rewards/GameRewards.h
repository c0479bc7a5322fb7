#pragma once
// The game's rewarded-video schedule, sharing and web search, for the screens that
// offer them; each is handed the scene controller it works through.
#include <string>
#include <string_view>

class GameScene;

namespace GameRewards {

// Whether the map may offer a rewarded video now (AdSchedule; the local clock).
bool CanRewardedVideoAd(const GameScene& scene);
// A rewarded video has ended, earning or not: the schedule's counts and time, saved.
void OnFinishedRewardedVideoAd(GameScene& scene, bool isRewarded);
// Shares the screen as it is with `text` + " #トモカゼ" and the share link; input
// is blocked until the share sheet has it (ShareController, on the controller's
// node). The desktop's sheet says in a notice where the share went; a failed share
// says so.
void Share(GameScene& scene, std::string_view text);
constexpr std::string_view kHashTag = " #トモカゼ";
// Asks whether to look `word` up on the web; yes opens the search page in the browser.
void LaunchGoogle(GameScene& scene, std::string_view word);
// The search page's address for `word` (setting web_search_url, then /search?q=).
std::string GoogleSearchUrl(std::string_view word);

}  // namespace GameRewards
