#include "board/Services.h"

#include "board/Board.h"
#include "board/machine/Log.h"
#include "board/machine/Options.h"

namespace Board {
namespace {

struct Service {
  const char* Name;
  EFI_STATUS (*Install)();
  bool OnRequest = false;  // only on a machine that has an option of this name
};

// In the order of installation. The devices are connected and the volume's files can be read by then.
constexpr Service SERVICES[] = {
    {"variable-overlay", InstallVariableOverlay},
    {"variables", SeedVariables},
    {"defaults", PublishDefaults},
    {"forms", InstallForms},
    {"num-lock", SetNumLock},
    {"registers", InstallRegisters},
    {"firmware-version", InstallFirmwareVersion},
    {"key-code", InstallKeyCode},
    {"mode-order", InstallModeOrder},
    {"stock-logo", WithdrawStockLogo},
    {"glyphs", InstallGlyphs},
    {"pppoe-carrier", InstallPppoeCarrier},
    {"pointer", InstallPointer},
    {"pictures", InstallPictures},
    {"on-screen-keyboard", InstallOnScreenKeyboard},
    {"lighting", SetLighting},
    {"flash", InstallFlashService},
    {"update-boot", ChooseUpdateBootFlow},
    {"processor", InstallProcessorInformation},
    {"memory", InstallMemoryInformation},
    {"sata-ports", InstallSataPorts},
    {"fans", InstallFans},
    {"monitor", InstallMonitor},
    {"drive-security", InstallDriveSecurity},
    {"key-presence", PublishKeyPresence},
    {"hash", InstallHashService, true},
    {"tpm", InstallTpm, true},
    {"legacy-bios", InstallLegacyBios, true},
    {"legacy-region", InstallLegacyRegion, true},
    {"unhealthy-controller", InstallUnhealthyController, true},
};

}  // namespace

void InstallServices() {
  for (const Service& Each : SERVICES) {
    if (Each.OnRequest && !ReadOption(Each.Name)) continue;
    if (const EFI_STATUS Status = Each.Install(); EFI_ERROR(Status)) Log(Each.Name, " failed: ", Hex{Status});
  }
}

}  // namespace Board
