// The board's services. To add one, declare it here and give it a line in Services.cpp.
#pragma once

#include "platform/uefi/Base.h"

namespace Board {

EFI_STATUS InstallVariableOverlay();
EFI_STATUS SeedVariables();
EFI_STATUS PublishDefaults();
EFI_STATUS InstallForms();
EFI_STATUS SetNumLock();
EFI_STATUS InstallRegisters();
EFI_STATUS InstallFirmwareVersion();
EFI_STATUS InstallKeyCode();
EFI_STATUS InstallModeOrder();
EFI_STATUS WithdrawStockLogo();
EFI_STATUS InstallGlyphs();
EFI_STATUS InstallPppoeCarrier();
EFI_STATUS InstallPointer();
EFI_STATUS InstallPictures();
EFI_STATUS InstallOnScreenKeyboard();
EFI_STATUS SetLighting();
EFI_STATUS InstallFlashService();
EFI_STATUS ChooseUpdateBootFlow();
EFI_STATUS InstallProcessorInformation();
EFI_STATUS InstallMemoryInformation();
EFI_STATUS InstallSataPorts();
EFI_STATUS InstallFans();
EFI_STATUS InstallMonitor();
EFI_STATUS InstallDriveSecurity();
EFI_STATUS PublishKeyPresence();
EFI_STATUS InstallHashService();
EFI_STATUS InstallTpm();
EFI_STATUS InstallLegacyBios();
EFI_STATUS InstallLegacyRegion();
EFI_STATUS InstallUnhealthyController();

// For the driver-health page, once every driver is there.
EFI_STATUS PublishHealthDriverCount();

// Not among the others: it is the last console to arrive, so installing it brings the POST screen up.
EFI_STATUS InstallConsoleControl();

}  // namespace Board
