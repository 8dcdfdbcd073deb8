// The base of every widget that the screens make: a control with a state, five looks and a value, bound to one item.
//
// The screens bind it in this order: SetEngineHandle, ApplyAttributes, SetEngineCallback, SetQuestionData,
// SetValueKind, SetValue, SetFocusable, SetState, RegisterFocus. An override of any of these calls its base first.
#pragma once

#include "gui/widgets/base/Control.h"
#include "gui/widgets/base/Looks.h"
#include "gui/widgets/base/QuestionData.h"
#include "gui/widgets/base/WidgetEvent.h"

class CFocusList;
class CTextLabel;

// The view whose widget last gained the focus. A container that passes WIDGET_NOTIFY_FOCUS_GAINED on puts its own here.
extern Weak<CView> gFocusedView;

enum class WidgetState : UINT8 { Normal, Greyed, Hidden };

// The edge of the viewport with which a child is lined up.
enum class ScrollEdge : UINT8 { Start, End };

class CSetupItemWidget : public CControl, protected CAnimationListener {
 public:
  CSetupItemWidget();
  CSetupItemWidget* AsSetupItem() override { return this; }

  // ---- Binding

  // Null means not bound.
  void SetEngineHandle(void* Handle) { EngineHandle = Handle; }
  void* GetEngineHandle() const { return EngineHandle; }
  void SetEngineCallback(EngineCallbackFunction Function) { EngineCallback = Function; }
  EngineCallbackFunction GetEngineCallback() const { return EngineCallback; }
  // Binds an inner widget to the one that made it:  OpenButton->ReportTo<&CDropDown::OnButtonEvent>(this);
  template <auto Method, class T>
  void ReportTo(T* Outer) {
    EngineHandle = Outer;
    EngineCallback = [](void* Handle, WidgetEvent& Event) { (static_cast<T*>(Handle)->*Method)(Event); };
  }

  virtual void ApplyAttributes(AttributeList List);
  virtual void SetQuestionData(Ref<CQuestionData> Data) { QuestionData = std::move(Data); }
  virtual void SetValueKind(VALUE_KIND Kind) { ValueKind = Kind; }
  virtual void SetValue(TypedValue NewValue) { Value = std::move(NewValue); }
  const TypedValue& GetValue() const { return Value; }
  void SetFocusable(bool Flag) { View->SetFocusable(Flag); }
  virtual void SetState(WidgetState NewState);
  WidgetState GetState() const { return State; }
  bool IsEnabled() const { return State == WidgetState::Normal; }
  // A focusable view joins the focus list, enabled by the state: last, or directly after Earlier, or first without it.
  void RegisterFocus();
  void RegisterFocusAfter(CView* Earlier);
  // The view under which the screens put this widget's children.
  virtual CView* GetFocusTarget() { return nullptr; }

  // ---- Behaviour

  virtual void Activate() {}
  // What has been typed here counts, as it would once the focus left: false when it was refused, and the user told.
  virtual bool CommitTyping() { return true; }
  // The widget that has the focus, or whose inner view has it; null when none has.
  static CSetupItemWidget* GetFocusedItem();
  // Gives the box the frame and fill colours of the current look.
  virtual void UpdateAppearance() { ApplyBoxColors(GetLook()); }
  Look GetLook() const;

  // Navigation keys become notifications to the widget around this one.
  bool HandleKey(ORV_ACTION Action) override;
  void OnPointerHover(const PointerEvent& Event) override;
  void OnPointerLeave(const PointerEvent& Event) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  // Passes on the three notifications about the focus.
  void OnNotify(WIDGET_NOTIFY Code) override;
  void UpdateMarked() override { Marked = View->GetMarked(); }

  // Moves Target so that Child lies Margin inside one edge of Viewport; in 100 ms, or at once and vertically.
  void ScrollIntoViewAnimated(CView& Target, const CView& Child, const CView& Viewport, INT32 Margin, Axis Along,
                              ScrollEdge Edge);
  void ScrollIntoView(CView& Target, const CView& Child, const CView& Viewport, INT32 Margin, ScrollEdge Edge);

