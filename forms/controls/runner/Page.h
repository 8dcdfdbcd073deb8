// One engine page on the text screen: its six frames, and the way back to its parent.
#pragma once

#include "forms/controls/runner/MainFrame.h"

class ORV_PAGE : public ORV_OBJECT {
 public:
  EFI_STATUS Initialize(const PAGE_DESCRIPTOR& Page);
  EFI_STATUS Draw() override;

  // Also applies the changes that drivers have made to their forms, and records a move to another page.
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override;

  const PAGE_DESCRIPTOR& Descriptor() const { return gPageList[PageNumber]; }

  // Of a sub-page: makes the page from which the user came the current one, unless a value is inconsistent.
  // EFI_UNSUPPORTED for a page that is its own parent.
  EFI_STATUS ReturnToParent();

  MainFrame Main;

 private:
  SideFrame& Side(FRAME_TYPE Type) { return SideFrames[Type - FRAME_TYPE_TITLE]; }
  ORV_FRAME& FrameOfType(FRAME_TYPE Type);
  void UpdateHelpText();
  EFI_STATUS OfferToFrames(ORV_INPUT_EVENT& Event);
  EFI_STATUS HandleUntaken(ORV_INPUT_EVENT& Event);

  UINT16 PageNumber = 0;
  SideFrame SideFrames[FRAME_COUNT - 1];  // in the order of their types
};
