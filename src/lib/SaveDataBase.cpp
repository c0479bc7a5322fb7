/*
 * Turns the store's pairs into the bytes of a save file and back, and decides when the file on
 * disk may be replaced. Setters turn values into text for Put, and getters parse what Find
 * returns. Save builds and encrypts the whole document before it touches the disk; Load undoes
 * those steps and ends with the pairs, an empty store when there is no file, or load-error mode.
 * That mode blocks Save until RestoreLastGood or StartAnew has moved the damaged file away, or a
 * later Load succeeds. The pair list and its index must change together.
 */
#include "lib/SaveDataBase.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/core/DateTime.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "lib/SaveJson.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Strips the mark EncodeFile puts in front, and line ends or spaces an editor may have left
// behind. The result is a view into the caller's bytes and lives no longer than they do.
std::string_view TrimmedFileText(std::string_view bytes) {
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r' || bytes.back() == ' '))
    bytes.remove_suffix(1);
  return bytes;
}

bool ParseInt(std::string_view text, int& out) {
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole text must be the number: "12a" stops at the "a" and fails, and "2147483648" fails as
  // out of range for a 32-bit int.
  return ec == std::errc() && ptr == end && !text.empty();
}

// Decimal text of a float that reads back to the same value.
std::string FloatText(float value) {
  char buffer[32];
  // Nine significant digits are enough to tell any two floats apart: 0.1f becomes "0.100000001",
  // which parses back to the same bits.
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  return buffer;
}

bool ParseFloat(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  // Rejects trailing characters, as in "1.5x", and also "inf", "nan" and numbers too large for a
  // float. An infinity stored by SetFloat therefore reads back as 0.
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// The keys/values document as pairs, rejecting anything but the exact shape.
std::optional<SaveDataBase::Entries> EntriesFromDocument(std::string_view json, std::string& why) {
  const nlohmann::json doc = save_json::Parse(json);
  if (doc.is_discarded()) {
    why = json.empty() ? "the file holds no document" : "the decrypted text is not JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    why = "the document is not a JSON object";
    return std::nullopt;
  }
  const auto keys = doc.find("keys");
  const auto values = doc.find("values");
  if (keys == doc.end() || values == doc.end() || !keys->is_array() || !values->is_array()) {
    why = "the document has no \"keys\" and \"values\" arrays";
    return std::nullopt;
  }
  // When the lengths differ the shorter array decides: three keys and two values give two pairs.
  const size_t n = std::min(keys->size(), values->size());
  SaveDataBase::Entries entries;
  entries.reserve(n);
  std::map<std::string_view, bool, std::less<>> seen;
  for (size_t i = 0; i < n; ++i) {
    const auto& k = (*keys)[i];
    const auto& v = (*values)[i];
    if (!k.is_string() || !v.is_string()) {
      why = "element " + std::to_string(i) + " of \"keys\" or \"values\" is not a string";
      return std::nullopt;
    }
    entries.emplace_back(k.get<std::string>(), v.get<std::string>());
  }
  // The set holds views into the strings of the entries, so this check waits until the vector is
  // filled and its strings no longer move.
  for (const auto& [key, value] : entries) {
    if (key.empty()) {
      why = "the document holds an empty key";
      return std::nullopt;
    }
    if (!seen.emplace(key, true).second) {
      why = "the key \"" + key + "\" is listed twice";
      return std::nullopt;
    }
  }
  return entries;
}

}  // namespace

std::string EncodeSaveList(const std::vector<int>& list) { return save_json::EncodeTargetList(list); }
std::string EncodeSaveList(const std::vector<float>& list) { return save_json::EncodeTargetList(list); }
std::string EncodeSaveList(const std::vector<std::string>& list) { return save_json::EncodeTargetList(list); }
bool DecodeSaveList(std::string_view json, std::vector<int>& out) {
  return save_json::DecodeTargetList(json, out);
}
bool DecodeSaveList(std::string_view json, std::vector<float>& out) {
  return save_json::DecodeTargetList(json, out);
}
bool DecodeSaveList(std::string_view json, std::vector<std::string>& out) {
  return save_json::DecodeTargetList(json, out);
}

SaveDataBase::SaveDataBase(std::string _path, std::string _fileName)
    : SaveDataBase(std::move(_path), std::move(_fileName), Crypt::SaveKey()) {}

