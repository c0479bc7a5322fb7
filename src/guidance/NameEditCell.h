#pragma once
// A row of the name editor: the word and its decide button, which runs the button
// reaction and then hands the word to the open editor.
//
// Node names (the row template "cell" of Prefabs/NameEditPanel): wordText (Text),
// decideButton (Button).
#include <string>

#include "guidance/NameEditData.h"
#include "lib/TableViewCell.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class NameEditCell : public TableViewCell<NameEditData> {
 public:
  eng::Text* wordText = nullptr;
  eng::Button* decideButton = nullptr;

  // Binds the row's widgets and wires the button (on a fresh copy of the row template).
  void Bind();
  void UpdateContent(const NameEditData& record) override;

 private:
  void OnClickDecideButton();

  std::string word;
};
