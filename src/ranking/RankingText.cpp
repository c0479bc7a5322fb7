/*
 * Builds the short texts and sets the medal image for ranking rows, keeping no state of its own.
 */
#include "ranking/RankingText.h"

#include <cstdio>

#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/OutsideText.h"

namespace RankingText {

std::string Days(int days) { return std::to_string(days) + "日"; }

std::string Place(int rank) { return std::to_string(rank) + "位"; }

std::string TimeOfDay(eng::DateTime time) {
  // The remainder is the part below one second, in ticks. Padding to seven digits keeps its
  // leading zeros: 3450000 ticks print as ".3450000", 50 ticks as ".0000050".
  const int64_t fraction = time.Ticks() % eng::DateTime::kTicksPerSecond;
  char buffer[32];
  if (fraction == 0)
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", time.Hour(), time.Minute(), time.Second());
  else
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d.%07lld", time.Hour(), time.Minute(), time.Second(),
                  static_cast<long long>(fraction));
  return buffer;
}

std::string ShownName(std::string_view name) { return eng::OutsideText::Drawable(name, kMaxShownChars); }

void SetMedal(eng::Image& icon, int rank) {
  const bool medal = rank >= 1 && rank <= kNbMedals;
  // Set for every place, so a row bound to place 3 and later to place 4 loses its medal; the old
  // sprite stays assigned but hidden.
  icon.GetNode().SetActive(medal);
  if (medal) icon.sprite = "ranking/medal_" + std::to_string(rank);
}

}  // namespace RankingText
