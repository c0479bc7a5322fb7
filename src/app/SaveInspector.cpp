/*
 * Decodes a save file in memory and either prints its pairs as JSON or reports whether it opens.
 * RunSaveCommand picks the sub-command and the path, and both branches go through Decode, which
 * returns the entries or a reason. Results go to one stream and reasons to the other, so a dump
 * can be piped without messages mixed in. Values stay plain strings unless they pass the tests in
 * ShownValue.
 */
#include "app/SaveInspector.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/core/FileIO.h"
#include "engine/core/Paths.h"
#include "lib/SaveData.h"

namespace {

// A list value is at most {"target":[{"itemId":..}]}: deeper text is shown as it
// is, so a crafted value can never make the printer recurse without bound.
constexpr int kMaxShownNesting = 4;

// Finds the deepest bracket level with a flat scan, so its own cost does not grow with nesting.
// Brackets inside strings are not counted, and a backslash skips the next character so that an
// escaped quote does not end the string. {"target":[{"itemId":1}]} gives 3.
int Nesting(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

// Returns the parsed object only for a text that starts with a brace, is shallow enough, parses
// and has a "target" key; anything else comes back as the original string. The depth test must
// precede the parse. The false argument makes bad JSON yield a discarded value instead of an
// exception.
nlohmann::ordered_json ShownValue(const std::string& value) {
  if (value.empty() || value.front() != '{' || Nesting(value) > kMaxShownNesting) return value;
  auto parsed = nlohmann::ordered_json::parse(value, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("target")) return value;
  return parsed;
}

int Usage(std::ostream& err) {
  err << "usage: tomokaze save dump [FILE]    print the decrypted store as readable JSON\n"
         "       tomokaze save check [FILE]   say whether the file and its last-good copy open, and why not\n"
         "FILE defaults to "
      << (eng::Paths::DataDir() / SaveData::fileName).string() << "\n";
  return 2;
}

// On failure `why` tells an unreadable file from one that was read but does not decode; on success
// it is left untouched.
std::optional<SaveDataBase::Entries> Decode(const std::string& file, std::string& why) {
  const auto bytes = eng::FileIO::ReadFile(file);
  if (!bytes) {
    why = "no file can be read there";
    return std::nullopt;
  }
  std::string cause;
  auto entries = SaveDataBase::DecodeFile(*bytes, Crypt::SaveKey(), cause);
  if (!entries) why = "does not open: " + cause;
  return entries;
}

// One line saying that the file opens (on `out`), or why not (on `err`).
bool CheckFile(const std::string& file, std::ostream& out, std::ostream& err) {
  std::string why;
  const auto entries = Decode(file, why);
  if (!entries) {
    err << file << ": " << why << "\n";
    return false;
  }
  // Shown when the store has no version key.
  std::string version = "none";
  for (const auto& [key, value] : *entries)
    if (key == "SAVE_DATA_VERSION") version = value;
  out << file << ": opens (" << entries->size() << " keys, version " << version << ")\n";
  return true;
}

}  // namespace

// The ordered type keeps the entries' order, where plain json would sort the keys. If a key
// repeats, the later value takes the first one's place.
std::string ReadableSaveJson(const SaveDataBase::Entries& entries) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const auto& [key, value] : entries) doc[key] = ShownValue(value);
  // Bytes that are not valid UTF-8 become replacement characters; the default handler would throw
  // and lose the whole dump.
  return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

int RunSaveCommand(int argc, char** argv) { return RunSaveCommand(argc, argv, std::cout, std::cerr); }

int RunSaveCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  const std::string command = argc > 1 ? argv[1] : "";
  // argc is 2 without a FILE and 3 with one; a missing or unknown sub-command also ends here.
  if ((command != "dump" && command != "check") || argc > 3) return Usage(err);
  const std::string file = argc == 3 ? argv[2] : (eng::Paths::DataDir() / SaveData::fileName).string();

  if (command == "check") {
    // The last-good copy is named too: it is what a damaged save can go back to.
    const bool opens = CheckFile(file, out, err);
    CheckFile(SaveDataBase::LastGoodPathOf(file), out, err);
    return opens ? 0 : 1;
  }
  std::string why;
  const auto entries = Decode(file, why);
  if (!entries) {
    err << file << ": " << why << "\n";
    return 1;
  }
  out << ReadableSaveJson(*entries) << "\n";
  return 0;
}
