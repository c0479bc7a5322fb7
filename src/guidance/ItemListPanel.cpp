/*
 * Attaches the list controller in Init and fills it once the window has finished showing, so Init
 * has to come first.
 */
#include "guidance/ItemListPanel.h"

#include "guidance/ItemListController.h"

void ItemListPanel::Init() {
  WindowPanel::Init();
  itemListController = BindNode("itemListController").AddComponent<ItemListController>();
}

void ItemListPanel::OnFinishedShowWindow() {
  WindowPanel::OnFinishedShowWindow();
  itemListController->Create();
}
