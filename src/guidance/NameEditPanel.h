#pragma once
// The ranking-name editor: the player picks two words from the list and the name
// "<first>の<second>" is saved; the window closes 2 s of real time later (also at
// double speed), with input blocked meanwhile. OK closes it as it stands, like a
// tap on the backdrop: a single word is not a name and is not saved.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "lib/WindowPanel.h"

class NameEditController;

class NameEditPanel : public WindowPanel<NameEditPanel> {
 public:
  static constexpr std::string_view kClassName = "NameEditPanel";
  static constexpr float kCloseDelay = 2;  // real seconds after the second word

  NameEditController* nameEditController = nullptr;
  Bound<eng::Text> nameText{this, "nameText"};
  Bound<eng::Button> okButton{this, "okButton"};
  std::vector<std::string> decideWordList;

  void Init() override;
  // A chosen word: the first shows "<word>の○○", the second completes and saves
  // the name and closes the editor. Words after the second are ignored.
  void DecideWord(std::string_view word);
  void OnClickOkButton();
  // Runs as the editor starts closing; the ranking screen sets it to show the new name.
  void SetOnHideWindowCallback(std::function<void()> callback) { onHideWindow = std::move(callback); }

 protected:
  void OnFinishedShowWindow() override;
  // Does not run the base: the ranking screen is told through the callback instead.
  void OnHideWindow() override;

 private:
  void SaveAndClose();

  std::function<void()> onHideWindow;
};
