/*
 * Answers a ranking request with a log line and an error notice; the list is used only for its
 * size, and the notice's text ends in " (error code:100)".
 */
#include "screens/results/RankingButton.h"

#include "engine/core/Log.h"
#include "guidance/NoticePanel.h"

std::string RankingButton::ErrorText(std::string_view message, int code) {
  return std::string(message) + " (error code:" + std::to_string(code) + ")";
}

void RankingButton::ShowRegionRanking(eng::Node& parent, const std::vector<std::string>& list, int areaId) {
  eng::Log::Info("region " + std::to_string(areaId) + " ranking of " + std::to_string(list.size()) +
                 " records: the ranking screens are not built yet");
  NoticePanel* notice = NoticePanel::CreateInstance(&parent);
  notice->Init(kErrorTitle, ErrorText(kNetworkErrorMsg, kNetworkError));
  notice->Show();
}
