// The menu bar: one entry for each top-level page. Left and Right ask the container for the neighbouring page.
#pragma once

#include "engine/text/ControlColors.h"
#include "forms/controls/base/Control.h"
#include "platform/base/Text.h"

// A board may name the forms of the bar and their order. Otherwise it lists every top-level page.
struct MENU_ORDER {
  EFI_GUID FormSetGuid;
  std::span<const EFI_FORM_ID> Forms;
};
inline MENU_ORDER gMenuOrder;

class MenuControl : public ORV_CONTROL {
 public:
  MenuControl() { SetAttributes(Colors.PopupForeground, Colors.PopupBackground); }

  // The descriptor's PageIndex is the page that shows the bar.
  EFI_STATUS Initialize(const CONTROL_DESCRIPTOR& Source) override;
  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override;
  EFI_STATUS SetFocus(bool Focus) override;
  void SetDimensions(UINTN NewWidth, UINTN NewHeight) override;

 private:
  // The entries from First up to End, which fill the bar once.
  struct SCREEN {
    UINTN First, End;
  };

  bool ListEntries();
  void SelectOwnEntry();
  PoolString EntryText(UINTN Index) const;
  SCREEN FindSelectedScreen() const;

  const CONTROL_COLORS Colors = GetControlColors();
  Vector<UINT16> Entries;  // page numbers
  UINTN Selected = 0;      // the page's own entry, or that of its top-level ancestor
  bool InSubPage = false;
};
