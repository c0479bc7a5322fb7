// Fuzzes the master-data decoder: a resource of any content must decode into
// records or be refused with a cause. An input starting with 'J' is plain JSON
// mapped directly; anything else goes through the cipher first.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/MasterData.h"
#include "engine/core/Log.h"

namespace {

template <class Table>
void Decode(const std::string& text, bool plain) {
  Table table;
  std::string why;
  if (plain)
    MasterData::ParseTable(text, table, why);
  else
    MasterData::DecodeTable(text, Crypt::DefaultKey(), table, why);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::Log::SetSink([](eng::Log::Level, std::string_view) {}), true);
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  const bool plain = !text.empty() && text.front() == 'J';
  if (plain) text.erase(0, 1);
  Decode<ShiroData>(text, plain);
  Decode<BushoData>(text, plain);
  Decode<AttackPlanData>(text, plain);
  Decode<ItemData>(text, plain);
  Decode<HelpData>(text, plain);
  if (plain) {
    AttackPlanData plans;
    std::string why;
    if (MasterData::ParseTable(text, plans, why)) MasterData::DrawDice(plans);
    BushoData busho;
    if (MasterData::ParseTable(text, busho, why)) {
      MasterData::CheckBushoDuplicates(busho);
      for (const auto& b : busho.Items) (void)b.GetAttackPlanId();
    }
  }
  return 0;
}
