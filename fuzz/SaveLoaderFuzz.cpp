// Fuzzes the save-file loader: whatever bytes lie in tessel.log must open or be
// refused with a cause, never crash, hang or trip a sanitizer. An input starting
// with 'J' is a plain document that is encrypted first, so the fuzzer also reaches
// the JSON shape checks and the list decoders behind the cipher.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/SaveInspector.h"
#include "data/InventoryElem.h"
#include "engine/core/Log.h"
#include "lib/SaveDataBase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::Log::SetSink([](eng::Log::Level, std::string_view) {}), true);
  (void)quiet;
  const Crypt::Key key = Crypt::DefaultKey();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (!bytes.empty() && bytes.front() == 'J') bytes = Crypt::Encrypt(bytes.substr(1), key);

  std::string why;
  const auto entries = SaveDataBase::DecodeFile(bytes, key, why);
  if (!entries) return 0;
  // Every typed read of every stored value, as the game's accessors would do it.
  SaveDataBase db("/nonexistent-fuzz-dir/", "tessel.log", key);
  for (const auto& [k, v] : *entries) db.SetString(k, v);
  for (const auto& k : db.Keys()) {
    (void)db.GetInt(k);
    (void)db.GetFloat(k);
    (void)db.GetList(k, std::vector<int>{});
    (void)db.GetList(k, std::vector<std::string>{});
    (void)db.GetList(k, std::vector<InventoryElem>{});
    (void)db.GetClass(k, InventoryElem{});
  }
  (void)db.DocumentJson(true);
  (void)ReadableSaveJson(*entries);
  return 0;
}
