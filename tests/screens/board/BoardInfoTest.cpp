/*
 * Checks the texts and values that the board screens show: sensor readings, the processor name,
 * tuning modes, drives at their connectors and memory read-outs. Each test starts from the
 * installed board of `BoardFixture`, then swaps protocol functions, publishes a fake or withdraws
 * a service, and reads the result through `Readable`. Protocol functions are plain pointers that
 * cannot capture, so what they answer is kept in globals, statics or the fake object itself. A
 * fake that stays published when a test body ends is static, so that its pointer remains valid.
 */
#include <map>

#include "platform/services/AtaIdentity.h"
#include "platform/services/BoardInformation.h"
#include "platform/services/FanVariables.h"
#include "platform/services/MemoryController.h"
#include "platform/services/ProcessorSocket.h"
#include "platform/uefi/PciRootBridgeIo.h"
#include "screens/board/BoardInfo.h"
#include "screens/board/Connectors.h"
#include "screens/board/LiveReadouts.h"
#include "screens/board/TuningMode.h"
#include "tests/host/Paths.h"
#include "tests/host/Registers.h"
#include "tests/screens/board/BoardFixture.h"

namespace {

using BoardInfo = BoardFixture;

UINT64 gReading;
UINT8 gProcessorType;

// The sensor argument is ignored, so one function can fill all three slots of the monitor
// protocol.
EFI_STATUS EFIAPI GiveReading(SENSOR, UINT64* Value) {
  *Value = gReading;
  return EFI_SUCCESS;
}

// The replaced function gives this type for whichever item is asked, so a test that calls this
// cannot rely on other platform items. Calling it again just changes the answer.
void SetProcessorType(UINT8 Type) {
  gProcessorType = Type;
  Locate<PLATFORM_ITEMS_PROTOCOL>()->ReadByte = [](PLATFORM_ITEMS_PROTOCOL*, PLATFORM_ITEM, UINT8* Value) EFIAPI {
    *Value = gProcessorType;
    return EFI_SUCCESS;
  };
}

// Limits are tested on both sides: 1630 is still a normal core voltage and 1631 gets the <42>
// escape. Temperatures arrive in tenths and are cut, not rounded, so 849 reads 84 and 850 reads
// 85. Ratios drop their trailing zeros, as 37050 gives 37.05.
TEST_F(BoardInfo, ReadingsAreFormattedAndTurnRedJustOutsideTheirRange) {
  *Locate<HARDWARE_MONITOR_PROTOCOL>() = {GiveReading, GiveReading, GiveReading};
  // The fan limits decide the colour: with limit 0 even 1 RPM is normal, while with limit 5 a
  // speed of 600 RPM is marked and 601 is not. A speed of 0 reads as N/A.
  FAN_SETTINGS* Fans = FindCachedVariable<AIRVANE_DATA>()->Fans;
  Fans[FAN_CPU].SpeedLowLimit = 0;
  Fans[FAN_CHASSIS_2].SpeedLowLimit = 5;

  using enum SYSTEM_INFO;
  const std::tuple<SYSTEM_INFO, UINT64, const char*> Cases[] = {
      {CoreRatio, 37000, "37x"},
      {CoreRatio, 37500, "37.5x"},
      {CoreRatio, 37050, "37.05x"},
      {CoreRatio, 37005, "37.005x"},
      {CoreVoltage, 1630, "1.630 V"},
      {CoreVoltage, 1631, "<42>1.631 V"},
      {Rail3V3, 2970, "2.970 V"},
      {Rail3V3, 2969, "<42>2.969 V"},
      {Rail12V, 12005, "12.005 V"},
      {Rail5V, 5501, "<42>5.501 V"},
      {ProcessorTemperature, 849, "84'C"},
      {ProcessorTemperature, 850, "<42>85'C"},
      {BoardTemperature, 600, "<42>60'C"},
      {CpuFan, 1, "1 RPM"},
      {CpuFan, 0, "<37>N/A"},
      {ChassisFan2, 600, "<42>600 RPM"},
      {ChassisFan2, 601, "601 RPM"},
  };
  for (const auto& [Id, Reading, Text] : Cases) {
    // The ratio and the sensors have separate sources; both get the same number, so a case need
    // not say which one its text uses.
    gReading = Locate<PROCESSOR_INFORMATION_PROTOCOL>()->CoreRatioThousandths = Reading;
    EXPECT_EQ(Readable(GetSystemInfoText(Id)), Text);
  }
}

// The blank after "at" ends a line of 37 characters. The next blank would make it 42, which is too
// long, so the break falls before "3.70" and the later blank is left alone.
TEST_F(BoardInfo, ALongProcessorNameBreaksOnceAtItsLastBlankThatFits) {
  const char Brand[48] = "Example 9000 Twelve-Core Processor at 3.70 GHz";
  // The name is spread over three consecutive CPUID leaves, 16 bytes in each, and the zeros that
  // fill the array end the text.
  for (UINT32 Leaf = 0; Leaf < 3; ++Leaf) {
    CPUID_RESULT Letters;
    memcpy(&Letters, Brand + Leaf * sizeof Letters, sizeof Letters);
    Host::SetCpuid(CPUID_BRAND_STRING + Leaf, Letters);
  }
  EXPECT_EQ(Readable(GetSystemInfoText(SYSTEM_INFO::ProcessorName)), "Example 9000 Twelve-Core Processor at\n3.70 GHz");
}

TEST_F(BoardInfo, MissingServicesGiveNeutralTexts) {
  // This must run before the services are withdrawn: an empty slot reads N/A, whereas without the
  // memory service only the label is left.
  EXPECT_EQ(Readable(GetDimmText(3).Text), "<37>DIMM_B2: <45>N/A");
  Withdraw<MEMORY_MODULES_PROTOCOL>();
  Withdraw<PROCESSOR_DESCRIPTION_PROTOCOL>();
  Withdraw<HARDWARE_MONITOR_PROTOCOL>();
  Withdraw<PLATFORM_ITEMS_PROTOCOL>();
  Withdraw<RAIL_VOLTAGE_PROTOCOL>(RAIL_VOLTAGE_PROTOCOL::Core);
  EXPECT_EQ(Readable(GetDimmText(3).Text), "<37>DIMM_B2: ");
  EXPECT_EQ(Readable(GetSystemInfoText(SYSTEM_INFO::ProcessorName)), " ");
  EXPECT_EQ(GetBoardValue(BOARD_VALUE::CpuFanRpm), 0u);
  // A read-out whose service is gone either offers no mode at all or, like 0x743, keeps its mode
  // and shows zero.
  EXPECT_TRUE(GetLiveReadoutModes(0x7EB).empty());
  EXPECT_EQ(GetLiveReadoutModes(0x743).size(), 1u);
  EXPECT_EQ(Readable(GetLiveReadoutText(0x743, READOUT_MODE::Voltage)), "0.000V");
}

TEST_F(BoardInfo, ATuningModeSetsTheSwitchesAndTheSwitchesNameTheMode) {
  InitBoardInfo();
  auto& Switches = *FindCachedVariable<OVERCLOCKING_SETTINGS>();
  using SWITCHED = std::tuple<TUNING_MODE, BOOLEAN, BOOLEAN>;
  constexpr SWITCHED Modes[] = {
      {TUNING_MODE::PowerSaving, 1, 0}, {TUNING_MODE::Normal, 0, 0}, {TUNING_MODE::Optimal, 0, 1}};
  // No named mode has both switches on, so this pair must read back as Customized.
  constexpr SWITCHED Customized{TUNING_MODE::Customized, 1, 1};
  for (const auto& [Mode, Eco, Boost] : Modes) {
    SetTuningMode(Mode);
    // Synchronising straight after setting a mode must not change it, because the switches already
    // match.
    SyncTuningMode();
    EXPECT_EQ(std::tuple(GetTuningMode(), Switches.Eco, Switches.Boost), std::tuple(Mode, Eco, Boost));
  }
  // Set on a form, in any order: a named mode comes back when the switches are its own again.
  for (const auto& [Mode, Eco, Boost] : {Customized, Modes[1], Modes[0], Customized, Modes[2]}) {
    // The switches are written directly, without `SetTuningMode`, so the mode can only come from
    // what `SyncTuningMode` derives from them.
    std::tie(Switches.Eco, Switches.Boost) = std::tuple(Eco, Boost);
    SyncTuningMode();
    EXPECT_EQ(GetTuningMode(), Mode) << int{Eco} << int{Boost};
  }
}

// ---- Drives

struct FakeDrive : EFI_DISK_INFO_PROTOCOL {
  // The struct is itself the protocol, so each callback casts `This` back to reach the identity,
  // channel and device of its own drive.
  ATA_IDENTITY Identity{};
  UINT32 Channel = 0, Device = 0;

