#pragma once
// The window listing the items the player holds (tickets and the like), opened
// from the title screen. The list is filled once the window has settled.
//
// Node names (Prefabs/ItemListPanel): ItemListPanel (OpacityGroup + Image
// backdrop), windowBg (OpacityGroup), itemListController (ScrollView + tableView
// settings; its row template "cell" holds nameText and numText).
#include <string_view>

#include "lib/WindowPanel.h"

class ItemListController;

class ItemListPanel : public WindowPanel<ItemListPanel> {
 public:
  static constexpr std::string_view kClassName = "ItemListPanel";

  ItemListController* itemListController = nullptr;

  void Init() override;

 protected:
  void OnFinishedShowWindow() override;
};
