// Every widget of the toolkit in the setup's theme, on two pages.
#pragma once

#include "gui/widgets/pages/PageContainer.h"
#include "screens/Theme.h"
#include "tests/support/GuiFixture.h"

class Sheet : public GuiFixture {
 protected:
  // The controls in five columns, one for each look. ShowLooks makes them believe in a focus and a pointer.
  void BuildControls(bool ShowLooks);
  // The containers, and the widgets that only show something.
  void BuildContainers();

  CPageContainer* Page = nullptr;
  std::vector<CSetupItemWidget*> Widgets;  // of the page that was built last

 private:
  template <class T, UINTN... Counts>
  T* Add(CSetupItemWidget* Parent, const Properties<Counts>&... Style) {
    T* Widget = Make<T>(Parent->GetFocusTarget(), Style...);
    Widget->SetState(WidgetState::Normal);
    Widgets.push_back(Widget);
    return Widget;
  }
  template <class T, UINTN... Counts>
  T* AddText(CSetupItemWidget* Parent, TextView Text, const Properties<Counts>&... Style) {
    return Give(Add<T>(Parent, Style...), VALUE_KIND_STRING, TypedValue::FromText(Text));
  }
  template <class T>
  static T* Give(T* Widget, VALUE_KIND Kind, TypedValue Value, Ref<CQuestionData> Limits = nullptr) {
    if (Limits) Widget->SetQuestionData(std::move(Limits));
    Widget->SetValueKind(Kind);
    Widget->SetValue(std::move(Value));
    return Widget;
  }

  void StartPage();
  CPageContainer* AddCard(TextView Name, const Rect& Place);
  void AddControlColumn(Look Which, INT32 X, bool ShowLooks);
  void AddQuestionPage();
  void AddTree();
  void AddDraggables();
  void AddCharts();
  void AddGauges();
};
