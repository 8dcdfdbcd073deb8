#include "screens/tree/LayoutTable.h"

#include "screens/tree/SetupTree.h"

bool LayoutRun::AppendTo(Vector<LayoutProperty>& List) const {
  UINTN Count = List.Size() + OwnCount;
  for (const AttributeList Style : Styles) Count += Style.size();
  const auto Append = [&List](AttributeList Group) { return List.AppendAll(Group); };
  return List.Reserve(Count) && std::ranges::all_of(Styles, Append) && Append({Own, OwnCount});
}

void ApplyLayoutTable(SetupTreeNode* Node, LayoutTable Table) {
  if (!Node) return;
  Node->ForEach([Table](SetupTreeNode& Each) {
    const auto Run = std::ranges::find(Table, Each.NodeId, &LayoutRun::NodeId);
    if (Run != Table.end()) Each.Layout = &*Run;
  });
}
