#include "campaign/opening/DamagedSaveQuestion.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "guidance/YesNoPanel.h"
#include "lib/SaveDataBase.h"

namespace {

// One question on screen; `yes` is set when it closed through its yes button.
eng::Routine AskYesNo(eng::Node* canvas, const char* text, std::shared_ptr<bool> yes) {
  YesNoPanel* question = YesNoPanel::CreateInstance(canvas);
  question->SetText(DamagedSaveQuestion::kTitle, text);
  question->SetYesCallback([yes] { *yes = true; });
  question->Show();
  co_await question->Closed();
}

}  // namespace

eng::Routine DamagedSaveQuestion::Ask(eng::Node* canvas, SaveDataBase* store) {
  std::string why;
  if (store->LastGoodOpens(why)) {
    auto restore = std::make_shared<bool>(false);
    eng::Routine ask = AskYesNo(canvas, kRestoreText, restore);
    co_await std::move(ask);
    if (*restore && store->RestoreLastGood()) co_return;
  } else {
    eng::Log::Warning("the damaged save has no last-good copy to go back to: " + why);
  }
  auto startAnew = std::make_shared<bool>(false);
  eng::Routine ask = AskYesNo(canvas, kStartAnewText, startAnew);
  co_await std::move(ask);
  if (*startAnew && store->StartAnew()) co_return;
  eng::Log::Warning("the damaged save stays as it is; this run saves nothing");
}
