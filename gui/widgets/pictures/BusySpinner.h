// An animated picture: the flip-book of a fan wheel, or one picture that turns.
#pragma once

#include "gui/widgets/base/SetupItemWidget.h"

enum class SpinMode : UINT8 {
  SixFrames,  // these two choose the flip-book, at the quick pace
  TenFrames,
  Quick,
  Slow = 4,
  Medium,
};

class CBusySpinner : public CSetupItemWidget {
 public:
  CBusySpinner();

  CView* GetFocusTarget() override { return View; }
  void SetSpeedMode(SpinMode Mode);
  // Stopping puts a turned picture upright, and leaves the flip-book where it is.
  void SetRunning(bool Run);

  bool HasDrawing() const override { return true; }
  void Draw(Canvas& Target) override;

  // The first of these that is not 0 is drawn in place of the flip-book.
  UINT16 SpinImageId = 0;
  UINT16 StillImageId = 0;

 protected:
  void OnAnimationEnd() override;

 private:
  UINT16 GetImageId() const;

  std::span<const UINT16> Frames;
  UINTN FrameIndex = 0;
  INT32 Angle = 0;
};
