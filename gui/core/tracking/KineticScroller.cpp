#include "gui/core/tracking/KineticScroller.h"

#include <cstdlib>

#include "gui/core/time/Clock.h"

namespace {

constexpr float DECELERATION = 1400;  // pixels per second squared
constexpr float MIN_GLIDE_SECONDS = 0.5f;

float SecondsToStop(INT32 Speed) { return static_cast<float>(std::abs(Speed)) / DECELERATION; }

// Where one axis comes to rest: it slows evenly, so it covers what half its speed would.
INT32 RestingPlace(INT32 Start, INT32 Speed, INT32 Step) {
  const INT32 End = static_cast<INT32>(Start + Speed * SecondsToStop(Speed) / 2);
  if (Step == 0) return End;
  if (Speed < 0) Step = -Step;
  return Step * ((End + Step / 2) / Step);
}

}  // namespace

CKineticScroller::CKineticScroller(TrackAxes Mode) {
  Drag.Mode = Mode;
  Glide.Easing = EaseOut;
}

void CKineticScroller::Start() {
  Glide.Stop();
  Drag.Start();
}

void CKineticScroller::Stop() {
  const Velocity Release = Drag.Stop();
  const Point Speed{static_cast<INT32>(Release.X), static_cast<INT32>(Release.Y)};
  const bool Moving =
      (Drag.Mode != TrackAxes::YOnly && Speed.X != 0) || (Drag.Mode != TrackAxes::XOnly && Speed.Y != 0);
  if (!Moving || !Drag.Target) return;

  GlideStart = Drag.Target->GetPosition();
  GlideEnd = {RestingPlace(GlideStart.X, Speed.X, StepX), RestingPlace(GlideStart.Y, Speed.Y, StepY)};
  const float Seconds = std::max({SecondsToStop(Speed.X), SecondsToStop(Speed.Y), MIN_GLIDE_SECONDS});
  Glide.DurationMs = static_cast<UINT32>(Seconds * MS_PER_SECOND);
  Glide.Start();
}

void CKineticScroller::OnAnimationStep(double Progress) { Drag.Place(Interpolate(GlideStart, GlideEnd, Progress)); }
