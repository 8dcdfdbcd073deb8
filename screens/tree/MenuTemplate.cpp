#include "screens/tree/MenuTemplate.h"

namespace {

PoolPtr<SetupItem> MakeItem(const ItemTemplate& Template) {
  PoolPtr<SetupItem> Item = Template.Make ? Template.Make() : PoolPtr<SetupItem>{new SetupItem};
  if (Item && Template.StringId != 0) Item->SetStringId(Template.StringId);
  if (Item && Template.Handler) Item->Command = Template.Handler;
  return Item;
}

// Top stands for NO_PARENT, and for its own id. False without memory.
bool AppendRows(SetupTreeNode& Top, MenuTemplate Rows, LayoutTable Layout) {
  Vector<SetupTreeNode*> Made;
  for (const MenuItemTemplate& Row : Rows) {
    SetupTreeNode* Parent = &Top;
    for (SetupTreeNode* Earlier : Made) {
      if (Earlier->NodeId == Row.ParentId) Parent = Earlier;
    }
    SetupTreeNode* Node = AppendMenuItem(Parent, Row.NodeId, Row.WidgetType, MakeItem(Row.Item), Layout);
    if (!Node || !Made.Append(Node)) return false;
  }
  return true;
}

}  // namespace

bool BuildSetupPage(SetupPage& Page, MenuTemplate Rows, LayoutTable Layout) {
  FreeSetupSubtree(Page);
  Page = CreateRootNode(Rows[0].NodeId, Rows[0].WidgetType, MakeItem(Rows[0].Item));
  ApplyLayoutTable(Page, Layout);
  if (Page && !AppendRows(*Page, Rows.subspan(1), Layout)) FreeSetupSubtree(Page);
  return Page != nullptr;
}

SetupTreeNode* AppendMenuItems(SetupTreeNode* Parent, MenuTemplate Rows, LayoutTable Layout) {
  if (!Parent || Parent->IsExpired()) return nullptr;
  const SetupTreeNode* Before = Parent->LastChild;
  if (AppendRows(*Parent, Rows, Layout)) return Before ? Before->Next : Parent->FirstChild;
  while (Parent->LastChild != Before) FreeSetupSubtree(Parent->LastChild);
  return nullptr;
}

SetupTreeNode* AppendMenuItem(SetupTreeNode* Parent, NODE_ID Id, WIDGET_TYPE Type, PoolPtr<SetupItem> Item,
                              LayoutTable Layout) {
  SetupTreeNode* Node = AppendChildNode(Parent, Id, Type, std::move(Item));
  ApplyLayoutTable(Node, Layout);
  return Node;
}
