#pragma once
// The clear screen's ranking button. The ranking screens come with the online
// work; until then the button answers as the ranking does when it cannot reach
// the network: the "エラー" notice with the network error's message, silent.
// When the ranking screen lands, ShowRegionRanking opens it on `list`.
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Node;
}

class RankingButton {
 public:
  static constexpr std::string_view kErrorTitle = "エラー";
  static constexpr int kNetworkError = 100;
  static constexpr std::string_view kNetworkErrorMsg =
      "インターネットに接続できません。ネットワーク設定を確認してください。";

  // "{message} (error code:{code})", as the ranking reports its failures.
  static std::string ErrorText(std::string_view message, int code);
  // The region's ranking on `list` (the records with the new one), beside `parent`.
  static void ShowRegionRanking(eng::Node& parent, const std::vector<std::string>& list, int areaId);
};
