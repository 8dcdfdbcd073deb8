// The base of containers that keep their children in one view of their inner size.
#pragma once

#include "gui/widgets/base/SetupItemWidget.h"

class CItemsPanel : public CSetupItemWidget {
 public:
  CView* GetFocusTarget() override { return ItemsView; }

  void OnWidthChanged() override {
    CSetupItemWidget::OnWidthChanged();
    ItemsView->SetWidth(GetInnerWidth());
  }
  void OnHeightChanged() override {
    CSetupItemWidget::OnHeightChanged();
    ItemsView->SetHeight(GetInnerHeight());
  }

 protected:
  bool Build() override {
    ItemsView = CSetupItemWidget::Build() ? CView::Create(ContentView) : nullptr;
    return ItemsView != nullptr;
  }

  CView* ItemsView = nullptr;
};
