// A horizontal line across a row, in the text colour.
#pragma once

#include "gui/widgets/base/SetupItemWidget.h"

class CSeparatorItem final : public CSetupItemWidget {
 public:
  void ApplyAttributes(AttributeList List) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  bool Build() override;

 private:
  CView* Line = nullptr;
};
