#pragma once
// At start-up with a save file that cannot be read, before the title: asks whether
// to go back to the last-good copy (only when that copy opens), else whether to set
// the damaged file aside under a dated name and start anew. Saving resumes only
// after one of the two; refusing both plays on without saving (the store's
// load-error mode), and the question comes again with the next title.
//
// Only the buttons answer: a stray tap on the backdrop must not cost the player
// the save. The question names when the copy was saved, and after a restore a
// notice says what the copy does not hold.
#include <string>

#include "engine/core/Routine.h"

class SaveDataBase;
namespace eng {
class DateTime;
class Node;
}  // namespace eng

class DamagedSaveQuestion {
 public:
  static constexpr const char* kTitle = "セーブデータ";
  static constexpr const char* kStartAnewText =
      "セーブデータが読み込めません。\n別名で残して最初から始めますか？\n（いいえ：今回は保存されません）";

  // "…前回保存したデータに戻しますか？" with the copy's date-time on its own line.
  static std::string RestoreText(const eng::DateTime& savedAt);
  // The notice after a restore: from when the save now stands, and what is not in it.
  static std::string RestoredText(const eng::DateTime& savedAt);

  // The routine ends once the store is settled or both questions were refused.
  static eng::Routine Ask(eng::Node* canvas, SaveDataBase* store);
};
