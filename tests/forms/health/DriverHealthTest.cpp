/*
 * Checks how reported driver health turns into list texts, a controller count, a reboot prompt in
 * setup and repairs during a boot. A fake protocol instance answers from a map of statuses, which
 * a test fills before enumeration or setup asks for them. A repair writes a new status into the
 * same map and can make a disk mountable, so later queries and mounts see its effect. The fakes
 * are static because their own addresses are installed as protocol interfaces.
 */
#include <map>

#include "engine/boot/launch/Launch.h"
#include "forms/health/DriverHealth.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"
#include "platform/services/EngineVariables.h"
#include "platform/uefi/DriverModel.h"
#include "tests/host/Isolation.h"
#include "tests/support/BootOptions.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;
using testing::MatchesRegex;

// A driver without names. Its controllers are those with a status; a repair gives them AfterRepair.
struct NamelessDriver : EFI_DRIVER_HEALTH_PROTOCOL {
  explicit NamelessDriver(EFI_HANDLE On = nullptr) : EFI_DRIVER_HEALTH_PROTOCOL{}, Handle(On) {
    GetHealthStatus = [](EFI_DRIVER_HEALTH_PROTOCOL* This, EFI_HANDLE Controller, EFI_HANDLE Child,
                         EFI_DRIVER_HEALTH_STATUS* Status, EFI_DRIVER_HEALTH_HII_MESSAGE**, EFI_HII_HANDLE*) EFIAPI {
      const auto& Known = static_cast<NamelessDriver*>(This)->Controllers;
      // A pair that is not in the map is unsupported, so a driver with an empty map has no status
      // at all. The pair of two null handles stands for the driver itself.
      if (!Known.contains({Controller, Child})) return EFI_UNSUPPORTED;
      *Status = Known.at({Controller, Child});
      return EFI_SUCCESS;
    };
    Repair = [](EFI_DRIVER_HEALTH_PROTOCOL* This, EFI_HANDLE Controller, EFI_HANDLE Child, void*) EFIAPI {
      auto& Self = *static_cast<NamelessDriver*>(This);
      Self.Controllers[{Controller, Child}] = Self.AfterRepair;
      ++Self.Repairs;
      // The disk becomes mountable whatever AfterRepair says, so a boot that still fails after a
      // repair fails because of the reported status.
      if (Self.Disk) Self.Disk->MountStatus = EFI_SUCCESS;
      return EFI_SUCCESS;
    };
    InstallProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(Handle, this);
  }

  EFI_HANDLE Handle;
  std::map<std::pair<EFI_HANDLE, EFI_HANDLE>, EFI_DRIVER_HEALTH_STATUS> Controllers;
  EFI_DRIVER_HEALTH_STATUS AfterRepair = EfiDriverHealthStatusHealthy;
  int Repairs = 0;
  Drive* Disk = nullptr;
};

std::string Utf8(const PoolString& Text) { return ToUtf8(ViewOf(Text)); }

UINT64 ControllerCount() {
  // 99 means that the variable is missing, which a count of 0 must not be mistaken for.
  return VariableAs<UINT64>(HEALTH_CONTROLLER_COUNT_VARIABLE.Name, HEALTH_CONTROLLER_COUNT_VARIABLE.Guid).value_or(99);
}

TEST(DriverHealth, WhatHasNoNameIsListedByHandleOrPath) {
  // The order of construction matters: Bare is item 0, and WithPath, whose handle has a device
  // path, is item 1.
  static NamelessDriver Bare, WithPath{AddDevice(MakePath({PciNode(3, 0)}))};
  const EFI_HANDLE Controller = AddDevice(MakePath({PciNode(4, 0)})), Child = AddDevice(MakePath({PciNode(5, 0)}));
  // The null pair is the driver's own status and is not counted as a controller, hence a count of
  // 2 below. 77 is no defined status, and its item must end after the child's handle with no
  // status text.
  WithPath.Controllers = {{{nullptr, nullptr}, EfiDriverHealthStatusFailed},
                          {{Controller, nullptr}, EfiDriverHealthStatusRebootRequired},
                          {{Controller, Child}, static_cast<EFI_DRIVER_HEALTH_STATUS>(77)}};
  Enumerate();
  EXPECT_THAT(Utf8(GetDriverHealthItemText(0)), MatchesRegex("Driver At Handle [0-9a-fA-F]+"));
  EXPECT_THAT(Utf8(GetDriverHealthItemText(1)), MatchesRegex("[^ ].*[^ ]     Failed"));
  EXPECT_FALSE(GetDriverHealthItemText(2));

  RefreshControllerHealthList(1);
  EXPECT_EQ(ControllerCount(), 2);
  EXPECT_THAT(Utf8(GetControllerHealthItemText(0)),
              MatchesRegex("Controller [0-9a-fA-F]+ Child 0     Reboot Required"));
  EXPECT_THAT(Utf8(GetControllerHealthItemText(1)), MatchesRegex("Controller [0-9a-fA-F]+ Child [0-9a-fA-F]+"));
  // The list still holds its two items here, but an item whose protocol is gone must give no text
  // even before the next refresh.
  UninstallProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(WithPath.Handle, &WithPath);
  EXPECT_FALSE(GetControllerHealthItemText(0));
  RefreshControllerHealthList(0);
  EXPECT_EQ(ControllerCount(), 0);
}

