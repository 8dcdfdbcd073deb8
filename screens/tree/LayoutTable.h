// The constant tables that give the nodes of a page their places and looks, in units of a 1024 x 768 screen:
//
//   constexpr LayoutRun SavePageLayout[] = {
//       {NODE_TITLE, At(24, 12), Size(640, 28), Theme::Title},
//       {NODE_LIST, At(24, 52), Size(640, 300), Theme::List, Font(14)},
//   };
#pragma once

#include "gui/widgets/base/LayoutProperty.h"
#include "platform/base/Vector.h"

class SetupTreeNode;

// A page numbers its nodes with an enumeration of its own, from 1 up. Nodes that look alike may share an id.
using NODE_ID = UINT32;

// Named styles, which must be constants at namespace scope, come first and in their order. What is spelt out in the run
// comes after them, and so wins.
class LayoutRun {
 public:
  template <class... Groups>
  constexpr LayoutRun(NODE_ID Id, Groups&&... Given) : NodeId(Id) {
    (Add(std::forward<Groups>(Given)), ...);
  }

  // Appends the properties, not yet scaled. False without memory.
  [[nodiscard]] bool AppendTo(Vector<LayoutProperty>& List) const;

  NODE_ID NodeId;

 private:
  template <UINTN Count>
  constexpr void Add(const Properties<Count>& Style) {
    Styles[StyleCount++] = Style;
  }
  template <UINTN Count>
  constexpr void Add(Properties<Count>&& Spelt) {
    for (const LayoutProperty& Property : Spelt) Own[OwnCount++] = Property;
  }

  // A run that needs more does not compile: give some of its properties a name.
  UINT8 StyleCount = 0, OwnCount = 0;
  AttributeList Styles[4] = {};
  LayoutProperty Own[16] = {};
};

using LayoutTable = std::span<const LayoutRun>;

// Gives each node of the subtree the run of its id, where there is one. A widget reads it when it is made.
void ApplyLayoutTable(SetupTreeNode* Node, LayoutTable Table);
