// Drags a view and, on release, lets it glide on until a constant deceleration has stopped it.
#pragma once

#include "gui/core/time/Animation.h"
#include "gui/core/tracking/Trackers.h"

class CKineticScroller final : CAnimationListener {
 public:
  explicit CKineticScroller(TrackAxes Mode = TrackAxes::Both);

  // On a press: catches a gliding view.
  void Start();
  // On the release: flings it.
  void Stop();
  // For an owner that moves the view by other means.
  void StopGlide() { Glide.Stop(); }

  CDragTracker Drag;           // its target, axes and limits are those of the glide too
  INT32 StepX = 0, StepY = 0;  // the glide ends on a multiple of these; 0 for anywhere

 private:
  void OnAnimationStep(double Progress) override;

  CAnimation Glide{*this, 0};
  Point GlideStart, GlideEnd;
};
