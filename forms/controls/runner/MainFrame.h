// The frame that stacks a page's controls, scrolls them, and moves the focus among them.
#pragma once

#include "forms/controls/runner/Frame.h"

class MainFrame : public ORV_FRAME {
 public:
  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override;

  // Null when none has the focus.
  ORV_CONTROL* FocusedControl() const;

  // The focused control has a popup open or is being typed into.
  bool IsEditing() const;

  // Null when the frame does not show that question.
  ORV_CONTROL* FindControl(const CONTROL_DESCRIPTOR& Question) const;

  // Focuses the control with that position on the engine's page, and scrolls to it.
  void FocusPosition(UINTN Position);

  // Scrolls to the top and focuses the first control that lets it.
  void Rewind();

 private:
  // Indexes are signed so that walks can run off either end.
  static constexpr INTN NoFocus = -1;
  enum DIRECTION : INTN { Up = -1, Down = 1 };

  EFI_STATUS Fill(const PAGE_DESCRIPTOR& Page) override;
  EFI_STATUS AddFrameControl(const CONTROL_DESCRIPTOR& Descriptor);
  EFI_STATUS AddRootLabels();

  INTN LastIndex() const { return static_cast<INTN>(Controls.Size()) - 1; }
  bool IsIndex(INTN Index) const { return Index >= 0 && Index <= LastIndex(); }
  bool IsVisible(INTN Index) const { return Index >= FirstVisible && Index <= LastVisible; }
  INTN VisibleEnd(DIRECTION Way) const { return Way == Up ? FirstVisible : LastVisible; }
  UINTN UsableRows() const { return Info.Height - 1; }
  UINTN RowsBefore(INTN Index) const;

  // Gives each control its height; a hidden one gets 0.
  void LayoutFrameControls();
  // Makes Anchor one end of the visible range, and fills the frame from there in that direction.
  void ComputeVisibleRange(INTN Anchor, DIRECTION Way);

  bool FocusFrameControl(INTN Index);
  // Offers the focus to each visible control from Start on.
  bool FocusFirstVisible(INTN Start, DIRECTION Way);
  void DropFocus();

  void MoveFrameFocus(DIRECTION Way);
  void TurnPage(DIRECTION Way);
  bool CanTurnPage(DIRECTION Way) const { return IsIndex(VisibleEnd(Way) + Way); }
  EFI_STATUS HandleKey(ORV_INPUT_EVENT& Event);
  EFI_STATUS HandleTick(ORV_INPUT_EVENT& Event);

  void UpdateScrollBar();

  Vector<PoolPtr<ORV_CONTROL>> Controls;
  INTN FocusIndex = NoFocus;
  INTN FirstVisible = 0, LastVisible = 0;
  bool ScrollBarShown = false;
};
