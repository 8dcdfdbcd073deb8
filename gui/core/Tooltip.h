// The box that shows hover help. It starts hidden; the screens place and show its view.
#pragma once

#include "gui/core/text/TextLabel.h"

class CTooltip : public CWidget {
 public:
  // Copies the text and sizes the box to it.
  void SetText(const CHAR16* Text);
  CTextLabel& GetLabel() const { return *Label; }

  void OnWidthChanged() override;

 protected:
  bool Build() override;

 private:
  CTextLabel* Label = nullptr;
};
