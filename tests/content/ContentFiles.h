#pragma once
// The readable master data in content/ and the shipped assets, loaded once for the
// content checks: both as raw JSON (to see member names exactly as written) and
// through the game's own record mapping (to see the values the game will use).
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/MasterData.h"

class ContentFiles {
 public:
  static const ContentFiles& Get();

  static std::filesystem::path SourceDir();
  static std::filesystem::path ContentDir() { return SourceDir() / "content"; }
  static std::filesystem::path AssetsDir() { return SourceDir() / "assets"; }
  static std::string ReadText(const std::filesystem::path& path);

  // Raw documents by file name ("ShiroData0.json", ...).
  const nlohmann::json& Raw(std::string_view fileName) const;
  // The same documents as the game maps them; parseErrors says why a file failed.
  const MasterData& Data() const { return data; }
  const std::vector<std::string>& ParseErrors() const { return parseErrors; }

  // The warlords of one castle, in file order.
  std::vector<const BushoDataItem*> WarlordsOf(int shiroId) const;
  const ShiroDataItem* Castle(int shiroId) const { return data.GetShiroDataItem(shiroId); }

 private:
  ContentFiles();
  template <class Table>
  void Parse(const char* fileName, Table& table);

  std::vector<std::pair<std::string, nlohmann::json>> raw;
  MasterData data;
  std::vector<std::string> parseErrors;
};

// Helpers on UTF-8 text.
namespace Utf8 {
bool IsValid(std::string_view text);
size_t CodePoints(std::string_view text);
}  // namespace Utf8

// "a,b" -> {"a", "b"}; empty pieces are kept so the checks can see them.
std::vector<std::string> SplitText(std::string_view text, char separator);
