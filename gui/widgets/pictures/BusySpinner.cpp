/*
 * Advances a busy picture by one step at the end of each repeating animation cycle, so the cycle's
 * length is the speed. The frame index and the angle both move on, whichever is in use; GetImageId
 * picks the picture, and Draw turns it only when SpinImageId is set.
 */
#include "gui/widgets/pictures/BusySpinner.h"

#include "artwork/Fan.h"
#include "platform/canvas/Canvas.h"

namespace {

// FIRST_CYCLE_MS holds until SetSpeedMode is first called.
constexpr UINT32 FIRST_CYCLE_MS = 50, QUICK_CYCLE_MS = 33, MEDIUM_CYCLE_MS = 62, SLOW_CYCLE_MS = 500;
// 360 / 24 makes 15 cycles a turn: about half a second at the quick pace, 7.5 seconds at the slow
// one.
constexpr INT32 DEGREES_PER_CYCLE = 24, FULL_TURN = 360;

// Each turns the wheel by one blade.
constexpr UINT16 SIX_FRAMES[] = {PICTURE_FAN_FAST0, PICTURE_FAN_FAST1, PICTURE_FAN_FAST2,
                                 PICTURE_FAN_FAST3, PICTURE_FAN_FAST4, PICTURE_FAN_FAST5};
constexpr UINT16 TEN_FRAMES[] = {PICTURE_FAN_SLOW0, PICTURE_FAN_SLOW1, PICTURE_FAN_SLOW2, PICTURE_FAN_SLOW3,
                                 PICTURE_FAN_SLOW4, PICTURE_FAN_SLOW5, PICTURE_FAN_SLOW6, PICTURE_FAN_SLOW7,
                                 PICTURE_FAN_SLOW8, PICTURE_FAN_SLOW9};

}  // namespace

CBusySpinner::CBusySpinner() : Frames(SIX_FRAMES) {
  Animation.DurationMs = FIRST_CYCLE_MS;
  Animation.Repeat = true;
}

// Quick, Medium and Slow change the pace and keep the flip-book chosen before.
void CBusySpinner::SetSpeedMode(SpinMode Mode) {
  if (Mode == SpinMode::SixFrames) Frames = SIX_FRAMES;
  if (Mode == SpinMode::TenFrames) Frames = TEN_FRAMES;
  // The new flip-book may be shorter: frame 8 of ten becomes 8 % 6 = 2 of six, where 8 would lie
  // past the end.
  FrameIndex %= Frames.size();

  Animation.DurationMs = QUICK_CYCLE_MS;
  if (Mode == SpinMode::Medium) Animation.DurationMs = MEDIUM_CYCLE_MS;
  if (Mode == SpinMode::Slow) Animation.DurationMs = SLOW_CYCLE_MS;
}

void CBusySpinner::SetRunning(bool Run) {
  if (Run) {
    Animation.Start();
  } else {
    Animation.Stop();
    Angle = 0;
  }
  View->Invalidate();
}

void CBusySpinner::OnAnimationEnd() {
  Angle = (Angle + DEGREES_PER_CYCLE) % FULL_TURN;
  FrameIndex = (FrameIndex + 1) % Frames.size();
  View->Invalidate();
}

UINT16 CBusySpinner::GetImageId() const {
  if (SpinImageId != 0) return SpinImageId;
  return StillImageId != 0 ? StillImageId : Frames[FrameIndex];
}

void CBusySpinner::Draw(Canvas& Target) {
  CSetupItemWidget::Draw(Target);
  // The package comes from the normal picture even for the fan's frames, whose IDs are looked up
  // in it.
  const Bitmap* Image = Picture{GetImageId(), Pictures.Normal.Package}.Load();
  if (!Image) return;
  const Rect Area{0, 0, View->GetWidth(), View->GetHeight()};
  const auto Saved = Target.Save();
  // Turns about the view's middle, since the picture is stretched over the whole view.
  if (SpinImageId != 0) Target.Rotate(Angle, {static_cast<float>(Area.Right / 2), static_cast<float>(Area.Bottom / 2)});
  Target.DrawBitmap(*Image, Image->Bounds(), Area);
}
