// A framed box in the middle of the screen, with a title and a legend: the base of every popup.
#pragma once

#include "engine/text/TextScreen.h"
#include "forms/controls/base/Control.h"
#include "platform/base/Text.h"

class Memo : public ORV_CONTROL {
 public:
  // In the popup colours.
  Memo();
  ~Memo() override;

  EFI_STATUS Draw() override;
  EFI_STATUS SetFocus(bool Focus) override;

  // Keeps what the text screen shows, unless that was done before. It comes back when the popup is destroyed.
  void SaveScreen();

  PoolString Title;

 protected:
  // Centred on the screen, between two blanks.
  void DrawMemoLine(const CHAR16* Text, UINTN Row) const;

  // Title and legend then get compartments of their own, above and below the box.
  bool LegendMode = false;
  PoolString Legend;
  bool WrapTitle = false;
  PoolPtr<SCREEN_BUFFER> SavedScreen;

 private:
  void DrawWithCompartments();
};
