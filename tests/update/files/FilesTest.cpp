/*
 * Checks the volume list, the saving of files and the folder browser against drives simulated by
 * the host. Volumes get numbers from LoadVolumeList, and the list is then handed to the saving
 * calls and to Folder, which turn paths such as fs0:\a into files on the drive. A list describes
 * the drives present when it was loaded, so drives are added first.
 */
#include <gmock/gmock.h>

#include "platform/base/Protocol.h"
#include "tests/host/Drives.h"
#include "tests/host/Memory.h"
#include "tests/host/Paths.h"
#include "update/files/Folder.h"

namespace {

using Host::Bytes;
using testing::ElementsAre;
using Text = std::u16string;

std::vector<Text> Names(const Folder& Open) {
  std::vector<Text> All;
  for (const DIRECTORY_ENTRY& Entry : Open.Entries()) All.emplace_back(Entry.Name.Get());
  return All;
}

TEST(Volumes, AreOnUsbByTheirDevicePath) {
  const Bytes Usb = Host::PathNode(MESSAGING_DEVICE_PATH, MSG_USB_DP, Bytes(2));
  const Bytes Sata = Host::PathNode(MESSAGING_DEVICE_PATH, MSG_SATA_DP, Bytes(6));
  const Bytes CdRom = Host::PathNode(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP, Bytes(20));
  static EFI_SIMPLE_FILE_SYSTEM_PROTOCOL Unmountable{
      .OpenVolume = [](EFI_SIMPLE_FILE_SYSTEM_PROTOCOL*, EFI_FILE_PROTOCOL**) EFIAPI { return EFI_NO_MEDIA; }};
  // The volumes are numbered 0 to 2 in this order, and the drive added below becomes 3. A path
  // with a SATA or CD-ROM node beside its USB node does not count as USB, which leaves 1 and 3.
  for (const Bytes& Path : {Host::MakePath({Sata, Usb}), Host::MakePath({Usb, Usb}), Host::MakePath({Usb, CdRom})}) {
    EFI_HANDLE Device = Host::AddDevice(Path);
    InstallProtocol(Device, &Unmountable);
  }
  Host::AddDrive({.Capacity = 64 << 20});

  const VolumeList List = LoadVolumeList();
  EXPECT_THAT(List.UsbIndex.Span(), ElementsAre(1, 3));
  EXPECT_EQ(Text{List.Usb(0).UsbLabel}, u"fs1:\\");
  // 64 << 20 bytes make 64 MB. Volume 1 cannot be opened, so its label carries no size.
  EXPECT_EQ(Text{List.Usb(1).Label}, u"fs3:\\ [64 MB]");
  EXPECT_EQ(Text{List.Usb(1).UsbLabel}, u"fs3:\\ [USB 64 MB]");
}

TEST(Volumes, AreAddressedByTheNumberInThePath) {
  // Digits count only straight after a lower-case fs, otherwise the number is 0. The last number
  // is 2^64, one more than fits, and gives the maximum instead of wrapping round to 0.
  const std::pair<TextView, UINT64> Cases[] = {
      {u"fs10:\\a.cap", 10}, {u"fs:\\1", 0}, {u"FS1:\\", 0}, {u"fs18446744073709551616:\\", UINT64_MAX}};
  for (const auto& [Path, Number] : Cases) EXPECT_EQ(ParseFsNumber(Path), Number);
}

// The order of the members matters: the stick must exist before the list is loaded, and the folder
// is built on the list.
struct Files : testing::Test {
  Host::Drive& Stick = Host::AddDrive({.Capacity = 100});
  const VolumeList List = LoadVolumeList();
  Folder Open{List, {u".CAP", u".cap"}};
  const Bytes Old = Bytes(40, 'o'), New = Bytes(30, 'n');
};

TEST_F(Files, AFileIsReplacedOnlyByACompleteOne) {
  Stick.PutFile(u"\\dir\\a.CMO", Old);
  // The stick holds 100 bytes. These 70 would fit alone, but not beside the 40 of the old file,
  // which has to stay until the new one is complete.
  EXPECT_EQ(SaveVolumeFile(List, u"fs0:\\dir\\a.CMO", Bytes(70)), SAVE_RESULT::NotWritten);
  EXPECT_EQ(SaveVolumeFile(List, u"fs0:\\dir", New), SAVE_RESULT::NotWritten);
  EXPECT_EQ(SaveVolumeFile(List, u"fs1:\\a.CMO", New), SAVE_RESULT::NotCreated);
  Stick.WriteStatus = EFI_WRITE_PROTECTED;
  EXPECT_EQ(SaveVolumeFile(List, u"fs0:\\dir\\a.CMO", New), SAVE_RESULT::NotCreated);
  EXPECT_EQ(Stick.File(u"\\dir\\a.CMO"), Old);

  Stick.WriteStatus = EFI_SUCCESS;
  EXPECT_EQ(SaveVolumeFile(List, u"fs0:\\dir\\a.CMO", New), SAVE_RESULT::Saved);
  // No helper file may remain beside the saved one.
  EXPECT_THAT(Stick.Files(), ElementsAre(u"\\dir\\a.CMO"));
  EXPECT_EQ(Host::ToBytes(ReadWholeFile(OpenVolumeFile(List, u"fs0:\\dir\\a.CMO", EFI_FILE_MODE_READ)).Span()), New);
}

TEST_F(Files, NoFailedAllocationLosesTheOldFile) {
  Stick.PutFile(u"\\a", Old);
  // Round n lets n allocations succeed and fails the next, so the failure moves through the whole
  // save. The limit of 20 ends the loop if saving never works, and the check behind it then
  // reports that.
  for (UINTN Successes = 0; Stick.File(u"\\a") != New && Successes < 20; ++Successes) {
    Host::FailAllocations(Successes, 1);
    const SAVE_RESULT Result = SaveVolumeFile(List, u"fs0:\\a", New);
    Host::FailAllocations(0, 0);
    EXPECT_EQ(Stick.File(u"\\a"), Result == SAVE_RESULT::Saved ? New : Old) << Successes;
  }
  EXPECT_EQ(Stick.File(u"\\a"), New);
}

TEST_F(Files, AFolderListsWhatMatchesAndIsWalkedUpAndDown) {
  const Text Long = Text(200, u'x') + u".cap";
  for (const Text& Path : {Text{u"\\a\\b\\x.CAP.bak"}, Text{u"\\a\\b\\y.Cap"}, u"\\a\\b\\" + Long})
    Stick.PutFile(Path, {});
  Open.OpenRoot(u"fs0:\\");
  Open.Choose(0);
  Open.Choose(1);
  // A pattern may stand anywhere in the name, so x.CAP.bak matches, but its case counts, so y.Cap
  // does not. Below the root, entry 0 leads back up.
  EXPECT_THAT(Names(Open), ElementsAre(u"..", u"x.CAP.bak", Long));
  EXPECT_EQ(ViewOf(Open.Choose(1)), u"fs0:\\a\\b\\x.CAP.bak");
  Open.Choose(0);
  EXPECT_EQ(ViewOf(Open.Path()), u"fs0:\\a\\");

  for (const TextView Name : {u"..\\up", u"a/b", u"fs1:x"}) EXPECT_FALSE(Open.PathOf(Name));
}

TEST_F(Files, APathThatWouldNotFitAndAPulledStickDoNothing) {
  const Text Name(200, u'd');
  Stick.PutFolder(u"\\" + Name + u"\\" + Name);
  Stick.PutFile(u"\\" + Name + u"\\a.cap", {});
  Open.OpenRoot(u"fs0:\\");
  Open.Choose(0);
  // The path has 5 + 200 + 1 = 206 characters here. Another level would make it 407, so the folder
  // stays where it is.
  Open.Choose(1);
  EXPECT_EQ(ViewOf(Open.Path()), u"fs0:\\" + Name + u"\\");

  Stick.Unplug();
  EXPECT_FALSE(Open.Choose(2));
  EXPECT_TRUE(Open.Entries().Empty());
}

}  // namespace
