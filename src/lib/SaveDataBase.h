#pragma once
// One opened save file: an in-memory store of text keys and text values, written
// whole and encrypted (Crypt) by Save(). Keys keep the order in which they were
// first added, which is the order they are written in.
//
// A file that exists but cannot be decoded opens empty in load-error mode: the
// cause is logged and kept, and Save() never touches that file during the run.
// The owner then settles it: back to the last-good copy (the file as it was one
// save earlier, kept beside it by every save), or a fresh start; either way the
// damaged file is first set aside under a dated name, and only then do saves resume.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "lib/Crypt.h"

// Encodings of list values: the compact JSON object {"target":[...]}. A record type
// gains list and record support by declaring the same pair of functions for itself
// beside its definition (they are found by argument-dependent lookup).
std::string EncodeSaveList(const std::vector<int>& list);
std::string EncodeSaveList(const std::vector<float>& list);
std::string EncodeSaveList(const std::vector<std::string>& list);
bool DecodeSaveList(std::string_view json, std::vector<int>& out);
bool DecodeSaveList(std::string_view json, std::vector<float>& out);
bool DecodeSaveList(std::string_view json, std::vector<std::string>& out);

class SaveDataBase {
 public:
  static constexpr int kSaveDataVersion = 100;

  // Opens directory `_path` (ending in "/") + `_fileName` with the save key of the settings.
  SaveDataBase(std::string _path, std::string _fileName);
  SaveDataBase(std::string _path, std::string _fileName, Crypt::Key key);

  const std::string& Path() const { return path; }
  const std::string& FileName() const { return fileName; }
  std::string FullPath() const { return path + fileName; }

  // Throw std::invalid_argument("invalid key!!") for an empty key.
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view _default = "") const;
  void SetInt(std::string_view key, int value);
  int GetInt(std::string_view key, int _default = 0) const;  // 0 when the text is no integer
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float _default = 0.0f) const;  // 0 when no number

  template <class T>
  void SetList(std::string_view key, const std::vector<T>& list) {
    keyCheck(key);
    Put(key, EncodeSaveList(list));
  }
  // The default when the key is absent; a stored list that does not decode as T
  // is logged and reads as empty.
  template <class T>
  std::vector<T> GetList(std::string_view key, const std::vector<T>& _default) const {
    std::vector<T> out = _default;
    if (!TryGetList(key, out)) WarnUndecodable(key);
    return out;
  }
  // For a change made to the stored list: false, with `out` empty, when the stored
  // text does not decode as a list of T (so the caller keeps it rather than
  // replacing it by an edit of nothing); an absent key leaves `out` as it is.
  template <class T>
  bool TryGetList(std::string_view key, std::vector<T>& out) const {
    keyCheck(key);
    const std::string* raw = Find(key);
    if (!raw) return true;
    out.clear();
    if (DecodeSaveList(*raw, out)) return true;
    out.clear();
    return false;
  }
  template <class T>
  void SetClass(std::string_view key, const T& obj) {
    keyCheck(key);
    Put(key, EncodeSaveRecord(obj));
  }
  template <class T>
  T GetClass(std::string_view key, const T& _default) const {
    keyCheck(key);
    const std::string* raw = Find(key);
    if (!raw) return _default;
    T out{};
    if (!DecodeSaveRecord(*raw, out)) {
      WarnUndecodable(key);
      return T{};
    }
    return out;
  }

  bool ContainsKey(std::string_view _key) const;  // no key check: false for an empty key
  void Remove(std::string_view key);
  void Clear();  // empties the store without saving
  std::vector<std::string> Keys() const;
  std::optional<std::string> GetJsonString(std::string_view key) const;  // the raw stored text

  // Writes the file atomically, after keeping the file it replaces as the last-good
  // copy; false when skipped (load-error mode) or failed, and the file is then as it was.
  bool Save();
  void Load();
  bool IsLoadError() const { return isLoadError_; }
  // The last-good copy: "tessel.last-good.log" beside "tessel.log".
  std::string LastGoodPath() const;
  static std::string LastGoodPathOf(std::string_view saveFile);
  // Whether the last-good copy exists and decodes; `why` names the cause when not.
  bool LastGoodOpens(std::string& why) const;
  // When the last-good copy was saved (its file's time, local); nothing without one.
  std::optional<eng::DateTime> LastGoodSavedAt() const;

  // --- settling a damaged file (load-error mode only; false otherwise) ---------
  // Sets the damaged file aside, takes the pairs of the last-good copy and saves them.
  bool RestoreLastGood();
  // Sets the damaged file aside and goes on with an empty store that saves again.
  bool StartAnew();
  // Where the damaged file was set aside ("tessel.damaged-20240515-093000.log"); empty before.
  const std::string& SetAsidePath() const { return setAsidePath_; }

  // Changes with every change of the pairs, and differs between stores: readers
  // that keep decoded values check it to know their copy is still current.
  uint64_t Revision() const { return revision_; }
  const std::string& LoadErrorReason() const { return loadErrorReason_; }

  // The development build also writes the readable document beside the save
  // ("tessel.json" next to "tessel.log"). On by default there, off in release.
  void SetWriteReadableCopy(bool on) { writeReadableCopy_ = on; }
  std::string ReadableCopyPath() const;

  // The exact bytes Save() writes: UTF-8 BOM + Base64 of the encrypted document;
  // nothing when the encryption fails (a bad key, a cipher error).
  std::optional<std::string> EncodeFile() const;
  // The plain JSON document {"keys":[...],"values":[...]}, compact or indented.
  std::string DocumentJson(bool pretty = false) const;

  using Entries = std::vector<std::pair<std::string, std::string>>;
  // Decodes the bytes of a save file into its pairs, in file order. Nothing when
  // the bytes are empty, not Base64, do not decrypt, are not the JSON shape, or
  // list a key twice; `why` then names the cause.
  static std::optional<Entries> DecodeFile(std::string_view fileBytes, const Crypt::Key& key,
                                           std::string& why);

  static void keyCheck(std::string_view _key);

 private:
  const std::string* Find(std::string_view key) const;
  void Put(std::string_view key, std::string value);
  void EnterLoadError(std::string reason);
  void WarnUndecodable(std::string_view key) const;
  void TakeEntries(Entries entries);
  bool SetAsideDamagedFile();
  std::string PathWithSuffix(std::string_view suffix) const { return WithSuffix(FullPath(), suffix); }
  static std::string WithSuffix(std::string_view file, std::string_view suffix);

  std::string path;
  std::string fileName;
  Crypt::Key cryptKey_;
  Entries saveDictionary;                             // in first-added order
  std::map<std::string, size_t, std::less<>> index_;  // key -> position
  bool isLoadError_ = false;
  bool enableCrypt_ = true;
  bool writeReadableCopy_ = false;
  std::string loadErrorReason_;
  std::string setAsidePath_;
  // The file on disk is known to decode (as loaded or as last saved): the next save
  // keeps it as the last-good copy.
  bool fileIsGood_ = false;
  uint64_t revision_ = 0;
  static inline uint64_t lastRevision_ = 0;
};
