/*
 * Checks how a capsule is judged, flashed and found again after a restart. Most tests load a
 * capsule into a CapsuleFlashDriver and compare the verdict, the programs started and the flash
 * service in place. The fixture gives them a model chip with the resident flash service on top,
 * and a good capsule that they alter by copy. The last test stands apart and looks for an update
 * capsule in a hand-built HOB list.
 */
#include <gmock/gmock.h>

#include "BuildSettings.h"
#include "board/Services.h"
#include "board/flash/FlashChip.h"
#include "board/flash/SignedCapsule.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/Hob.h"
#include "tests/support/Flash.h"
#include "update/capsule/CapsuleHob.h"
#include "update/capsule/FlashDriver.h"

namespace {

using Host::Bytes;
using enum CAPSULE_VERDICT;

std::vector<UINT32> gPercentages;

// The driver object is gone when this returns, so whatever it loaded does not reach into the next
// judgement.
CAPSULE_VERDICT Judge(const Bytes& Capsule) { return CapsuleFlashDriver{Capsule}.LoadCapsuleFlashDriver(); }

// The error text, which is empty after a success.
std::u16string Flash(const Bytes& Capsule) {
  CapsuleFlashDriver Driver{Capsule};
  // A text of its own keeps a refusal apart from a success, which gives an empty one.
  if (Driver.LoadCapsuleFlashDriver() != Accepted) return u"refused";
  PoolString Error;
  const EFI_STATUS Status = Driver.FlashCapsule([](UINT32 Percent) { gPercentages.push_back(Percent); }, Error);
  // An error text must come with a failure status, and never with a success.
  EXPECT_EQ(EFI_ERROR(Status), static_cast<bool>(Error));
  return std::u16string{ViewOf(Error)};
}

Bytes Flipped(Bytes Data, UINTN Offset) {
  // Flipping one bit is sure to change the byte, whatever it held. Data is a copy, so the caller's
  // capsule stays whole.
  Data[Offset] ^= 1;
  return Data;
}

struct FlashDriverTest : testing::Test {
  // Members are initialised before this body runs, so the chip is already there when the service
  // is installed.
  FlashDriverTest() { Board::InstallFlashService(); }

