// A date or a time as one line, which opens in place into three fields with step buttons, Set and Cancel.
#pragma once

#include "gui/core/time/EventHandler.h"
#include "gui/widgets/buttons/Button.h"
#include "gui/widgets/editors/TimeFields.h"

// A field or a button of the open editor. The editor keeps the focus, and shows on one of these where the keys go.
class CEditorButton : public CButton {
 public:
  void SetCurrent(bool Current);
};

// Set reports the EFI_TIME as the event's Value; Cancel reports an activation without one. The periodic refresh is
// paused while the editor is open.
class CDateTimeEditor : public CResponsiveWidget {
 public:
  static constexpr UINTN FIELD_COUNT = 3;

  void ApplyAttributes(AttributeList List) override;
  void SetValue(TypedValue NewValue) override;
  void SetState(WidgetState NewState) override;
  CView* GetFocusTarget() override { return ValueLabel->GetView(); }
  void UpdateAppearance() override;
  bool IsOpen() const { return Popup->GetVisible(); }

  bool HandleKey(ORV_ACTION Action) override;
  void OnClick(const PointerEvent& Event) override;
  void OnClickOutside(const PointerEvent& Event) override;
  void OnFocusLost() override;
  void OnWidthChanged() override;

  struct Column {
    CEditorButton *Increment, *Field, *Decrement;
  };
  CTextLabel* ValueLabel = nullptr;
  Column Columns[FIELD_COUNT] = {};
  CEditorButton *SetButton = nullptr, *CancelButton = nullptr;

 protected:
  explicit CDateTimeEditor(std::array<TimeField, FIELD_COUNT> Edited);
  bool Build() override;

 private:
  // Where the keys go: a column, or one of these.
  static constexpr UINTN AT_SET = FIELD_COUNT, AT_CANCEL = AT_SET + 1, STOP_COUNT = AT_CANCEL + 1;

  template <UINTN Index>
  bool BuildColumn();
  template <auto Method>
  CEditorButton* AddButton();
  void ApplyEditorAttribute(const LayoutProperty& Property);
  void StyleBox(CEditorButton& Button) const;
  void LayOutPopup();
  void FitView();

  void Open();
  void RevealPopup();
  void Close();
  void ShowFields();
  void MoveTo(UINTN Stop);
  bool HandlePopupKey(ORV_ACTION Action);

  void Step(UINTN Index, bool Up);
  template <UINTN Index, bool Up>
  void OnStep(WidgetEvent& /*Event*/) {
    Step(Index, Up);
  }
  template <UINTN Index>
  void OnField(WidgetEvent& /*Event*/) {
    MoveTo(Index);
  }
  void OnSet(WidgetEvent& Event);
  void OnCancel(WidgetEvent& Event);

  const std::array<TimeField, FIELD_COUNT> Fields;
  CView* Popup = nullptr;
  CEventHandler Grown{[this] { RevealPopup(); }};  // runs once the row around the editor has grown too
  EFI_TIME Draft = {};
  UINTN Current = 0;
  INT32 GivenHeight = 0, FieldWidth = 0, FieldHeight = 0;  // 0 where no attribute gave them
};

class CDateEditor : public CDateTimeEditor {
 public:
  CDateEditor() : CDateTimeEditor({TimeField::Day, TimeField::Month, TimeField::Year}) {}
};

class CTimeEditor : public CDateTimeEditor {
 public:
  CTimeEditor() : CDateTimeEditor({TimeField::Hour, TimeField::Minute, TimeField::Second}) {}
};
