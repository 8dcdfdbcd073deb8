// The control of a one-of question: it shows the chosen option, and opens a list of all of them.
#pragma once

#include "gui/widgets/buttons/Button.h"
#include "gui/widgets/lists/ListBox.h"

// Choosing an option reports its index. The open list lies on top of the pages, where no container can clip it.
class CDropDown : public CResponsiveWidget {
 public:
  void ApplyAttributes(AttributeList List) override;
  void SetQuestionData(Ref<CQuestionData> Data) override;
  void SetValueKind(VALUE_KIND Kind) override;
  void SetValue(TypedValue NewValue) override;
  void SetState(WidgetState NewState) override;
  CView* GetFocusTarget() override { return Title->GetView(); }
  void UpdateAppearance() override;
  bool IsOpen() const { return Popup->GetView()->GetVisible(); }

  bool HandleKey(ORV_ACTION Action) override;
  void OnClick(const PointerEvent& Event) override;
  void OnClickOutside(const PointerEvent& Event) override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnNotify(WIDGET_NOTIFY /*Code*/) override {}

  CTextLabel* Title = nullptr;
  CButton* OpenButton = nullptr;
  CListBox* Popup = nullptr;

 protected:
  bool Build() override;
  void OnViewDied() override;

 private:
  void ApplyDropDownAttribute(const LayoutProperty& Property);
  void StylePopup();
  void ShowChoice();

  void Toggle();
  void Open();
  void Close();
  void TakePopupBack();
  Point PlacePopup() const;
  void OnButtonEvent(WidgetEvent& Event);
  void OnListEvent(WidgetEvent& Event);

  Argb ChoiceColor = 0, ChoiceFill = 0;  // from the markup of the option
  bool StatusMode = false;               // a status is shown as bare text, in place of the choice
  bool HasFrame = true, HasShadow = true;
  bool KeepPopupInside = true;
};