  Host::FlashChipModel& Chip = Host::AddFlashChip();
  const Bytes Good = Host::GoodCapsule();
};

TEST_F(FlashDriverTest, TheCapsulesOwnDriverWritesItAndTheBoardStartsFromIt) {
  EXPECT_EQ(Flash(Good), u"");
  EXPECT_THAT(Host::StartedPrograms(), testing::ElementsAre(Host::FLASH_DRIVER_PROGRAM));
  EXPECT_TRUE(Chip.Holds(Good));
  // Progress may repeat a value but not fall back.
  EXPECT_TRUE(std::ranges::is_sorted(gPercentages));
  EXPECT_EQ(gPercentages.front(), 0u);
  EXPECT_EQ(gPercentages.back(), 100u);
  EXPECT_FALSE(Board::LoadFlashedVolume().empty());
}

TEST_F(FlashDriverTest, NothingOfARefusedCapsuleRuns) {
  Bytes Longer = Good;
  Longer.push_back(0);
  const Bytes Volumes{Good.begin() + sizeof(Board::SIGNED_CAPSULE_HEADER), Good.end()};
  // Capsules whose bytes are altered at full length, or which are made for another board, are
  // NotProper. One byte too few or too many makes them NotFirmware, as does plain filler.
  const std::tuple<const char*, Bytes, CAPSULE_VERDICT> Cases[] = {
      {"firmware changed", Flipped(Good, Good.size() / 2), NotProper},
      {"version changed", Flipped(Good, offsetof(Board::SIGNED_CAPSULE_HEADER, Identity.VersionMajor)), NotProper},
      {"signature changed", Flipped(Good, Good.size() - 1), NotProper},
      {"another board's", Host::OtherBoardsCapsule(), NotProper},
      {"bare volumes", Volumes, NotProper},
      {"cut short", {Good.begin(), Good.end() - 1}, NotFirmware},
      {"with a tail", Longer, NotFirmware},
      {"no firmware at all", Bytes(10'000, 'x'), NotFirmware},
  };
  for (const auto& [Name, Capsule, Verdict] : Cases) EXPECT_EQ(Judge(Capsule), Verdict) << Name;
  EXPECT_THAT(Host::StartedPrograms(), testing::IsEmpty());
  // The good capsule still goes through, so the refusals before it left nothing behind that blocks
  // it.
  EXPECT_EQ(Flash(Good), u"");
}

TEST_F(FlashDriverTest, WithoutAResidentServiceNothingIsTrusted) {
  // Takes away the service that the fixture installed. Even the good capsule is then refused.
  UninstallProtocol(HandlesWith(FLASH_SERVICE_PROTOCOL::Guid)[0], Locate<FLASH_SERVICE_PROTOCOL>());
  EXPECT_EQ(Judge(Good), NotProper);
  EXPECT_THAT(Host::StartedPrograms(), testing::IsEmpty());
}

TEST_F(FlashDriverTest, TheResidentServiceIsBackOnEveryWayOut) {
  auto* const Resident = Locate<FLASH_SERVICE_PROTOCOL>();
  // A working copy at another address, which lets the test tell the two services apart. It is
  // static so that the lambda below can use it without a capture, and so that it outlives the
  // published pointer.
  static FLASH_SERVICE_PROTOCOL Own = *Resident;
  const auto Installs = [](EFI_HANDLE) { return PublishProtocol(&Own); };
  // The capsule is good each time and only its driver behaves differently. A driver that fails to
  // load or returns an error gives NotFirmware; one that succeeds but publishes no service gives
  // NotProper.
  const std::pair<Host::Program, CAPSULE_VERDICT> Cases[] = {
      {{.Entry = Installs}, Accepted},
      {{.Entry = Installs, .LoadStatus = EFI_SECURITY_VIOLATION}, NotFirmware},
      {{.Entry = [](EFI_HANDLE) { return EFI_DEVICE_ERROR; }}, NotFirmware},
      {{.Entry = [](EFI_HANDLE) { return EFI_SUCCESS; }}, NotProper},
  };
  for (auto [Program, Verdict] : Cases) {
    Program.Name = Host::FLASH_DRIVER_PROGRAM;
    Program.IsDriver = true;
    Host::ProgramFile(Program);
    {
      // The inner block ends the driver's life before the checks below, since its destruction has
      // to put the resident service back.
      CapsuleFlashDriver Driver{Good};
      EXPECT_EQ(Driver.LoadCapsuleFlashDriver(), Verdict);
      EXPECT_EQ(Locate<FLASH_SERVICE_PROTOCOL>() == &Own, Verdict == Accepted);
    }
    // Exactly one means that Own is gone as well, not just that Resident has returned beside it.
    EXPECT_EQ(HandlesWith(FLASH_SERVICE_PROTOCOL::Guid).Size(), 1u);
    EXPECT_EQ(Locate<FLASH_SERVICE_PROTOCOL>(), Resident);
  }
}

TEST_F(FlashDriverTest, NumbersVersionsAlikeForTheRunningFirmwareAndACapsule) {
  const UINT64 Running = std::stoul(TOVU_FIRMWARE_VERSION);
  EXPECT_EQ(GetRunningVersion(), Running);
  const std::tuple<Bytes, UINT64, bool> Cases[] = {{Good, 9901, true},
                                                   {Host::PreviousVersionsCapsule(), Running - 1, false}};
  for (const auto& [Capsule, Version, IsTheRelease] : Cases) {
    CapsuleFlashDriver Driver{Capsule};
    ASSERT_EQ(Driver.LoadCapsuleFlashDriver(), Accepted);
    EXPECT_EQ(Driver.Version(), Version);
    EXPECT_EQ(Driver.IsRelease(9901), IsTheRelease);
    EXPECT_TRUE(Driver.IsRelease(Version));
  }
}

TEST_F(FlashDriverTest, ALostWriteIsReportedAndTheHalfWrittenChipIsNotStartedFrom) {
  Chip.GoodWrites = 2;
  EXPECT_EQ(Flash(Good), u"The flash chip could not be written.");
  // A partly written chip yields no volume at all, rather than the part that arrived.
  EXPECT_TRUE(Board::LoadFlashedVolume().empty());
}

TEST(CapsuleHob, GivesTheUpdateCapsuleWithinItsBlock) {
  constexpr EFI_GUID USUAL = "CDA26AB2-65CE-58BC-B56F-33B71EDFD7FE"_guid, OTHER{1};
  constexpr UINT32 HEADER = sizeof(EFI_CAPSULE_HEADER);
  const struct {
    const char* Name;
    EFI_GUID Outer;
    // OuterSize says where the inner capsule begins, StatedSize how long it claims to be. Behind
    // the outer header lie one header and one byte of slack, so HEADER + 2 is a byte too long.
    UINT32 OuterSize, StatedSize;
    bool Found;
  } Cases[] = {
      {"wrapped", USUAL, HEADER, HEADER, true},
      {"longer than the block", USUAL, HEADER, HEADER + 2, false},
      {"outer header longer than the block", USUAL, ~0u, HEADER, false},
      {"unknown wrapping", OTHER, HEADER, HEADER, false},
      {"the same once the variable names it", OTHER, HEADER, HEADER, true},
  };
  for (const auto& [Name, Outer, OuterSize, StatedSize, Found] : Cases) {
    const struct {
      EFI_CAPSULE_HEADER Outer, Inner;
      UINT8 Slack;
    } Memory{{Outer, OuterSize}, {UPDATE_CAPSULE_GUID, HEADER, 0, StatedSize}};
    const EFI_HOB_GENERIC_HEADER Capsule{EFI_HOB_TYPE_UEFI_CAPSULE, sizeof(EFI_HOB_UEFI_CAPSULE)};
    // A list is walked from the hand-off entry by the length in each header until the end entry.
    // The Empty capsule entry has address and length 0, and the search must pass over it to reach
    // Block.
    struct {
      EFI_HOB_HANDOFF_INFO_TABLE First{{EFI_HOB_TYPE_HANDOFF, sizeof First}};
      EFI_HOB_UEFI_CAPSULE Empty, Block;
      EFI_HOB_GENERIC_HEADER End{EFI_HOB_TYPE_END_OF_HOB_LIST};
    } List{.Empty = {Capsule}, .Block = {Capsule, reinterpret_cast<UINTN>(&Memory), sizeof Memory}};
    // The table keeps a pointer to this local list, so the search must run within the same pass.
    // The next pass replaces the entry.
    gBS->InstallConfigurationTable(&EFI_HOB_LIST_GUID, &List);
    // The variable stays set from here on, so the case with unknown wrapping has to come before
    // this one.
    if (Found && Outer == OTHER)
      Host::PutVariable(u"FwUpdCapGuid", "8E99C26B-2C18-44CE-9F89-1D934857CEA2"_guid, BytesOf(OTHER));
    EXPECT_TRUE(SameBytes(FindUpdateCapsuleInHobs(), Found ? BytesOf(Memory.Inner) : ByteView{})) << Name;
  }
}

}  // namespace
