// The base of all widgets: the behaviour of one view, with which it lives and dies.
#pragma once

#include "gui/core/view/View.h"

class CControl;
class CSetupItemWidget;

// A class that others must recognise declares
//   static constexpr WidgetIdentity Identity{u"CPageContainer"};
//   const WidgetIdentity* GetIdentity() const override { return &Identity; }
// and is then found by View->OwnerAs<CPageContainer>(). Addresses are compared, never the names.
struct WidgetIdentity {
  const CHAR16* ClassName;
};

class CWidget : public PoolObject, public WeakTarget {
 public:
  virtual ~CWidget() = default;

  CView* GetView() const { return View; }

  virtual const WidgetIdentity* GetIdentity() const { return nullptr; }
  bool IsKindOf(const WidgetIdentity& Wanted) const { return GetIdentity() == &Wanted; }
  virtual CControl* AsControl() { return nullptr; }
  virtual CSetupItemWidget* AsSetupItem() { return nullptr; }

  // Draw is called, and the view is given a surface, only while HasDrawing answers true: override the two together.
  virtual bool HasDrawing() const { return false; }
  virtual void Draw(Canvas& /*Target*/) {}

  // These go on to the parent view.
  virtual void OnPointerDown(const PointerEvent& Event);
  virtual void OnPointerUp(const PointerEvent& Event);
  virtual void OnClickOutside(const PointerEvent& Event);
  virtual void OnClick(const PointerEvent& Event);
  virtual void OnMiddleDown(const PointerEvent& Event);
  virtual void OnPointerHover(const PointerEvent& Event);
  virtual void OnPointerLeave(const PointerEvent& Event);

  virtual void OnPointerDrag(const PointerEvent& /*Event*/) {}
  // Whether the action was consumed.
  virtual bool HandleKey(ORV_ACTION /*Action*/) { return false; }
  virtual void OnFocusGained() {}
  virtual void OnFocusLost() {}
  virtual void OnXChanged() {}
  virtual void OnYChanged() {}
  virtual void OnWidthChanged() {}
  virtual void OnHeightChanged() {}
  virtual void OnTimer() {}
  virtual void OnNotify(WIDGET_NOTIFY /*Code*/) {}
  virtual void UpdateMarked() {}

 protected:
  // Makes what can fail: inner views, inner widgets, layouts, subscriptions. An override calls its base first. The
  // view exists, but tells the widget nothing until Build has succeeded; what a failed Build made is cleared away.
  virtual bool Build() { return true; }

  // The view has died, and the widget will be destroyed at the end of the pass. Let go of what lies outside the tree.
  virtual void OnViewDied() {}

  CView* View = nullptr;

 private:
  friend class CView;
  template <class T, class... Arguments>
  friend T* MakeWidget(CView* Parent, Arguments&&... Args);

  // Destroys the widget when it fails.
  static bool Attach(CWidget* Widget, CView* Parent);
};

// A whole widget under Parent, owned by its new view; or null, without memory or without a parent.
template <class T, class... Arguments>
T* MakeWidget(CView* Parent, Arguments&&... Args) {
  T* Widget = new T(std::forward<Arguments>(Args)...);
  return CWidget::Attach(Widget, Parent) ? Widget : nullptr;
}

template <class T>
T* CView::OwnerAs() const {
  return Owner && Owner->IsKindOf(T::Identity) ? static_cast<T*>(Owner) : nullptr;
}
