#pragma once
// Tuning values that are not in the master-data files, and the shared text colours.
#include <array>
#include <string>

#include "engine/core/Math.h"

struct GameConstants {
  // Colours.
  static constexpr eng::Color bushoTypeColor0{66, 96, 206, 255};   // blue warlords' type mark
  static constexpr eng::Color bushoTypeColor1{255, 105, 89, 255};  // red warlords' type mark
  static constexpr eng::Color BlackTextColor{50, 50, 50, 255};     // rice above the warning level
  static constexpr eng::Color RedTextColor{200, 0, 0, 255};        // rice at or below KOME_RED
  static constexpr eng::Color PageDotColor{255, 198, 0, 255};      // current help page dot

  // The link appended to share texts (setting "tweet_url").
  static const std::string& TweetUrl();

  static constexpr int KIYAKU_VERSION = 1;  // terms of use the player must have accepted
  static constexpr int SEASON_NUM = 0;      // the ranking season of this build
  static constexpr int NB_FREE_PLAY_AREA = 3;
  static constexpr int BEGINNER_PLAY_COUNT = 4;  // tips while the play count is at most this

  static constexpr int KOME_BASE = 5;
  static constexpr float KOME_BUSHO_UNLOCK_BONUS_COEF = 0.4f;
  static constexpr int KOME_RED = 4;
  static constexpr int MORALE_SCALE_HIKINUKI = 3;  // kept for the data maintainers; no reader
  static constexpr int FRIEND_ARMY_KOME_SCALE = 5;
  static constexpr int HENGE_RATE = 10;
  static constexpr int KOME_RESULT_BONUS_COEF = 5;

  static constexpr int EVAL_S_TH = 120;
  static constexpr int EVAL_A_TH = 240;
  static constexpr int ELAPSED_DAYS_ADD_SCALE_BLUE = 5;
  static constexpr int ELAPSED_DAYS_ADD_SCALE_RED = 4;
  static constexpr int ELAPSED_DAYS_SUB_SCALE = 2;

  static constexpr int KOBAN_FOR_ATTACK = 2;
  static constexpr int KOBAN_FOR_EXEC_ATTACK_PLAN = 5;
  static constexpr int KOBAN_FOR_LAST_ATTACK = 5;
  static constexpr int KOBAN_FOR_CHANGE_MORAL = 4;

  static constexpr int NB_CALL_BUSHO = 20;

  // Minutes a rewarded ad waits after the previous one, by the number of rewarded
  // ads since the last daily bonus; the last element serves for every higher number.
  static constexpr std::array<int, 4> REWARDED_AD_INTERVALS{5, 10, 15, 30};
  static constexpr int REWARDED_AD_ELAPSED_DAYS_BONUS = 20;
  static constexpr int LOGIN_BONUS_STOCK = 3;  // the daily bonus's stock limit in days
};
