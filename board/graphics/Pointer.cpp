// The pointer service, over the USB tablet and mice. Reports are queued and handed out one for each Refresh, so that a
// click made while the setup is busy painting is not lost. Until one moves it, the pointer rests in the middle of the
// screen.

#include <algorithm>

#include "board/Services.h"
#include "board/graphics/UsbPointers.h"
#include "board/machine/Log.h"
#include "platform/base/Event.h"
#include "platform/base/Protocol.h"
#include "platform/services/PointerDevice.h"

namespace Board {
namespace {

struct Sample {
  UINT32 X = TABLET_RANGE / 2, Y = TABLET_RANGE / 2;
  POINTER_STATE_CODE State = POINTER_STATE_CODE::None;
  bool OnlyMoves = false;
  bool EndsReport = false;
};

struct Axis {
  UINT32 Start = 0, Length = 0;

  UINT32 ToPixels(UINT32 Position) const { return Start + UINT64{Position} * Length / TABLET_RANGE; }

  // By whole pixels, to the middle of one, so that ToPixels gives each pixel back; the pointer stops at the edges.
  UINT32 Moved(UINT32 Position, INT32 Pixels) const {
    if (Length == 0) return Position;
    const INT64 Pixel = std::clamp<INT64>(INT64{ToPixels(Position) - Start} + Pixels, 0, INT64{Length} - 1);
    return (2 * Pixel + 1) * TABLET_RANGE / (2 * Length);
  }
};

constexpr UINTN QUEUE_LENGTH = 64;

Sample gQueue[QUEUE_LENGTH];
UINTN gQueued;
Sample gNewest;   // where the devices have put the pointer
Sample gCurrent;  // where the driver has got to
Axis gAcross, gDown;
bool gRunning, gHidden;

// Moves in a row collapse into one, and a full queue keeps the newest sample.
void Enqueue(const Sample& Next) {
  if (gQueued == QUEUE_LENGTH || (gQueued > 0 && Next.OnlyMoves && gQueue[gQueued - 1].OnlyMoves)) --gQueued;
  gQueue[gQueued++] = Next;
}

POINTER_STATE_CODE StateOf(UINT8 Buttons) {
  if (Buttons & TABLET_LEFT) return POINTER_STATE_CODE::Primary;
  if (Buttons & TABLET_RIGHT) return POINTER_STATE_CODE::Secondary;
  return Buttons & TABLET_MIDDLE ? POINTER_STATE_CODE::Third : POINTER_STATE_CODE::None;
}

void Take(UINT32 X, UINT32 Y, UINT8 Buttons, INT8 Wheel) {
  const Sample Before = std::exchange(gNewest, {X, Y, gHidden ? POINTER_STATE_CODE::None : StateOf(Buttons)});
  if (!gRunning) return;

  // The pointer arrives first, and then acts.
  const INT32 Steps = gHidden ? 0 : Wheel;
  const bool Acts = gNewest.State != Before.State || Steps != 0;
  if (!Acts || X != Before.X || Y != Before.Y) Enqueue({X, Y, Before.State, true});
  for (INT32 Step = std::max(Steps, -Steps); Step > 0; --Step) {
    Enqueue({X, Y, Steps > 0 ? POINTER_STATE_CODE::WheelUp : POINTER_STATE_CODE::WheelDown});
    Enqueue(gNewest);
  }
  if (Acts && Steps == 0) Enqueue(gNewest);
  gQueue[gQueued - 1].EndsReport = true;
}

void OnTabletReport(const TABLET_REPORT& Report) {
  Take(std::min<UINT32>(Report.X, TABLET_RANGE - 1), std::min<UINT32>(Report.Y, TABLET_RANGE - 1), Report.Buttons,
       Report.Wheel);
}

void OnMouseReport(const MOUSE_REPORT& Report) {
  Take(gAcross.Moved(gNewest.X, Report.X), gDown.Moved(gNewest.Y, Report.Y), Report.Buttons, Report.Wheel);
}

constexpr POINTER_LISTENERS Listeners{OnTabletReport, OnMouseReport};

// The devices are read even while the service is stopped, or they would keep old clicks for the next start.
EFI_STATUS SetRunning(bool Running) {
  if (Running) AttachPointers(Listeners);
  TplGuard NoReports{TPL_NOTIFY};
  gRunning = Running;
  gQueued = 0;
  gNewest.State = POINTER_STATE_CODE::None;
  gCurrent = gNewest;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Start(POINTER_DEVICE_PROTOCOL*) { return SetRunning(true); }
EFI_STATUS EFIAPI Stop(POINTER_DEVICE_PROTOCOL*) { return SetRunning(false); }

EFI_STATUS EFIAPI SetMode(POINTER_DEVICE_PROTOCOL*, POINTER_MODE Mode) {
  return Mode == POINTER_MODE::Graphics ? SetRunning(true) : EFI_UNSUPPORTED;
}

EFI_STATUS EFIAPI SetRange(POINTER_DEVICE_PROTOCOL*, UINT32 Left, UINT32 Top, UINT32 Width, UINT32 Height) {
  gAcross = {Left, Width};
  gDown = {Top, Height};
  return EFI_SUCCESS;
}

// The driver draws the cursor; a pointer that cannot be seen must not click.
EFI_STATUS EFIAPI SetVisibility(POINTER_DEVICE_PROTOCOL*, POINTER_VISIBILITY Visibility) {
  gHidden = Visibility == POINTER_VISIBILITY::Hidden;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Refresh(POINTER_DEVICE_PROTOCOL*) {
  TplGuard NoReports{TPL_NOTIFY};
  if (gQueued == 0) return EFI_NOT_READY;
  gCurrent = gQueue[0];
  std::copy(gQueue + 1, gQueue + gQueued, gQueue);
  --gQueued;
  if (gCurrent.EndsReport) Log("pointer taken");  // paces whoever drives the pointer from outside the machine
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPosition(POINTER_DEVICE_PROTOCOL*, UINT32* X, UINT32* Y, UINT32* Z) {
  *X = gAcross.ToPixels(gCurrent.X);
  *Y = gDown.ToPixels(gCurrent.Y);
  if (Z) *Z = 0;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetState(POINTER_DEVICE_PROTOCOL*, POINTER_STATE_CODE* State) {
  *State = gCurrent.State;
  return EFI_SUCCESS;
}

BOOLEAN EFIAPI IsBusy(POINTER_DEVICE_PROTOCOL*) { return gQueued > 0 || gCurrent.State != POINTER_STATE_CODE::None; }

// Reports arrive by themselves, so a pass of the main loop has nothing to do for them.
EFI_STATUS EFIAPI Service(POINTER_DEVICE_PROTOCOL*) { return EFI_SUCCESS; }

POINTER_DEVICE_PROTOCOL gPointer{
    .Release = Stop,
    .Refresh = Refresh,
    .SetRange = SetRange,
    .Resume = Start,
    .Suspend = Stop,
    .GetPosition = GetPosition,
    .SetMode = SetMode,
    .GetState = GetState,
    .Stop = Stop,
    .SetVisibility = SetVisibility,
    .IsBusy = IsBusy,
    .Service = Service,
};

}  // namespace

EFI_STATUS InstallPointer() {
  AttachPointers(Listeners);
  return PublishProtocol(&gPointer);
}

}  // namespace Board
