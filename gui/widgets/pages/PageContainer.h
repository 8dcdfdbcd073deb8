// Holds one page, panel or dialog body: moves the focus among its children, slides in, and asks for refreshes.
#pragma once

#include "gui/core/time/Timer.h"
#include "gui/widgets/base/FocusWalk.h"
#include "gui/widgets/base/SetupItemWidget.h"

// False while a page slides or a drop-down is open; the periodic refresh waits for it.
extern bool gTransitionDone;

// What a page does with the keys that its children have no use for. Left and Right move the focus; Tab is passed on.
// A page that lies directly on the desktop has nobody to pass an arrow to, so it wraps, except where Tab cycles.
enum class PageKeyMode : UINT8 {
  Wrap,         // Up and Down move too, and the ends are joined
  PassAtEnds,   // Up and Down move too; at the ends the key is passed on
  TabCycles,    // Tab moves and wraps; Left and Right are passed on at the ends; Up and Down are dropped
  ArrowsCycle,  // the same, but Up and Down move and wrap like Tab: a bar that passes them on leads to its neighbour
  RowPassDown,  // Left and Right wrap; Down is passed on, Up is dropped
  RowPassUp,    // the same with Up passed on
  RowPassBoth,  // the same with both passed on
  ClosedRow,    // Left and Right stop at the ends; Up and Down are dropped
  Transparent,  // every notification is passed on
};

class CPageContainer : public CSetupItemWidget {
 public:
  static constexpr WidgetIdentity Identity{u"CPageContainer"};
  const WidgetIdentity* GetIdentity() const override { return &Identity; }

  CPageContainer();

  // KeyMode, RefreshTicks, ClipChildren.
  void ApplyAttributes(AttributeList List) override;
  CView* GetFocusTarget() override { return ContentView; }

  // Slides the page in from the right, or fades it out and hides it. The first call fixes the page's resting place.
  void StartSlideIn();
  // Takes a running slide or fade to its end at once.
  void FinishTransition();

  // Keys that do not move the focus are reported, and the callback says whether it has handled them.
  bool HandleKey(ORV_ACTION Action) override;
  void OnNotify(WIDGET_NOTIFY Code) override;
  void OnTimer() override { Report({.Code = WIDGET_EVENT_TIMER}); }

  PageKeyMode KeyMode = PageKeyMode::PassAtEnds;
  bool FadeOut = false;  // of the next transition only

 protected:
  void OnViewDied() override;
  void OnAnimationStep(double Progress) override;
  void OnAnimationEnd() override;
  // A click in a transition is meant for the page that comes, where it will stand.
  bool HoldsPointer() const override { return View->IsShown(); }

  bool MoveFocus(Direction Way, Wrapping AtEnd);
  void TakeFocusNews();

 private:
  bool FocusLastItem();
  void OnArrow(WIDGET_NOTIFY Code, Direction Way);

  std::optional<Point> Home;
  CTimer RefreshTimer{[this] { OnTimer(); }};
};
