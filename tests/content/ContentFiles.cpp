/*
 * Loads the five JSON tables of the content folder once, on the first Get(), and keeps two views
 * of them: the parsed documents, and the records filled through MasterData::ParseTable. Failures
 * on either route become messages in one shared list instead of exceptions, so a bad file does not
 * stop the others from loading. The UTF-8 and splitting helpers at the end keep no state.
 */
#include "ContentFiles.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

constexpr const char* kFiles[] = {"ShiroData0.json", "BushoData0.json", "AttackPlanData0.json",
                                  "ItemData.json", "HelpData.json"};

}  // namespace

const ContentFiles& ContentFiles::Get() {
  static const ContentFiles files;
  return files;
}

// TOMOKAZE_CONTENT_ROOT checks another tree (a copy with edited content, for one).
std::filesystem::path ContentFiles::SourceDir() {
  const char* root = std::getenv("TOMOKAZE_CONTENT_ROOT");
  // A variable that is set but empty counts as unset.
  return root && *root ? root : TOMOKAZE_SOURCE_DIR;
}

std::string ContentFiles::ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ContentFiles::ContentFiles() {
  for (const char* name : kFiles) {
    const std::string text = ReadText(ContentDir() / name);
    // With exceptions off, an empty or malformed text gives a discarded value. It is stored all
    // the same, so Raw() still finds the name and returns a document that is not an object.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) parseErrors.push_back(std::string(name) + ": missing or not JSON");
    raw.emplace_back(name, std::move(doc));
  }
  ShiroData shiro;
  BushoData busho;
  AttackPlanData plans;
  ItemData items;
  HelpData help;
  Parse("ShiroData0.json", shiro);
  Parse("BushoData0.json", busho);
  Parse("AttackPlanData0.json", plans);
  Parse("ItemData.json", items);
  Parse("HelpData.json", help);
  data.SetShiroData(std::move(shiro));
  data.SetBushoData(std::move(busho));
  data.SetAttackPlanData(std::move(plans));
  data.SetItemData(std::move(items));
  data.SetHelpData(std::move(help));
}

template <class Table>
void ContentFiles::Parse(const char* fileName, Table& table) {
  std::string why;
  if (!MasterData::ParseTable(ReadText(ContentDir() / fileName), table, why))
    parseErrors.push_back(std::string(fileName) + ": " + why);
}

const nlohmann::json& ContentFiles::Raw(std::string_view fileName) const {
  for (const auto& [name, doc] : raw)
    if (name == fileName) return doc;
  throw std::out_of_range("no content file " + std::string(fileName));
}

// The pointers lead into `data` and stay valid as long as this object does.
std::vector<const BushoDataItem*> ContentFiles::WarlordsOf(int shiroId) const {
  std::vector<const BushoDataItem*> found;
  for (const auto& busho : data.bushoData().Items)
    if (busho.ShiroId == shiroId) found.push_back(&busho);
  return found;
}

namespace Utf8 {

// Length of the sequence that starts with `lead`, 0 when it cannot start one.
static size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only begin overlong forms of ASCII, and bytes from 0xF5 up would pass
  // U+10FFFF, so they end at 0.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsValid(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
    // Checked before the loop below, so a sequence cut off by the end of the text is never read
    // past it.
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

size_t CodePoints(std::string_view text) {
  size_t count = 0;
  // Counts the bytes that are not continuations: "米沢城" has nine bytes, six of them continuations,
  // and gives 3.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace Utf8

std::vector<std::string> SplitText(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    // The piece is added before the test for the end, so the result has at least one: "" gives
    // {""} and "a," gives {"a", ""}.
    pieces.emplace_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}