  // ---- Style: set by attributes, or by the widget that made this one. A colour of 0 leaves the current one.

  PerLook<Argb> TextColors{.Normal = 0xFF404040};
  PerLook<Argb> BackgroundColors;
  PerLook<Argb> FrameColors{.Normal = 0xFFFFFFFF, .Focused = 0xFFF2B700, .Hover = 0xFFF2B700};
  PerLook<Argb> FillColors{.Normal = 0x33FFFFFF, .Focused = 0x33FFFFFF, .Greyed = 0x0CFFFFFF, .Hover = 0x33FFFFFF};
  Argb AccentColor = 0;
  PerLook<Picture> Pictures, Icons;
  const EFI_GUID* FontGuid = nullptr;
  INT32 FontSize = 0;       // 0 leaves the class its own
  bool GreyedLook = false;  // some classes then look greyed whatever the state

  // Of containers, in design units.
  std::optional<Axis> Orientation;
  INT32 CrossExtra = 0;
  INT32 MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;
  INT32 ListStart = 0, ItemGap = 0;

 protected:
  bool Build() override;
  void OnViewDied() override;
  // Moves the view that is being scrolled.
  void OnAnimationStep(double Progress) override;

  // Call the engine callback, if there is one, and answer the event's Handled. The second also needs an engine handle,
  // the third a handle and a focusable view.
  bool Report(WidgetEvent Event);
  bool ReportIfBound(WidgetEvent Event);
  bool ReportIfActive(WidgetEvent Event);
  bool HasCallback() const { return EngineCallback != nullptr; }
  bool IsActive() const { return EngineCallback && EngineHandle && View->GetFocusable(); }

  // The HandleKey of a widget that Enter activates.
  bool ActivateOnSelect(ORV_ACTION Action);

  void ApplyBoxColors(Look Which);
  // Only the normal look can make the background transparent.
  void ApplyBackground(Look Which);
  // Gives a label the widget's font and font size, where it has them.
  void ApplyFont(CTextLabel& Label) const;
  // What a container does with WIDGET_NOTIFY_FOCUS_GAINED: tags its view with gFocusedView and passes the news on.
  void RememberFocusedChild();
  // What a container does with WIDGET_NOTIFY_RELAYOUT: a popup has closed, so this view goes back among its siblings.
  void RelinkParent();
  // The navigation key of which a notification tells.
  static std::optional<ORV_ACTION> KeyOf(WIDGET_NOTIFY Code);

  static CFocusList& GetFocusList();
  static CHAR16 GetLastUnicodeChar();
  static UINT16 GetLastScanCode();

  WidgetState State = WidgetState::Normal;
  bool Hovered = false, Focused = false, Marked = false;
  VALUE_KIND ValueKind = VALUE_KIND_NONE;
  TypedValue Value;
  Ref<CQuestionData> QuestionData;
  CAnimation Animation;

 private:
  void ApplyAttribute(const LayoutProperty& Property);
  void ApplyLookAttribute(const LayoutProperty& Property);

  void* EngineHandle = nullptr;
  EngineCallbackFunction EngineCallback = nullptr;
  bool ShowsHand = false;
  Weak<CView> SlideTarget;
  Point SlideStart, SlideEnd;
};

// A widget whose look follows the pointer, the focus and the state: each of them calls UpdateAppearance. While greyed
// or hidden it does not notice the pointer.
class CResponsiveWidget : public CSetupItemWidget {
 public:
  void OnPointerHover(const PointerEvent& Event) override;
  void OnPointerLeave(const PointerEvent& Event) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void SetState(WidgetState NewState) override;

 protected:
  bool NoticesHover() const { return IsEnabled() && !Hovered; }
  // A widget that was greyed under the pointer must still see it go.
  bool NoticesLeave() const { return IsEnabled() || Hovered; }
};
