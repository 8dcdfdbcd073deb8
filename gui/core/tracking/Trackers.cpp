#include "gui/core/tracking/Trackers.h"

#include <cstdlib>

#include "gui/core/loop/Application.h"
#include "gui/core/time/Clock.h"
#include "platform/hardware/Hardware.h"

namespace {

// A drag has a speed only when it ends further than this from the press, on either axis.
constexpr INT32 FLING_DISTANCE = 10;

}  // namespace

void CDragTracker::Start() {
  SampleCount = 0;
  if (!Target) return;
  Press = LastPoint = CApplication::Instance().GetPointer();
  LastStamp = ReadTsc();
  TargetAtPress = Target->GetAbsPosition();
  Hook();
}

void CDragTracker::Move(Point Where) {
  if (IsActive() && Target) Follow(Where);
  SampleSpeed(Where);
}

void CDragTracker::Follow(Point Where) const {
  Point Travel = Where - Press;
  if (ThumbTravel > 0) Travel.Y = Rescale(-Travel.Y, ThumbTravel, LimitY.Max.value_or(0) - LimitY.Min.value_or(0));
  const Point Origin = Target->GetAbsPosition() - Target->GetPosition();
  Place(TargetAtPress + Travel - Origin);
}

void CDragTracker::Place(Point Position) const {
  if (!Target) return;
  Position = {LimitX.Clamp(Position.X), LimitY.Clamp(Position.Y)};
  switch (Mode) {
    case TrackAxes::XOnly: return Target->SetX(Position.X);
    case TrackAxes::YOnly: return Target->SetY(Position.Y);
    case TrackAxes::Both: return Target->SetPosition(Position);
  }
}

void CDragTracker::SampleSpeed(Point Where) {
  const UINT64 Stamp = ReadTsc();
  const UINT64 ElapsedMs = std::max<UINT64>(GetTickMs(Stamp - std::exchange(LastStamp, Stamp)), 1);
  const double PerSecond = static_cast<double>(MS_PER_SECOND) / ElapsedMs;
  const Point Travel = Where - std::exchange(LastPoint, Where);
  Speeds[SampleCount++ % SPEED_SAMPLES] = {Travel.X * PerSecond, Travel.Y * PerSecond};
}

Velocity CDragTracker::Stop() {
  Unhook();
  const Point Travel = CApplication::Instance().GetPointer() - Press;
  const bool Far = std::abs(Travel.X) > FLING_DISTANCE || std::abs(Travel.Y) > FLING_DISTANCE;
  if (std::exchange(SampleCount, 0) < SPEED_SAMPLES || !Far) return {};

  Velocity Sum;
  for (const Velocity& Sample : Speeds) Sum = {Sum.X + Sample.X, Sum.Y + Sample.Y};
  return {Sum.X / SPEED_SAMPLES, Sum.Y / SPEED_SAMPLES};
}

void CResizeTracker::Start() {
  if (!Target) return;
  Press = CApplication::Instance().GetPointer();
  StartWidth = Target->GetWidth();
  StartHeight = Target->GetHeight();
  Hook();
}

void CResizeTracker::Move(Point Where) {
  const Point Travel = Where - Press;
  if (Target && Mode != TrackAxes::YOnly) Target->SetWidth(LimitWidth.Clamp(StartWidth + Travel.X));
  if (Target && Mode != TrackAxes::XOnly) Target->SetHeight(LimitHeight.Clamp(StartHeight + Travel.Y));
}
