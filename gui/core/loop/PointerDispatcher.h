// Turns pointer movement and buttons into events of the views: hover, leave, press, drag, release and click.
#pragma once

#include <optional>

#include "gui/core/loop/FocusList.h"

class CPointerDispatcher {
 public:
  explicit CPointerDispatcher(CFocusList& Focus) : FocusList(Focus) {}

  // Hit tests run below this view.
  void SetRoot(CView* View) { Root = View; }

  void OnPointerMove(Point Where);
  void OnLeftDown(Point Where);
  void OnLeftUp(Point Where);
  void OnRightDown(Point Where);
  void OnRightUp();
  void OnMiddleDown(Point Where);

  // The next move sends a fresh hover and no leave.
  void ResetHover() { HoveredView = nullptr; }
  // Releases the pressed view without a click.
  void CancelPress();

 private:
  CView* HitTest(Point Where) const { return Root ? Root->ViewAt(Where) : nullptr; }

  CFocusList& FocusList;
  Weak<CView> Root;
  Weak<CView> PressedView;
  Weak<CView> HoveredView;
  bool PressedBySecondary = false;
  std::optional<Point> ClickStart;  // where the button went down, until a move cancels the click
};
