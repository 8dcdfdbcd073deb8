// The frames of a page around its questions: title, menu bar, help, key legend and status line, one control each.
#pragma once

#include "forms/controls/runner/FrameLayout.h"
#include "forms/tables/Tables.h"

class ORV_FRAME : public ORV_OBJECT {
 public:
  // The controls are made in the frame's colours.
  EFI_STATUS Initialize(const FRAME_INFO& Layout, const PAGE_DESCRIPTOR& Page);

 protected:
  virtual EFI_STATUS Fill(const PAGE_DESCRIPTOR& Page) = 0;

  // The root page draws over whatever is there.
  void Clear(UINTN Rows) const;
  bool IsOfRootPage() const { return PageNumber == 0; }

  FRAME_INFO Info = {};

 private:
  UINT16 PageNumber = 0;
};

class SideFrame : public ORV_FRAME {
 public:
  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override;

  // Token 0 keeps the text.
  void SetFrameText(EFI_HII_HANDLE Strings, EFI_STRING_ID Token);

 private:
  EFI_STATUS Fill(const PAGE_DESCRIPTOR& Page) override;
  EFI_STATUS AddMenuBar(const PAGE_DESCRIPTOR& Page);
  EFI_STATUS AddFrameTextControl();

  PoolPtr<ORV_CONTROL> Control;
};
