// The board's pointing device as the graphical setup reads it, and the loan of screen and pointer to other programs.
#pragma once

#include "engine/post/screen/Display.h"
#include "gui/core/loop/PointerSource.h"
#include "platform/services/PointerDevice.h"
#include "screens/run/SetupConsole.h"

// Null while setup does not run.
extern POINTER_DEVICE_PROTOCOL* gPointerDeviceProtocol;

// The user is moving or pressing the pointer, so periodic refreshes should wait.
bool IsPointerBusy();

class CPointerDevice final : public CPointerSource {
 public:
  // Starts the device on a screen of that size.
  CPointerDevice(POINTER_DEVICE_PROTOCOL& Device, PIXEL_SIZE Screen);
  CPointerDevice(const CPointerDevice&) = delete;
  ~CPointerDevice();

  EFI_STATUS GetState(PointerState& State) override;
  void Service() override { Protocol.Service(&Protocol); }

 private:
  Point ReadPosition();
  POINTER_STATE_CODE ReadCode();

  POINTER_DEVICE_PROTOCOL& Protocol;
  Point LastPosition;
  POINTER_STATE_CODE LastCode;
};

// Around a boot or another program: saves the screen, suspends the pointer and gives the firmware its console back,
// and brings all three back at its end.
class [[nodiscard]] ScreenLoan {
 public:
  // What is asked of the pointer once it is suspended.
  using LastStep = POINTER_DEVICE_PROTOCOL::Operation POINTER_DEVICE_PROTOCOL::*;

  explicit ScreenLoan(LastStep LetGo = &POINTER_DEVICE_PROTOCOL::Stop);
  ScreenLoan(const ScreenLoan&) = delete;
  ~ScreenLoan();

 private:
  const PIXEL_SIZE Resolution;
  const FirmwareConsoleLoan Console;
};