// Loads as its last step, when path, name and key are in place. A file that does not decode still
// gives a usable object, so the caller has to ask IsLoadError().
SaveDataBase::SaveDataBase(std::string _path, std::string _fileName, Crypt::Key key)
    : path(std::move(_path)),
      fileName(std::move(_fileName)),
      cryptKey_(std::move(key)),
      writeReadableCopy_(eng::Log::IsDevelopmentBuild()) {
  Load();
}

void SaveDataBase::keyCheck(std::string_view _key) {
  if (_key.empty()) throw std::invalid_argument("invalid key!!");
}

// The pointer goes into the pair list and holds only until the next Put, Remove or Clear.
const std::string* SaveDataBase::Find(std::string_view key) const {
  const auto it = index_.find(key);
  return it == index_.end() ? nullptr : &saveDictionary[it->second].second;
}

void SaveDataBase::Put(std::string_view key, std::string value) {
  // The counter is shared by all stores, so two stores never show the same revision once loaded.
  // Writing an equal value counts as a change too.
  revision_ = ++lastRevision_;
  const auto it = index_.find(key);
  if (it != index_.end()) {
    saveDictionary[it->second].second = std::move(value);
    return;
  }
  // The index entry goes first because the current size is the position the new pair is about to
  // take: with three pairs stored, the fourth gets position 3.
  index_.emplace(std::string(key), saveDictionary.size());
  saveDictionary.emplace_back(std::string(key), std::move(value));
}

void SaveDataBase::WarnUndecodable(std::string_view key) const {
  eng::Log::Warning("save value of " + std::string(key) + " does not decode; reading it as empty");
}

void SaveDataBase::SetString(std::string_view key, std::string_view value) {
  keyCheck(key);
  Put(key, std::string(value));
}

std::string SaveDataBase::GetString(std::string_view key, std::string_view _default) const {
  keyCheck(key);
  const std::string* raw = Find(key);
  return raw ? *raw : std::string(_default);
}

void SaveDataBase::SetInt(std::string_view key, int value) {
  keyCheck(key);
  Put(key, std::to_string(value));
}

// The store keeps text without a type, so a value written by SetFloat as "1.5" is no integer and
// gives 0 here, not the default. The default is for absent keys only.
int SaveDataBase::GetInt(std::string_view key, int _default) const {
  keyCheck(key);
  const std::string* raw = Find(key);
  if (!raw) return _default;
  int value = 0;
  return ParseInt(*raw, value) ? value : 0;
}

void SaveDataBase::SetFloat(std::string_view key, float value) {
  keyCheck(key);
  Put(key, FloatText(value));
}

float SaveDataBase::GetFloat(std::string_view key, float _default) const {
  keyCheck(key);
  const std::string* raw = Find(key);
  if (!raw) return _default;
  float value = 0;
  return ParseFloat(*raw, value) ? value : 0.0f;
}

bool SaveDataBase::ContainsKey(std::string_view _key) const { return Find(_key) != nullptr; }

void SaveDataBase::Remove(std::string_view key) {
  keyCheck(key);
  const auto it = index_.find(key);
  if (it == index_.end()) return;
  revision_ = ++lastRevision_;
  saveDictionary.erase(saveDictionary.begin() + static_cast<std::ptrdiff_t>(it->second));
  // Erasing moves every later pair down by one, so the old positions are stale. With a, b, c at 0,
  // 1, 2, removing a leaves b at 0 and c at 1. The cost grows with the size of the store.
  index_.clear();
  for (size_t i = 0; i < saveDictionary.size(); ++i) index_.emplace(saveDictionary[i].first, i);
}

void SaveDataBase::Clear() {
  revision_ = ++lastRevision_;
  saveDictionary.clear();
  index_.clear();
}

std::vector<std::string> SaveDataBase::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(saveDictionary.size());
  for (const auto& [key, value] : saveDictionary) keys.push_back(key);
  return keys;
}

// Skips the key check: an empty key can be neither set nor loaded, so it simply reads as absent.
std::optional<std::string> SaveDataBase::GetJsonString(std::string_view key) const {
  const std::string* raw = Find(key);
  if (!raw) return std::nullopt;
  return *raw;
}

