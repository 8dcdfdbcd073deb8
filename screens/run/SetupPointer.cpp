/*
 * Reads the pointing device for the desktop and lends screen and pointer to other programs.
 * CPointerDevice publishes its device in gPointerDeviceProtocol for as long as it lives;
 * IsPointerBusy and ScreenLoan reach it there and do without it when that is null.
 */
#include "screens/run/SetupPointer.h"

#include "gui/core/render/Display.h"
#include "screens/keyboard/OnScreenKeyboard.h"

POINTER_DEVICE_PROTOCOL* gPointerDeviceProtocol;

bool IsPointerBusy() { return gPointerDeviceProtocol && gPointerDeviceProtocol->IsBusy(gPointerDeviceProtocol); }

CPointerDevice::CPointerDevice(POINTER_DEVICE_PROTOCOL& Device, PIXEL_SIZE Screen) : Protocol(Device) {
  gPointerDeviceProtocol = &Protocol;
  Protocol.SetRange(&Protocol, 0, 0, Screen.Width, Screen.Height);
  Protocol.SetMode(&Protocol, POINTER_MODE::Graphics);
  Protocol.SetVisibility(&Protocol, POINTER_VISIBILITY::Shown);
  // What holds at the start counts as seen, so GetState reports only later changes.
  LastPosition = ReadPosition();
  LastCode = ReadCode();
}

CPointerDevice::~CPointerDevice() {
  Protocol.Stop(&Protocol);
  gPointerDeviceProtocol = nullptr;
}

Point CPointerDevice::ReadPosition() {
  UINT32 X = 0, Y = 0, Z = 0;
  Protocol.Refresh(&Protocol);
  Protocol.GetPosition(&Protocol, &X, &Y, &Z);
  return {static_cast<INT32>(X), static_cast<INT32>(Y)};
}

POINTER_STATE_CODE CPointerDevice::ReadCode() {
  POINTER_STATE_CODE Code = POINTER_STATE_CODE::None;
  Protocol.GetState(&Protocol, &Code);
  return Code;
}

EFI_STATUS CPointerDevice::GetState(PointerState& State) {
  const Point Position = ReadPosition();
  // While the keyboard takes the pointer, no button is reported, so a press there does not also
  // reach the page.
  const POINTER_STATE_CODE Code = RoutePointerToKeyboard(Position) ? POINTER_STATE_CODE::None : ReadCode();
  if (Position == LastPosition && Code == LastCode) return EFI_NOT_READY;
  LastPosition = Position;
  LastCode = Code;
  using enum POINTER_STATE_CODE;
  State = {Position, Code == Primary, Code == Secondary, Code == Third, Code == WheelUp, Code == WheelDown};
  return EFI_SUCCESS;
}

// The members come first: the resolution is noted and the console given back before the screen is
// saved.
ScreenLoan::ScreenLoan(LastStep LetGo) : Resolution(GetGopResolution()) {
  CDisplay::Instance().SaveScreen();
  if (POINTER_DEVICE_PROTOCOL* Pointer = gPointerDeviceProtocol) {
    Pointer->Suspend(Pointer);
    (Pointer->*LetGo)(Pointer);
  }
}

ScreenLoan::~ScreenLoan() {
  if (POINTER_DEVICE_PROTOCOL* Pointer = gPointerDeviceProtocol) {
    Pointer->SetMode(Pointer, POINTER_MODE::Graphics);
    Pointer->Resume(Pointer);
  }
  // The mode returns before the saved picture. Console is destroyed after this body, so setup's
  // console finds the old resolution again.
  SelectNearestGopMode(Resolution);
  CDisplay::Instance().RestoreScreen();
}
