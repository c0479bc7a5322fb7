#pragma once
// A window with a title and a body, closed by tapping the backdrop. It can play a
// sound once it has settled (19 good news, 33 bad news, -1 silent) and call back
// when it starts closing.
//
//   auto* notice = NoticePanel::CreateInstance(parent);
//   notice->Init("機能解放", "献上が解放されました！", 19);
//   notice->SetOnHideCallback(next);
//   notice->Show();
//
// In a routine: `co_await NoticePanel::Open(parent, "機能解放", "献上が解放されました！", 19);`
// goes on once the notice is gone.
//
// A notice replaced by a new one goes at once: its on-hide callback and its sound
// (if it had not played yet) never run.
#include <functional>
#include <string_view>

#include "engine/scene/Text.h"
#include "lib/WindowPanel.h"

class NoticePanel : public WindowPanel<NoticePanel> {
 public:
  static constexpr std::string_view kClassName = "NoticePanel";

  // Makes, fills and shows a notice; the result completes when it is gone.
  static eng::Completion<> Open(eng::Node* parent, std::string_view title, std::string_view body,
                                int seId = -1);

  Bound<eng::Text> titleText{this, "titleText"};
  Bound<eng::Text> bodyText{this, "bodyText"};
  std::function<void()> onHideCallback;
  int seId = -1;

  void Init() override;
  // With disableHyphenation the body is wrapped plainly, without the Japanese
  // line-breaking rules.
  void Init(std::string_view titleStr, std::string_view bodyStr, int seId = -1,
            bool disableHyphenation = false);
  void SetOnHideCallback(std::function<void()> callback) { onHideCallback = std::move(callback); }

 protected:
  void OnFinishedShowWindow() override;
  void OnHideWindow() override;
};
