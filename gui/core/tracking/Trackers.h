// Move or resize a view with the pointer, between Start and Stop.
#pragma once

#include <array>
#include <optional>

#include "gui/core/loop/PointerSource.h"
#include "gui/core/view/View.h"

enum class TrackAxes : UINT8 { XOnly, YOnly, Both };

// Either end may be open. When they cross, Max holds.
struct Limits {
  std::optional<INT32> Min, Max;

  constexpr INT32 Clamp(INT32 Value) const {
    Value = std::max(Value, Min.value_or(Value));
    return std::min(Value, Max.value_or(Value));
  }
};

// In pixels per second.
struct Velocity {
  double X = 0, Y = 0;
};

class CDragTracker final : public CPointerHook {
 public:
  void Start();
  // How fast the pointer was going; zero after a short drag.
  Velocity Stop();
  void Move(Point Where) override;

  // Moves the target as near to a position as the axes and the limits allow.
  void Place(Point Position) const;
  // For the rest of this drag, the target counts as having stood this much further at the press.
  void ShiftStart(Point By) { TargetAtPress = TargetAtPress + By; }
  Point GetPress() const { return Press; }  // where the pointer went down, on the screen

  Weak<CView> Target;
  TrackAxes Mode = TrackAxes::Both;
  Limits LimitX, LimitY;  // of the target's position in its parent
  // While a scroll thumb is held: the length of its way. The target then moves against the pointer, through the whole
  // of LimitY over that length.
  INT32 ThumbTravel = 0;

 private:
  static constexpr UINTN SPEED_SAMPLES = 5;

  void Follow(Point Where) const;
  void SampleSpeed(Point Where);

  Point Press;
  Point TargetAtPress;  // on the screen
  Point LastPoint;
  UINT64 LastStamp = 0;
  std::array<Velocity, SPEED_SAMPLES> Speeds;
  UINTN SampleCount = 0;
};

class CResizeTracker final : public CPointerHook {
 public:
  void Start();
  void Stop() { Unhook(); }
  void Move(Point Where) override;

  Weak<CView> Target;
  TrackAxes Mode = TrackAxes::Both;
  Limits LimitWidth, LimitHeight;

 private:
  Point Press;
  INT32 StartWidth = 0, StartHeight = 0;
};
