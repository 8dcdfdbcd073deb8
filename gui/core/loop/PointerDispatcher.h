// Turns pointer movement and buttons into events of the views: hover, leave, press, drag, release and click.
#pragma once

#include <optional>

#include "gui/core/loop/FocusList.h"

class CPointerDispatcher {
 public:
  explicit CPointerDispatcher(CFocusList& Focus) : FocusList(Focus) {}

  // Hit tests run below this view. The presses made before are forgotten.
  void SetRoot(CView* View) {
    Root = View;
    LastPress = {};
  }

  void OnPointerMove(Point Where);
  // At is when the press was made, in milliseconds of a clock that only needs to be steady.
  void OnLeftDown(Point Where, UINT64 At);
  void OnLeftUp(Point Where);
  void OnRightDown(Point Where);
  void OnRightUp();
  void OnMiddleDown(Point Where);

  // The next move sends a fresh hover and no leave.
  void ResetHover() { HoveredView = nullptr; }
  // Releases the pressed view without a click.
  void CancelPress();
  // What comes next is no double click: a key was struck.
  void BreakDoubleClick() { LastPress.Clicked = false; }

 private:
  CView* HitTest(Point Where) const { return Root ? Root->ViewAt(Where) : nullptr; }
  bool IsStraySecondPress(Point Where, UINT64 At) const;
  void Release(Point Where);

  CFocusList& FocusList;
  Weak<CView> Root;
  Weak<CView> PressedView;
  Weak<CView> HoveredView;
  bool PressedBySecondary = false;
  std::optional<Point> ClickStart;  // where the button went down, until a move cancels the click
  struct Press {
    Weak<CView> View;   // that the press went to
    Weak<CView> Front;  // the root's frontmost child: a page, a dialog, an open drop-down's list
    Point Where;
    UINT64 At = 0;
    // Released by the user where it was made, with no move away since: not when a dialog takes a button still held for
    // a new press.
    bool Clicked = false;
  };
  Press LastPress;
};
