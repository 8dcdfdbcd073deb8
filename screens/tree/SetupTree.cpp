#include "screens/tree/SetupTree.h"

#include "gui/core/view/View.h"

namespace {

// Both are chained through Next.
SetupTreeNode* gFirstRoot;
SetupTreeNode* gRetired;
UINTN gTreeUsers;

void DeleteSubtree(SetupTreeNode* Node) {
  while (SetupTreeNode* Child = Node->FirstChild) {
    Node->FirstChild = Child->Next;
    DeleteSubtree(Child);
  }
  delete Node;
}

void Unlink(SetupTreeNode& Node) {
  SetupTreeNode* Parent = Node.Parent;
  (Node.Prev ? Node.Prev->Next : Parent ? Parent->FirstChild : gFirstRoot) = Node.Next;
  if (Node.Next) Node.Next->Prev = Node.Prev;
  if (Parent && !Node.Next) Parent->LastChild = Node.Prev;
  Node.Parent = Node.Prev = Node.Next = nullptr;
}

SetupTreeNode* NewNode(NODE_ID Id, WIDGET_TYPE Type, PoolPtr<SetupItem> Item) {
  return Item ? new SetupTreeNode(Id, Type, std::move(Item)) : nullptr;
}

}  // namespace

SetupTreeNode::SetupTreeNode(NODE_ID Id, WIDGET_TYPE Type, PoolPtr<SetupItem> OwnedItem)
    : NodeId(Id), WidgetType(Type), Item(std::move(OwnedItem)) {
  Item->Node = this;
}

SetupTreeNode* SetupTreeNode::GetRoot() { return Parent ? Parent->GetRoot() : this; }

// A node that has been told has told those above it.
void SetupTreeNode::TellAbove() {
  for (SetupTreeNode* Above = Parent; Above && !Above->OwedBelow; Above = Above->Parent) Above->OwedBelow = true;
}

void SetupTreeNode::Retire() {
  Expire();
  Item->Expire();
  Widget = nullptr;
}

SetupTreeNode* AppendChildNode(SetupTreeNode* Parent, NODE_ID Id, WIDGET_TYPE Type, PoolPtr<SetupItem> Item) {
  SetupTreeNode* Node = Parent ? NewNode(Id, Type, std::move(Item)) : nullptr;
  if (!Node) return nullptr;
  Node->Parent = Parent;
  Node->Prev = std::exchange(Parent->LastChild, Node);
  (Node->Prev ? Node->Prev->Next : Parent->FirstChild) = Node;
  Node->TellAbove();
  return Node;
}

SetupTreeNode* CreateRootNode(NODE_ID Id, WIDGET_TYPE Type, PoolPtr<SetupItem> Item) {
  SetupTreeNode* Node = NewNode(Id, Type, std::move(Item));
  if (!Node) return nullptr;
  Node->Next = std::exchange(gFirstRoot, Node);
  if (Node->Next) Node->Next->Prev = Node;
  return Node;
}

SetupTreeNode* GetFirstSetupTree() { return gFirstRoot; }

void FreeSetupSubtree(SetupTreeNode* Node) {
  if (!Node || Node->IsExpired()) return;
  const TreeInUse Keep;
  DetachSetupTreeWidgets(Node);
  Unlink(*Node);
  Node->ForEach([](SetupTreeNode& Each) { Each.Retire(); });
  Node->Next = std::exchange(gRetired, Node);
}

void FreeChildNodes(SetupTreeNode* Parent) {
  while (Parent && !Parent->IsExpired() && Parent->LastChild) FreeSetupSubtree(Parent->LastChild);
}

void FreeAllSetupTrees() {
  while (gFirstRoot) FreeSetupSubtree(gFirstRoot);
}

void DetachSetupTreeWidgets(SetupTreeNode* Node) {
  if (!Node) return;
  if (CView* View = Node->GetView()) View->RemoveFromParent();
  Node->ForEach([](SetupTreeNode& Each) {
    Each.Widget = nullptr;
    Each.OwedBelow = Each.FirstChild != nullptr;
  });
  Node->TellAbove();
}

TreeInUse::TreeInUse() { ++gTreeUsers; }

TreeInUse::~TreeInUse() {
  while (gTreeUsers == 1 && gRetired) DeleteSubtree(std::exchange(gRetired, gRetired->Next));
  --gTreeUsers;
}

SetupTreeNode* FindNodeById(SetupTreeNode* Root, NODE_ID Id) {
  return Root ? Root->Find([Id](const SetupTreeNode& Node) { return Node.NodeId == Id; }) : nullptr;
}
