// The constant tables from which pages are built: one row a node, parents first, siblings in their order.
//
//   constexpr MenuItemTemplate SavePageRows[] = {
//       {NODE_PAGE, NO_PARENT, WIDGET_TYPE_SLIDING_PAGE_CONTAINER},
//       {NODE_TITLE, NODE_PAGE, WIDGET_TYPE_LABEL, Caption(STR_SAVE_AND_RESET)},
//       {NODE_LIST, NODE_PAGE, WIDGET_TYPE_LIST_BOX, ItemOf<ChangeList>()},
//       {NODE_CANCEL, NODE_PAGE, WIDGET_TYPE_BUTTON, Command(STR_CANCEL, ReturnToCurrentPage)},
//   };
//   BuildSetupPage(gSavePage, SavePageRows, SavePageLayout);
//   ShowSetupPage(gSavePage);
#pragma once

#include "screens/tree/Pages.h"

// The parent of a table's top rows.
constexpr NODE_ID NO_PARENT = 0;

struct ItemTemplate {
  EFI_STRING_ID StringId = 0;
  void (*Handler)() = nullptr;
  PoolPtr<SetupItem> (*Make)() = nullptr;  // null for a plain SetupItem
};

constexpr ItemTemplate Caption(EFI_STRING_ID StringId) { return {StringId}; }
constexpr ItemTemplate Command(EFI_STRING_ID StringId, void (*Handler)()) { return {StringId, Handler}; }
constexpr ItemTemplate Command(void (*Handler)()) { return {0, Handler}; }
// An item made as T(Arguments...):  ItemOf<ClockField, CLOCK_YEAR>()
template <class T, auto... Arguments>
constexpr ItemTemplate ItemOf(EFI_STRING_ID StringId = 0, void (*Handler)() = nullptr) {
  return {StringId, Handler, [] { return PoolPtr<SetupItem>{new T(Arguments...)}; }};
}

struct MenuItemTemplate {
  NODE_ID NodeId;
  NODE_ID ParentId;  // the nearest earlier row with this id
  WIDGET_TYPE WidgetType;
  ItemTemplate Item = {};
};
using MenuTemplate = std::span<const MenuItemTemplate>;

// Frees the tree that Page names and builds a new one, whose root is the first row. Without memory Page stays null and
// the answer is false: a page is whole or absent. To leave a row out, free its node afterwards.
bool BuildSetupPage(SetupPage& Page, MenuTemplate Rows, LayoutTable Layout);
// Appends the rows, the top ones to Parent, and answers the first; or appends nothing and answers null.
SetupTreeNode* AppendMenuItems(SetupTreeNode* Parent, MenuTemplate Rows, LayoutTable Layout);
// One node, with its run of Layout.
SetupTreeNode* AppendMenuItem(SetupTreeNode* Parent, NODE_ID Id, WIDGET_TYPE Type, PoolPtr<SetupItem> Item,
                              LayoutTable Layout);