// Position ties a value to its key, and numbers are written as text: a=1 and b=x give
// {"keys":["a","b"],"values":["1","x"]}.
std::string SaveDataBase::DocumentJson(bool pretty) const {
  nlohmann::json keys = nlohmann::json::array();
  nlohmann::json values = nlohmann::json::array();
  for (const auto& [key, value] : saveDictionary) {
    keys.push_back(key);
    values.push_back(value);
  }
  nlohmann::json doc = nlohmann::json::object();
  doc["keys"] = std::move(keys);
  doc["values"] = std::move(values);
  return save_json::Dump(doc, pretty ? 2 : -1);
}

std::optional<std::string> SaveDataBase::EncodeFile() const {
  // A document always encrypts to at least one block, so empty text is the cipher's failure.
  const std::string cipher = Crypt::Encrypt(DocumentJson(), cryptKey_);
  if (cipher.empty()) return std::nullopt;
  return std::string(kBom) + cipher;
}

// The file's path with its ".log" replaced by `suffix`.
std::string SaveDataBase::WithSuffix(std::string_view file, std::string_view suffix) {
  constexpr std::string_view kLog = ".log";
  // Only an ending ".log" is cut: "tessel.log" with ".json" gives "tessel.json", while a name
  // without that ending keeps all of it and gets the suffix appended.
  if (file.size() >= kLog.size() && file.substr(file.size() - kLog.size()) == kLog)
    file.remove_suffix(kLog.size());
  return std::string(file) + std::string(suffix);
}

std::string SaveDataBase::ReadableCopyPath() const { return PathWithSuffix(".json"); }

std::string SaveDataBase::LastGoodPath() const { return PathWithSuffix(".last-good.log"); }

std::string SaveDataBase::LastGoodPathOf(std::string_view saveFile) {
  return WithSuffix(saveFile, ".last-good.log");
}

// Each step before the final write leaves the current save file alone, so an early return costs
// only the update. Trouble with the readable or last-good copy is logged and does not stop the
// save.
bool SaveDataBase::Save() {
  if (isLoadError_) {
    eng::Log::Warning("isLoadError_. skip save.");
    return false;
  }
  // The version is an ordinary pair, so it must be set before encoding to reach the file. It shows
  // up in Keys(), and it raises the revision on each save that gets this far.
  SetInt("SAVE_DATA_VERSION", kSaveDataVersion);
  const std::optional<std::string> bytes = EncodeFile();
  if (!bytes) {
    eng::Log::Error("the save could not be encrypted; " + FullPath() + " is kept as it was");
    return false;
  }
  eng::Paths::EnsureDir(path);
  if (writeReadableCopy_ && !eng::FileIO::WriteFileAtomic(ReadableCopyPath(), DocumentJson(true)))
    eng::Log::Warning("could not write the readable copy " + ReadableCopyPath());
  // The copy goes first: a crash between the two steps leaves both files whole.
  if (fileIsGood_ && !eng::FileIO::KeepCopyAtomic(FullPath(), LastGoodPath()))
    eng::Log::Warning("could not keep the last-good copy " + LastGoodPath());
  if (!eng::FileIO::WriteFileAtomic(FullPath(), *bytes)) {
    eng::Log::Error("could not write the save file " + FullPath());
    return false;
  }
  // From here on the file is known to decode, so the next save may keep it as the last-good copy.
  // After a failed write the flag stays as it was, since the old file is still there.
  fileIsGood_ = true;
  return true;
}

// Runs the full decode and drops the pairs, so neither the store nor its load-error state changes.
bool SaveDataBase::LastGoodOpens(std::string& why) const {
  const auto bytes = eng::FileIO::ReadFile(LastGoodPath());
  if (!bytes) {
    why = "there is no last-good copy";
    return false;
  }
  return DecodeFile(*bytes, cryptKey_, why).has_value();
}

// The file's own time, through stat: the browser build's standard library has no
// conversion from the file system's clock to the system's.
std::optional<eng::DateTime> SaveDataBase::LastGoodSavedAt() const {
  struct stat info {};
  if (::stat(LastGoodPath().c_str(), &info) != 0) return std::nullopt;
  return eng::DateTime::FromSystemSeconds(info.st_mtime);
}

