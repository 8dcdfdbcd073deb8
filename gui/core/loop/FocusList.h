// The views that can take the keyboard focus, in the order of their registration, and the route that keys take.
#pragma once

#include <span>

#include "gui/core/view/View.h"

enum class FocusStep : UINT8 {
  Earlier,  // the nearest enabled view on that side of the focus
  Later,
  First,  // enabled or not
  Last,
  FirstEnabled,
  LastEnabled,
  Current,
  Remembered,  // where the shown page's containers last had it, or the nearest view after that; null without a memory
};

// A view that dies leaves the list, and the focus, by itself.
class CFocusList {
 public:
  // Offers the action to the focused view, then to its ancestors; without a focus, to the shown page.
  void HandleKey(ORV_ACTION Action);

  // A view that is registered already keeps its place.
  void Add(CView* View, bool Enabled);
  // Registers the views, enabled, directly after the anchor.
  void InsertAfter(CView* Anchor, std::span<CView* const> Views);
  // If one of the views has the focus, the anchor takes it.
  void RemoveAfter(CView* Anchor, std::span<CView* const> Views);
  // Puts the registered ones among the views in this order, where the earliest of them was.
  void Reorder(std::span<CView* const> Views);
  void Clear();
  // Clears the list, but keeps its views in their order in Parked, unless the view that lost the focus cleared the list
  // meanwhile. True when they were kept.
  bool Park(List<CView>& Parked);
  // Registers the views of Parked again, in their order and as they were, after those registered now.
  void Unpark(List<CView>& Parked) { Entries.TakeAll(Parked); }

  // Only a registered, enabled view that no view above it withholds takes the focus. One that has it loses it and gains
  // it again.
  void SetFocus(CView* View);
  // Leaves no view with the focus: the caller gives it on.
  void ClearFocus(CView* View);
  void FocusFirst() { SetFocus(Neighbour(FocusStep::FirstEnabled)); }
  // When no view has the focus, the remembered one takes it, or else the first. Not while the focus is on its way from
  // one view to another.
  void EnsureFocus();

  // Null when there is none.
  CView* Neighbour(FocusStep Step) const;
  CView* GetFocus() const { return Current; }
  // Grows with each Clear, so that a caller can tell that the views were replaced meanwhile.
  UINT64 GetClearCount() const { return ClearCount; }

 private:
  // True of a parked view as well: it keeps its place in the parked order, and Add leaves it there.
  static bool IsRegistered(const CView* View) { return View && View->FocusNode.IsLinked(); }
  static bool CanFocus(const CView* View) { return IsRegistered(View) && IsEnabled(*View); }
  // Enabled when registered, and withheld by none of the views above it.
  static bool IsEnabled(const CView& View);
  static CView* EnabledFrom(CView* View, bool Forwards);
  CView* FindRemembered() const;
  void DropFocus();

  List<CView> Entries;
  Weak<CView> Current;
  // While the view that loses the focus is told, until the list is cleared.
  bool HandingOver = false;
  UINT64 ClearCount = 0;
};
