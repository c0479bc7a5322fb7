/*
 * Runs the dialogue that settles an unreadable save. Ask first offers the last-good copy when the
 * store can open it, and a refused or failed restore falls through to the offer to start anew.
 * Each question is a separate AskYesNo routine that reports through a shared flag, and the store
 * acts only after a yes.
 */
#include "campaign/opening/DamagedSaveQuestion.h"

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "guidance/NoticePanel.h"
#include "guidance/YesNoPanel.h"
#include "lib/SaveDataBase.h"

namespace {

constexpr const char* kDateFormat = "yyyy/MM/dd HH:mm";

// One question on screen, answered by its buttons only; `yes` is set when it
// closed through its yes button.
eng::Routine AskYesNo(eng::Node* canvas, std::string text, std::shared_ptr<bool> yes) {
  // The flag is shared because both this routine and the button callback hold it. Closing without
  // a yes leaves it at the false the caller set.
  YesNoPanel* question = YesNoPanel::CreateInstance(canvas);
  question->SetText(DamagedSaveQuestion::kTitle, text);
  question->SetAnsweredByButtonsOnly();
  question->SetYesCallback([yes] { *yes = true; });
  question->Show();
  co_await question->Closed();
}

}  // namespace

std::string DamagedSaveQuestion::RestoreText(const eng::DateTime& savedAt) {
  return "セーブデータが読み込めません。\n前回保存したデータに戻しますか？\n（" +
         savedAt.Format(kDateFormat) + " の保存）";
}

std::string DamagedSaveQuestion::RestoredText(const eng::DateTime& savedAt) {
  return savedAt.Format(kDateFormat) +
         " に保存したデータに戻しました。\nそれより後の最後の保存1回分は含まれません。";
}

eng::Routine DamagedSaveQuestion::Ask(eng::Node* canvas, SaveDataBase* store) {
  std::string why;
  // The reason lands in `why`, which only the branch without a usable copy logs.
  if (store->LastGoodOpens(why)) {
    // A copy that opens has a file, so it has a time.
    const eng::DateTime savedAt = store->LastGoodSavedAt().value_or(eng::DateTime{});
    auto restore = std::make_shared<bool>(false);
    eng::Routine ask = AskYesNo(canvas, RestoreText(savedAt), restore);
    co_await std::move(ask);
    // RestoreLastGood runs only after a yes. If it fails, no notice appears and the second
    // question follows.
    if (*restore && store->RestoreLastGood()) {
      co_await NoticePanel::Open(canvas, kTitle, RestoredText(savedAt), 19);
      co_return;
    }
  } else {
    eng::Log::Warning("the damaged save has no last-good copy to go back to: " + why);
  }
  auto startAnew = std::make_shared<bool>(false);
  eng::Routine ask = AskYesNo(canvas, kStartAnewText, startAnew);
  co_await std::move(ask);
  // A failed StartAnew ends in the same warning as a refusal.
  if (*startAnew && store->StartAnew()) co_return;
  eng::Log::Warning("the damaged save stays as it is; this run saves nothing");
}
