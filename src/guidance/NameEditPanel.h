#pragma once
// The ranking-name editor: the player picks two words from the list and the name
// "<first>の<second>" is saved; the window closes 2 s of real time later (also at
// double speed), with input blocked meanwhile. OK closes it as it stands, like a
// tap on the backdrop: a single word is not a name and is not saved.
//
// Node names (Prefabs/NameEditPanel): NameEditPanel (OpacityGroup + Image
// backdrop), windowBg (OpacityGroup), nameText (Text), nameEditController
// (ScrollView + tableView settings; its row template "cell" holds wordText and
// decideButton), okButton (Button).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/WindowPanel.h"

class NameEditController;
namespace eng {
class Button;
class Text;
}  // namespace eng

class NameEditPanel : public WindowPanel<NameEditPanel> {
 public:
  static constexpr std::string_view kClassName = "NameEditPanel";
  static constexpr float kCloseDelay = 2;  // real seconds after the second word

  NameEditController* nameEditController = nullptr;
  eng::Text* nameText = nullptr;
  eng::Button* okButton = nullptr;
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
