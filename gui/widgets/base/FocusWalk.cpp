#include "gui/widgets/base/FocusWalk.h"

#include "gui/core/loop/Application.h"

std::optional<Direction> DirectionOf(ORV_ACTION Action) {
  switch (Action) {
    case ORV_ACTION_LEFT:
    case ORV_ACTION_UP: return Direction::Backwards;
    case ORV_ACTION_RIGHT:
    case ORV_ACTION_DOWN:
    case ORV_ACTION_NEXT: return Direction::Forwards;
    default: return std::nullopt;
  }
}

CView* FindFocusableIn(const CView& Parent, Direction Way) {
  return Way == Direction::Forwards ? CView::FindNextFocusable(Parent.GetFirstChild())
                                    : CView::FindPrevFocusable(Parent.GetLastChild());
}

CView* FindFocusableBeside(const CView* From, const CView& Parent, Direction Way, Wrapping AtEnd) {
  if (!From || !From->GetParent()) return FindFocusableIn(Parent, Way);
  CView* Found = Way == Direction::Forwards ? CView::FindNextFocusable(From->GetNextSibling())
                                            : CView::FindPrevFocusable(From->GetPrevSibling());
  return !Found && AtEnd == Wrapping::Wrap ? FindFocusableIn(*From->GetParent(), Way) : Found;
}

bool GiveFocus(CView* View) {
  CApplication::Instance().SetFocus(View);
  return View != nullptr;
}
