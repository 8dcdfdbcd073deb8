/*
 * Keeps a running position: with Start 10 and Spacing 5, a first child 30 long puts the second at
 * 45.
 */
#include "gui/widgets/layouts/ListLayout.h"

#include "gui/widgets/layouts/Span.h"

void CListLayout::Layout(CView& Container) {
  INT32 Position = Start;
  for (CView* Child = Container.GetFirstInOrder(); Child; Child = Child->GetNextInOrder()) {
    if (!Child->GetVisible() || Child->GetNoParentRelayout()) continue;
    MoveAlong(*Child, Along, Position);
    Position += SpanOf(*Child, Along).Length() + Spacing;
  }
}