// The damaged file keeps its bytes under a name of its own, for support to look at.
bool SaveDataBase::SetAsideDamagedFile() {
  const std::string stamp = eng::DateTime::Now().Format("yyyyMMdd-HHmmss");
  std::string target = PathWithSuffix(".damaged-" + stamp + ".log");
  std::error_code ec;
  // A second file set aside within the same second gets a number: "...-093000.log" is followed by
  // "...-093000-2.log".
  for (int n = 2; std::filesystem::exists(target, ec); ++n)
    target = PathWithSuffix(".damaged-" + stamp + "-" + std::to_string(n) + ".log");
  // On failure the callers return before they take new pairs, so load-error mode stays on and
  // Save() keeps refusing to write over the damaged file.
  std::filesystem::rename(FullPath(), target, ec);
  if (ec) {
    eng::Log::Error("could not set the damaged save " + FullPath() + " aside: " + ec.message());
    return false;
  }
  setAsidePath_ = target;
  eng::Log::Warning("the damaged save was set aside as " + target);
  return true;
}

// The copy is decoded before the damaged file is moved, so a copy that does not open changes
// nothing. The closing Save() does not overwrite the last-good copy, because the failed load left
// fileIsGood_ false. A false from that Save() means the pairs are in memory but not yet on disk.
bool SaveDataBase::RestoreLastGood() {
  if (!isLoadError_) return false;
  const auto bytes = eng::FileIO::ReadFile(LastGoodPath());
  std::string why = "there is no last-good copy";
  auto entries = bytes ? DecodeFile(*bytes, cryptKey_, why) : std::nullopt;
  if (!entries) {
    eng::Log::Error("the last-good copy " + LastGoodPath() + " does not open: " + why);
    return false;
  }
  if (!SetAsideDamagedFile()) return false;
  TakeEntries(std::move(*entries));
  eng::Log::Info("the save was taken back from its last-good copy");
  return Save();
}

// Writes nothing itself; the new file appears with the next Save(). That first save leaves the
// last-good copy alone, and the second replaces it with the first.
bool SaveDataBase::StartAnew() {
  if (!isLoadError_ || !SetAsideDamagedFile()) return false;
  TakeEntries({});
  eng::Log::Info("the save starts anew");
  return true;
}

// Static and free of side effects on any store, so the main file and its last-good copy go through
// the same checks.
std::optional<SaveDataBase::Entries> SaveDataBase::DecodeFile(std::string_view fileBytes,
                                                              const Crypt::Key& key, std::string& why) {
  const std::string_view text = TrimmedFileText(fileBytes);
  if (text.empty()) {
    why = "the file holds no document (it is empty)";
    return std::nullopt;
  }
  std::string cipherWhy;
  const auto json = Crypt::Decrypt(text, key, &cipherWhy);
  if (!json) {
    why = cipherWhy;
    return std::nullopt;
  }
  return EntriesFromDocument(*json, why);
}

// Setters still work on the emptied store in this mode, but their changes stay in memory. Must
// follow TakeEntries, which would clear the flag again.
void SaveDataBase::EnterLoadError(std::string reason) {
  Clear();
  isLoadError_ = true;
  loadErrorReason_ = std::move(reason);
  eng::Log::Warning("save file " + FullPath() + " cannot be opened: " + loadErrorReason_ +
                    ". It is kept as it is and will not be overwritten.");
}

// Leaves load-error mode holding these pairs.
void SaveDataBase::TakeEntries(Entries entries) {
  // Clear raises the revision even when no pairs follow, so readers with decoded values notice a
  // reload that comes up empty.
  Clear();
  isLoadError_ = false;
  loadErrorReason_.clear();
  for (auto& [key, value] : entries) Put(key, std::move(value));
}

void SaveDataBase::Load() {
  // Starts from a clean state, so a reload drops unsaved changes and any earlier load error.
  TakeEntries({});
  fileIsGood_ = false;
  setAsidePath_.clear();
  std::error_code ec;
  const auto status = std::filesystem::status(FullPath(), ec);
  eng::FileIO::RemoveLeftoverTemporaries(FullPath());
  eng::FileIO::RemoveLeftoverTemporaries(LastGoodPath());
  // Tested before the error code, which may be set for a missing file as well. In the other order
  // a first run would end in load-error mode instead of with an empty store that can save.
  if (status.type() == std::filesystem::file_type::not_found) return;
  if (ec) {
    EnterLoadError("the file cannot be checked: " + ec.message());
    return;
  }
  const auto bytes = eng::FileIO::ReadFile(FullPath());
  if (!bytes) {
    EnterLoadError("the file cannot be read");
    return;
  }
  std::string why;
  auto entries = DecodeFile(*bytes, cryptKey_, why);
  if (!entries) {
    EnterLoadError(why);
    return;
  }
  TakeEntries(std::move(*entries));
  fileIsGood_ = true;
}