  FakeDrive() {
    Identify = [](EFI_DISK_INFO_PROTOCOL* This, void* Data, UINT32* Size) EFIAPI {
      // The size is set to 1024 in either case. A caller that starts with 0 thus learns what to
      // allocate and has to call again.
      if (std::exchange(*Size, 1024) < 1024) return EFI_BUFFER_TOO_SMALL;
      memcpy(Data, &static_cast<FakeDrive*>(This)->Identity, sizeof(ATA_IDENTITY));
      return EFI_SUCCESS;
    };
    WhichIde = [](EFI_DISK_INFO_PROTOCOL* This, UINT32* Which, UINT32* Unit) EFIAPI {
      *Which = static_cast<FakeDrive*>(This)->Channel;
      *Unit = static_cast<FakeDrive*>(This)->Device;
      return EFI_SUCCESS;
    };
    memset(Identity.Words + 27, ' ', 40);
    // ATA strings store the two characters of each word swapped, so "iDks" is read as "Disk"; the
    // rest of the 40-byte model field is blanks.
    memcpy(Identity.Words + 27, "iDks", 4);
  }

  // The handle's path ends at the PCI bridge, and the protocol points at this object, which must
  // therefore outlive the installation.
  EFI_HANDLE Plug(UINT8 BridgeDevice, UINT8 BridgeFunction) {
    EFI_HANDLE Handle =
        Host::AddDevice(Host::MakePath({Host::PciRootNode(), Host::PciNode(BridgeDevice, BridgeFunction)}));
    InstallProtocol<EFI_DISK_INFO_PROTOCOL>(Handle, this);
    return Handle;
  }
};

// The texts are rebuilt on each call, so a drive that was just plugged or removed counts. Only the
// first occupied port is returned, which is enough while one drive is present; -1 means none.
int OccupiedPort() {
  BuildPortTexts();
  for (int Port = 0; Port < PORT_COUNT; ++Port) {
    if (GetPortText(Port).IsOccupied) return Port;
  }
  return -1;
}

TEST_F(BoardInfo, ADriveIsListedAtTheConnectorThatItsChannelIsWiredTo) {
  static UINT8 Subclass;
  static EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL RootBridge;
  RootBridge.Pci.Read = [](EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL*, EFI_PCI_IO_PROTOCOL_WIDTH, UINT64 Address, UINTN,
                           void* Byte) EFIAPI {
    // Offset 0x0A is the subclass byte in PCI configuration space. Only functions 1 and 2 of
    // device 0 on bus 4 answer with the case's subclass; every other address gives 4.
    const bool IsController = Address == EfiPciAddress(4, 0, 1, 0x0A) || Address == EfiPciAddress(4, 0, 2, 0x0A);
    *static_cast<UINT8*>(Byte) = IsController ? Subclass : 4;
    return EFI_SUCCESS;
  };
  PublishProtocol(&RootBridge);

  struct Case {
    UINT8 Device, Function, Subclass;
    UINT32 Channel, Unit;
    int Port;
  };
  // Values are bridge device, bridge function, subclass, channel, unit and expected port. The same
  // channel lands on different ports depending on the bridge and subclass: channel 0 is port 0
  // behind bridge 1.3 but port 4 behind 8.1 with subclass 6. With subclass 1 the unit counts as
  // well. Channels 7 and 8 and an unknown bridge give no port.
  for (const Case& Each : {Case{1, 3, 6, 0, 0, 0},
                           {1, 3, 6, 2, 0, 4},
                           {1, 3, 6, 7, 0, -1},
                           {1, 3, 6, 8, 0, -1},
                           {1, 3, 1, 0, 1, 2},
                           {8, 1, 1, 1, 0, 1},
                           {8, 1, 6, 0, 0, 4},
                           {8, 1, 6, 3, 0, 6},
                           {0x1F, 2, 6, 0, 0, -1}}) {
    FakeDrive Drive;
    std::tie(Subclass, Drive.Channel, Drive.Device) = std::tuple(Each.Subclass, Each.Channel, Each.Unit);
    const EFI_HANDLE Handle = Drive.Plug(Each.Device, Each.Function);
    EXPECT_EQ(OccupiedPort(), Each.Port) << +Each.Device << " channel " << Each.Channel;
    // The drive ends with this pass, so its protocol has to go first; otherwise the next search
    // would meet a dangling pointer.
    UninstallProtocol<EFI_DISK_INFO_PROTOCOL>(Handle, &Drive);
  }

  static FakeDrive Drive;
  static constexpr BOARD_CONFIGURATION BeyondTheTable{.ChipsetRootPort = 20};
  Drive.Plug(1, 3);
  // `Subclass` is still 6 from the last case, so this drive would be at port 0 as in the first
  // case, were it not for root port 20.
  Locate<BOARD_CONFIGURATION_PROTOCOL>()->Configuration = &BeyondTheTable;
  EXPECT_EQ(OccupiedPort(), -1);
}

TEST_F(BoardInfo, ADriveIsNamedWithTheCapacityThatItReports) {
  static FakeDrive Drive;
  Drive.Plug(1, 3);
  // Words 60 and 61 hold the 28-bit sector count: 0x01000000 sectors of 512 bytes are 8.59 GB, cut
  // to 8.5. Bit 10 of word 83 switches to the 48-bit count from word 100. Word 106 announces a
  // longer logical sector, and 2048 words in word 117 make 4096 bytes, eight times the capacity.
  // Bit 15 of word 0 marks an ATAPI device, which shows no capacity.
  const std::pair<std::map<int, UINT16>, const char*> Cases[] = {
      {{{60, 0x0000}, {61, 0x0100}}, "Disk (8.5GB)"},
      {{{83, 0x400}, {100, 0x6030}, {101, 0x3A38}}, "Disk (500.1GB)"},
      {{{106, 0x5000}, {117, 2048}}, "Disk (4000.8GB)"},
      {{{0, 0x8000}}, "Disk ATAPI"},
  };
  for (const auto& [Words, Text] : Cases) {
    // Words from earlier cases stay in place. The third case needs this, since it changes only the
    // sector size and reuses the sector count of the second.
    for (const auto& [Index, Value] : Words) Drive.Identity.Words[Index] = Value;
    BuildPortTexts();
    EXPECT_EQ(Readable(GetPortText(0).Text), std::string{"<37>SATA6G_1: <45>"} + Text);
  }
  EXPECT_EQ(Readable(GetPortText(6).Text), "<37>M.2: <45>N/A");
}

// ---- Read-outs

TEST_F(BoardInfo, UmcReadoutsComeFromTheChannelsOwnController) {
  EXPECT_EQ(GetLiveReadoutModes(0x7F1).size(), 2u);
  EXPECT_EQ(Readable(GetLiveReadoutText(0x7F1, READOUT_MODE::ChannelB)), "   39");

  // Only the first controller has memory.
  static UINT64 Index;
  static HARDWARE_ACCESS_PROTOCOL Access{
      .Read = [](HARDWARE_ACCESS_PROTOCOL*, HardwareSpace, UINT64 Address, UINTN, UINT64* Value) EFIAPI -> BOOLEAN {
        *Value = Index < UMC_BASES[1] ? 0x1110 : 0;
        // Only the data register can be read; its value depends on the index that was written
        // last.
        return Address == SMN_DATA;
      },
      .Write = [](HARDWARE_ACCESS_PROTOCOL*, HardwareSpace, UINT64, UINTN, UINT64 Value) EFIAPI -> BOOLEAN {
        Index = Value;
        return true;
      }};
  PublishProtocol(&Access);
  // Just one controller returns anything but zero, so the channel that shows 16 is the one it
  // serves: channel B for types 2 and 0x85, channel A for type 3. Type 6 shows neither.
  for (const auto& [Type, A, B] : {std::tuple{2, "", "   16"}, {3, "   16", ""}, {0x85, "", "   16"}, {6, "", ""}}) {
    SetProcessorType(Type);
    EXPECT_EQ(Readable(GetLiveReadoutText(0x7EB, READOUT_MODE::ChannelA)), A) << Type;
    EXPECT_EQ(Readable(GetLiveReadoutText(0x7EB, READOUT_MODE::ChannelB)), B) << Type;
  }
}

TEST_F(BoardInfo, DctReadoutsDecodeTheirFieldsAndGiveUpOnASilentController) {
  SetProcessorType(1);
  const auto Set = [](UINT64 Address, UINT64 Value) { Host::SetRegister(HardwareSpace::Memory, Address, Value); };
  const auto Text = [](EFI_STRING_ID Prompt, READOUT_MODE Mode = READOUT_MODE::ChannelA) {
    return Readable(GetLiveReadoutText(Prompt, Mode));
  };
  EXPECT_EQ(Text(0x82F), "");
  Set(DCT_CHIP_SELECTS[1], 1);
  // One register holds both channels: the low half 0x64 is 100 for channel A, the high half 0xC8
  // is 200 for channel B.
  Set(DctRegister(0x2A0), 0x00C80064);
  Set(DCT_EXTRA_DATA, 0x31);
  EXPECT_EQ(Text(0x82F), "    1");
  EXPECT_EQ(Text(0x7F7), "  100");
  EXPECT_EQ(Text(0x7F7, READOUT_MODE::ChannelB), "  200");
  // Data is present, but the index register never reports completion, so the wait must end by
  // itself and leave the text empty.
  EXPECT_EQ(Text(0x835), "");

  static HARDWARE_ACCESS_PROTOCOL Done{
      .Read = [](HARDWARE_ACCESS_PROTOCOL*, HardwareSpace, UINT64 Address, UINTN, UINT64* Value) EFIAPI -> BOOLEAN {
        *Value = DCT_EXTRA_DONE;
        // Completion is now reported at the index register, while reads of any other address fail.
        return Address == DCT_EXTRA_INDEX;
      }};
  PublishProtocol(&Done);
  EXPECT_EQ(Text(0x835), " 53.3");
  EXPECT_EQ(Text(0x831), "    0");
}

}  // namespace