TEST(DriverHealth, AConfirmedRebootFirstRepairsTheOtherControllers) {
  static NamelessDriver Driver;
  Driver.Controllers = {{{AddDevice(MakePath({PciNode(4, 0)})), nullptr}, EfiDriverHealthStatusRebootRequired},
                        {{AddDevice(MakePath({PciNode(5, 0)})), nullptr}, EfiDriverHealthStatusRepairRequired}};
  EnterSetup();
  GoToQuestion(u"Driver Health");
  for (int Level = 0; Level < 3; ++Level) Press(u'\r'), Settle();
  EXPECT_TRUE(Shows(u"Proceed with Sytem Reboot"));
  // Leaving the prompt with Escape must neither repair nor reset; the next Enter brings the prompt
  // up again.
  Press(SCAN_ESC);
  Settle();
  EXPECT_EQ(Driver.Repairs, 0);

  Press(u'\r');
  Settle();
  ClickText(u"Ok");
  EXPECT_EQ(Finish(), RunState::Reset);
  EXPECT_EQ(ResetType(), EfiResetCold);
  // One repair: the controller that asked for a repair got it, the one that asked for a reboot did
  // not.
  EXPECT_EQ(Driver.Repairs, 1);
}

// Records Agent as the driver that manages Handle on behalf of Controller. The ASSERT leaves only
// this helper, not the test that calls it.
void OpenAsDriver(EFI_HANDLE Handle, EFI_HANDLE Agent, EFI_HANDLE Controller) {
  void* Path;
  ASSERT_EQ(
      gBS->OpenProtocol(Handle, &EFI_DEVICE_PATH_PROTOCOL::Guid, &Path, Agent, Controller, EFI_OPEN_PROTOCOL_BY_DRIVER),
      EFI_SUCCESS);
}

TEST(DriverHealth, ADeviceThatCannotBeReadIsRepairedAndTriedAgain) {
  // A repair takes both a status of RepairRequired and a managed way to the disk. In the second
  // row the repair runs and the disk mounts, yet the remaining RebootRequired keeps the option
  // from booting.
  const struct {
    bool Managed;
    EFI_DRIVER_HEALTH_STATUS Before, After;
    int Repairs;
    bool Boots;
  } Cases[] = {
      {true, EfiDriverHealthStatusRepairRequired, EfiDriverHealthStatusHealthy, 1, true},
      {true, EfiDriverHealthStatusRepairRequired, EfiDriverHealthStatusRebootRequired, 1, false},
      {true, EfiDriverHealthStatusFailed, EfiDriverHealthStatusHealthy, 0, false},
      {false, EfiDriverHealthStatusRepairRequired, EfiDriverHealthStatusHealthy, 0, false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(&Case - Cases);
    // The static Driver is constructed anew in each child, with that child's disk; in one shared
    // process it would keep the handle of the first row.
    InChildProcess([&] {
      Drive& Disk = AddDrive();
      const Bytes Path = PutProgram(Disk, {"loader"});
      Disk.MountStatus = EFI_DEVICE_ERROR;
      static NamelessDriver Driver{Disk.Handle};
      Driver.Controllers = {{{Disk.Handle, nullptr}, Case.Before}};
      Driver.AfterRepair = Case.After;
      Driver.Disk = &Disk;

      // The way back to the disk leads over two agents; without it, those two form a ring.
      const EFI_HANDLE Near = AddDevice(MakePath({PciNode(4, 0)})), Far = AddDevice(MakePath({PciNode(5, 0)}));
      OpenAsDriver(Disk.Handle, Near, Near);
      OpenAsDriver(Near, Far, Far);
      // The last row also shows that the search ends in a ring, as it must return without a
      // repair.
      OpenAsDriver(Far, Near, Case.Managed ? Disk.Handle : Near);
      Enumerate();
      EXPECT_EQ(LaunchBootOption(AsPath(Path), {}, false) == EFI_SUCCESS, Case.Boots);
      EXPECT_EQ(Driver.Repairs, Case.Repairs);
      return true;
    });
  }
}

}  // namespace
