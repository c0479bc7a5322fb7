#pragma once
// At start-up with a save file that cannot be read, before the title: asks whether
// to go back to the last-good copy (only when that copy opens), else whether to set
// the damaged file aside under a dated name and start anew. Saving resumes only
// after one of the two; refusing both plays on without saving (the store's
// load-error mode), and the question comes again with the next title.
#include "engine/core/Routine.h"

class SaveDataBase;
namespace eng {
class Node;
}

class DamagedSaveQuestion {
 public:
  static constexpr const char* kTitle = "セーブデータ";
  static constexpr const char* kRestoreText =
      "セーブデータが読み込めません。\n前回保存したデータに戻しますか？";
  static constexpr const char* kStartAnewText =
      "セーブデータが読み込めません。\n別名で残して最初から始めますか？\n（いいえ：今回は保存されません）";

  // The routine ends once the store is settled or both questions were refused.
  static eng::Routine Ask(eng::Node* canvas, SaveDataBase* store);
};
