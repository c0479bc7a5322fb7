/*
 * Decides the grant and words its notice without keeping state; date, release and extension come
 * from the caller.
 */
#include "campaign/opening/DailyReward.h"

#include "data/ItemDataItem.h"

std::optional<DailyReward::Grant> DailyReward::Decide(int dueCount, bool released, int dayOfMonth,
                                                      bool extended) {
  if (dueCount < 1 || !released) return std::nullopt;
  // Three due on the 15th with the extension give six koban tickets.
  const int itemId = dayOfMonth % 2 == 1 ? ItemDataItem::kKobanTicket : ItemDataItem::kKomeTicket;
  return Grant{itemId, extended ? dueCount * 2 : dueCount};
}

// Prints num as given, so pass the already doubled Grant::num.
std::string DailyReward::NoticeText(std::string_view itemName, int num, bool extended) {
  std::string text = std::string(itemName) + "を" + std::to_string(num) + "枚獲得しました！";
  if (extended) text += "\n<size=32>拡張済のため通常の２倍！</size>";
  return text;
}
