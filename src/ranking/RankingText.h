#pragma once
// The texts the ranking screens have in common.
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace eng {
class Image;
}

namespace RankingText {

// Places 1 to 3 wear medals.
constexpr int kNbMedals = 3;

std::string Days(int days);   // "{0}日"
std::string Place(int rank);  // "{0}位"
// The time of day as a time span: "hh:mm:ss", with ".fffffff" when the seconds are not whole.
std::string TimeOfDay(eng::DateTime time);
// A name from the backend made harmless to show (eng::OutsideText): control
// characters become spaces, what the fonts cannot draw "?", and a name past
// kMaxShownChars characters is cut with "…". (Name texts also draw without
// rich-text tags, so braces and angle brackets show as they are, and cut or shrink
// to their cell.)
constexpr int kMaxShownChars = 24;
std::string ShownName(std::string_view name);
// Shows the medal of places 1 to 3 in `icon`, or hides it for other places.
void SetMedal(eng::Image& icon, int rank);

}  // namespace RankingText
