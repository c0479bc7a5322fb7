// tomokaze_crypt: turns the readable master data of content/ into the encrypted
// resources of assets/Jsons/ (run by the build for every content file), and back
// for the people who maintain the data.
//
//   tomokaze_crypt encrypt IN.json OUT   checks IN's records, writes OUT encrypted
//   tomokaze_crypt decrypt IN [OUT]      writes the readable JSON (to stdout without OUT)
//
// The key and vector are the master-data settings "data_key"/"data_iv" (defaults:
// the shipped ones), so a build and the game it makes always agree.
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "data/MasterData.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "lib/Crypt.h"

namespace {

int Usage() {
  std::cerr << "usage: tomokaze_crypt encrypt IN.json OUT\n"
               "       tomokaze_crypt decrypt IN [OUT]\n";
  return 2;
}

// The records a file holds follow from its name: ShiroData0.json holds castles.
bool CheckRecords(std::string_view path, const std::string& json, std::string& why) {
  const auto name = path.substr(path.find_last_of('/') + 1);
  auto starts = [&](std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; };
  if (starts("ShiroData")) return MasterData::ParseTable(json, *std::make_unique<ShiroData>(), why);
  if (starts("BushoData")) return MasterData::ParseTable(json, *std::make_unique<BushoData>(), why);
  if (starts("AttackPlanData")) return MasterData::ParseTable(json, *std::make_unique<AttackPlanData>(), why);
  if (starts("ItemData")) return MasterData::ParseTable(json, *std::make_unique<ItemData>(), why);
  if (starts("HelpData")) return MasterData::ParseTable(json, *std::make_unique<HelpData>(), why);
  why =
      "the file name does not say which records it holds (ShiroData, BushoData, AttackPlanData, ItemData, "
      "HelpData)";
  return false;
}

int Encrypt(const std::string& in, const std::string& out) {
  const auto json = eng::FileIO::ReadFile(in);
  if (!json) {
    std::cerr << in << ": cannot be read\n";
    return 1;
  }
  std::string why;
  if (!CheckRecords(in, *json, why)) {
    std::cerr << in << ": " << why << "\n";
    return 1;
  }
  const std::string cipher = Crypt::Encrypt(*json, Crypt::DataKey());
  if (cipher.empty() || !eng::FileIO::WriteFileAtomic(out, cipher)) {
    std::cerr << out << ": cannot be written\n";
    return 1;
  }
  return 0;
}

int Decrypt(const std::string& in, const std::string* out) {
  const auto cipher = eng::FileIO::ReadFile(in);
  if (!cipher) {
    std::cerr << in << ": cannot be read\n";
    return 1;
  }
  std::string why;
  const auto json = Crypt::Decrypt(*cipher, Crypt::DataKey(), &why);
  if (!json) {
    std::cerr << in << ": " << why << "\n";
    return 1;
  }
  if (!out) {
    std::cout << *json;
    return 0;
  }
  if (!eng::FileIO::WriteFileAtomic(*out, *json)) {
    std::cerr << *out << ": cannot be written\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "encrypt" && argc == 4) return Encrypt(argv[2], argv[3]);
  if (command == "decrypt" && (argc == 3 || argc == 4)) {
    const std::string out = argc == 4 ? argv[3] : "";
    return Decrypt(argv[2], argc == 4 ? &out : nullptr);
  }
  return Usage();
}
