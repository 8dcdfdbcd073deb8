// The tree that describes a page: each node has an item, a widget type and a layout, and gets its widget when shown.
//
// A parent owns its children, and the run of setup owns the roots. Remember a node or an item as Weak<>, which goes
// null when it is freed. Every function here takes null for a node and then does nothing, so a page that ran out of
// memory needs no further checks.
#pragma once

#include "screens/tree/LayoutTable.h"
#include "screens/tree/SetupItem.h"
#include "screens/tree/WidgetFactory.h"

// What the next refresh owes the node. Each includes the ones before it.
enum NODE_UPDATE : UINT8 {
  NODE_UP_TO_DATE,
  NODE_UPDATE_STATE,
  NODE_UPDATE_TEXT,  // the widget is spared a value that it has already
  NODE_UPDATE_ALL,   // with the limits or options
  NODE_RESET_VALUE,  // also takes back what the user typed or chose in the widget
  NODE_REBUILD,      // new widgets for the subtree; they become the last of their siblings
};

class SetupTreeNode final : public PoolObject, public WeakTarget {
 public:
  SetupTreeNode(NODE_ID Id, WIDGET_TYPE Type, PoolPtr<SetupItem> OwnedItem);

  void Mark(NODE_UPDATE Update) {
    RefreshState = std::max(RefreshState, Update);
    TellAbove();
  }
  // The next refresh of any node above comes down to this one. Each node that is marked, or lacks its widget, has told
  // those above it: a refresh passes by what is up to date.
  void TellAbove();
  // Properties known only at run time, in design units. They follow the table's, and go to an existing widget at once.
  void AddLayout(AttributeList Added);

  SetupTreeNode* GetRoot();
  // Null until the widget is made.
  CView* GetView() const { return Widget ? Widget->GetView() : nullptr; }
  template <class T>
  T* WidgetAs() const {
    return static_cast<T*>(Widget.Get());
  }
  template <class T>
  T* ItemAs() const {
    return static_cast<T*>(Item.Get());
  }

  // Calls Visit(SetupTreeNode&) for this node and all below it, parents first.
  template <class Visitor>
  void ForEach(Visitor Visit) {
    Visit(*this);
    for (SetupTreeNode* Child = FirstChild; Child; Child = Child->Next) Child->ForEach(Visit);
  }
  // The first descendant for which IsWanted(SetupTreeNode&) holds, depth first; never this node.
  template <class Predicate>
  SetupTreeNode* Find(Predicate IsWanted) {
    for (SetupTreeNode* Child = FirstChild; Child; Child = Child->Next) {
      if (SetupTreeNode* Found = IsWanted(*Child) ? Child : Child->Find(IsWanted)) return Found;
    }
    return nullptr;
  }

  const NODE_ID NodeId;
  const WIDGET_TYPE WidgetType;
  const PoolPtr<SetupItem> Item;  // never null
  Weak<CSetupItemWidget> Widget;
  SetupTreeNode *Parent = nullptr, *FirstChild = nullptr, *LastChild = nullptr, *Next = nullptr, *Prev = nullptr;

  const LayoutRun* Layout = nullptr;
  Vector<LayoutProperty> AddedLayout;
  NODE_UPDATE RefreshState = NODE_RESET_VALUE;
  bool OwedBelow = false;  // a node below, not hidden, is marked or lacks its widget
  bool Focusable = false;  // as the widget was last told
  // The focus list of the shown page, as its root counts them, in which this node's widget and those below it that show
  // are registered. One that shows in another list, or has a new widget, registers its subtree anew.
  UINT32 RegisteredIn = 0;
  Ref<CQuestionData> Descriptor;  // as the widget has it

 private:
  friend void FreeSetupSubtree(SetupTreeNode* Node);
  void Retire();
};

// ---- Making and freeing
// The node is the last child of Parent. Null when Parent or Item is null, or without memory.
SetupTreeNode* AppendChildNode(SetupTreeNode* Parent, NODE_ID Id, WIDGET_TYPE Type, PoolPtr<SetupItem> Item);
SetupTreeNode* CreateRootNode(NODE_ID Id, WIDGET_TYPE Type, PoolPtr<SetupItem> Item);
// Unlinks the node, and frees it with its descendants, their items and their widgets.
void FreeSetupSubtree(SetupTreeNode* Node);
void FreeChildNodes(SetupTreeNode* Parent);
void FreeAllSetupTrees();

// While one exists, the memory of freed nodes and items is kept. Events and refreshes run under one.
class [[nodiscard]] TreeInUse {
 public:
  TreeInUse();
  TreeInUse(const TreeInUse&) = delete;
  ~TreeInUse();
};

// ---- Finding. Root itself is not tested.
SetupTreeNode* FindNodeById(SetupTreeNode* Root, NODE_ID Id);
// T is what the node's row made it.
template <class T = SetupItem>
T* FindItemById(SetupTreeNode* Root, NODE_ID Id) {
  SetupTreeNode* Node = FindNodeById(Root, Id);
  return Node ? Node->ItemAs<T>() : nullptr;
}
template <class T = CSetupItemWidget>
T* FindWidgetById(SetupTreeNode* Root, NODE_ID Id) {
  SetupTreeNode* Node = FindNodeById(Root, Id);
  return Node ? Node->WidgetAs<T>() : nullptr;
}
// The roots follow one another through Next.
SetupTreeNode* GetFirstSetupTree();

// ---- Bringing the widgets up to date
// Makes the widgets that are missing, and does what the nodes are marked for. What lies under a hidden node waits.
void RefreshSetupTree(SetupTreeNode* Node);
// Marks the whole subtree to ask its items again.
void UpdateSetupTreeTexts(SetupTreeNode* Node);
// Both in one.
void RereadSetupTree(SetupTreeNode* Node);
// The widgets go; the next refresh makes them again.
void DetachSetupTreeWidgets(SetupTreeNode* Node);
// RefreshSetupTree for the page that ShowSetupPage shows. Unless the focus list kept what the page registered when it
// was last shown, every node registers again.
void RefreshShownPage(SetupTreeNode* Page, bool FocusKept);
// Gives the node's widget the focus and scrolls it into sight.
void FocusNode(SetupTreeNode* Node);
// The same for any view of the page, such as one that a node's widget holds.
void FocusView(CView* View);
// The node of the shown page whose widget has the focus, or null.
SetupTreeNode* GetFocusedNode();
