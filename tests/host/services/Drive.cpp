/*
 * Keeps drives in memory and shows each to the firmware's clients as a handle with a device path,
 * block I/O and a simple file system. A drive is a flat list of entries with full paths, and
 * folders follow from comparing those paths. Tests fill and read the list directly, while clients
 * reach the same entries through OpenVolume. ResolvePath brings names into the one form that the
 * list holds, so it must run before Find or Create. The root entry has the empty path and has to
 * exist before a volume is opened.
 */
#include "tests/host/services/Drive.h"

#include <algorithm>
#include <list>

#include "platform/base/Text.h"
#include "platform/uefi/BlockIo.h"
#include "tests/host/Paths.h"
#include "tests/host/services/Services.h"

namespace Host {
namespace {

constexpr UINT64 PROTOCOL_REVISION = 0x10000;
constexpr UINT8 USB_CONTROLLER = 0x1D, SATA_CONTROLLER = 0x1F;
constexpr UINT16 NO_PORT_MULTIPLIER = 0xFFFF;

// Derives from the protocol, so that OpenVolume can get from This back to the drive. BlockIo
// points to Media, so the object must not be moved.
struct AttachedDrive : EFI_SIMPLE_FILE_SYSTEM_PROTOCOL {
  MemoryDrive Device;
  EFI_BLOCK_IO_PROTOCOL BlockIo;
  EFI_BLOCK_IO_MEDIA Media;
};

bool SamePath(const std::u16string& A, const std::u16string& B) {
  return std::ranges::equal(A, B, {}, ToUpperAscii, ToUpperAscii);
}

EFI_STATUS EFIAPI OpenVolume(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL* This, EFI_FILE_PROTOCOL** Root) {
  MemoryDrive& Device = static_cast<AttachedDrive*>(This)->Device;
  // Reports the misuse but carries on, so the caller still gets an ordinary answer.
  if (!Device.Plugged) ReportFailure("The file system of an unplugged drive was used");
  // Lets a test make the volume fail to mount while its handle and protocols stay.
  RETURN_IF_ERROR(Device.MountStatus);
  *Root = OpenEntry(Device, Device.Find(u""), true);
  return EFI_SUCCESS;
}

// The files lie in no block.
EFI_STATUS EFIAPI ReadBlocks(EFI_BLOCK_IO_PROTOCOL*, UINT32, EFI_LBA, UINTN Size, void* Buffer) {
  memset(Buffer, 0, Size);
  return EFI_SUCCESS;
}

Bytes DrivePath(bool IsUsb, UINT8 Port) {
  if (IsUsb)
    return MakePath(
        {PciRootNode(), PciNode(USB_CONTROLLER, 0), PathNode(MESSAGING_DEVICE_PATH, MSG_USB_DP, Bytes{Port, 0})});
  const UINT16 Address[] = {Port, NO_PORT_MULTIPLIER, 0};
  return MakePath(
      {PciRootNode(), PciNode(SATA_CONTROLLER, 2), PathNode(MESSAGING_DEVICE_PATH, MSG_SATA_DP, BytesOf(Address))});
}

}  // namespace

// "\EFI\Boot" gives "\EFI", and "\EFI" gives the empty root. The root is its own parent, which
// Create and Children have to allow for.
std::u16string ParentPath(const std::u16string& Path) { return Path.substr(0, Path.rfind(u'\\')); }

std::optional<std::u16string> ResolvePath(std::u16string Folder, std::u16string_view Name) {
  if (Name.find_first_of(u"\"*/:<>?|") != Name.npos) return std::nullopt;
  if (Name.starts_with(u'\\')) Folder.clear();
  // Takes one step at a time. From "\EFI", the name "..\Boot\.\a.efi" goes through "", "\Boot" and
  // "\Boot" to "\Boot\a.efi".
  while (!Name.empty()) {
    std::u16string_view Step = Name.substr(0, Name.find(u'\\'));
    // The last step has no backslash behind it, so the count is limited to what is left.
    Name.remove_prefix(std::min(Step.size() + 1, Name.size()));
    // FAT drops the leading blanks of a name.
    Step.remove_prefix(std::min(Step.find_first_not_of(u' '), Step.size()));
    if (Step == u"..") {
      if (Folder.empty()) return std::nullopt;
      Folder = ParentPath(Folder);
    } else if (!Step.empty() && Step != u".") {
      Folder.append(u"\\").append(Step);
    }
  }
  return Folder;
}

EntryRef MemoryDrive::Find(const std::u16string& Path) const {
  // Ignores the case of ASCII letters only. Path must be resolved already, as "EFI" without its
  // backslash finds nothing.
  for (const EntryRef& Each : Entries)
    if (SamePath(Each->Path, Path)) return Each;
  return nullptr;
}

EntryRef MemoryDrive::Create(const std::u16string& Path, UINT64 Attribute) {
  // An existing entry is returned as it is, even if Attribute differs, so PutFile on an old file
  // replaces only its data.
  if (const EntryRef Old = Find(Path)) return Old;
  // Makes the missing folders from the root down. The recursion ends at the empty path, which has
  // no parent to make.
  if (!Path.empty()) Create(ParentPath(Path), EFI_FILE_DIRECTORY);
  return Entries.emplace_back(new DriveEntry{Path, Attribute});
}

std::vector<EntryRef> MemoryDrive::Children(const DriveEntry& Folder) const {
  std::vector<EntryRef> Found;
  // The root is left out, or it would be listed as its own child.
  for (const EntryRef& Each : Entries)
    if (!Each->Path.empty() && SamePath(ParentPath(Each->Path), Folder.Path)) Found.push_back(Each);
  return Found;
}

UINT64 MemoryDrive::FreeSpace() const {
  UINT64 Used = 0;
  for (const EntryRef& Each : Entries) Used += Each->Data.size();
  // Tests may put in more than the capacity. The free space is then 0 instead of wrapping around.
  return Capacity - std::min(Used, Capacity);
}

void MemoryDrive::PutFile(const std::u16string& Path, ByteView Data) {
  // A path that ResolvePath rejects makes value() throw. The leading backslash may be left out.
  Create(ResolvePath(u"", Path).value(), EFI_FILE_ARCHIVE)->Data = ToBytes(Data);
}

void MemoryDrive::PutFolder(const std::u16string& Path) { Create(ResolvePath(u"", Path).value(), EFI_FILE_DIRECTORY); }

std::optional<Bytes> MemoryDrive::File(const std::u16string& Path) const {
  const EntryRef Found = Find(ResolvePath(u"", Path).value());
  // An empty file gives empty bytes, while a folder or a missing file gives nothing.
  return Found && !Found->IsFolder() ? std::optional{Found->Data} : std::nullopt;
}

std::vector<std::u16string> MemoryDrive::Files() const {
  std::vector<std::u16string> Paths;
  for (const EntryRef& Each : Entries)
    if (!Each->IsFolder()) Paths.push_back(Each->Path);
  return Paths;
}

// Takes away what clients can see. The entries stay, so a test can still look at the files
// afterwards.
void MemoryDrive::Unplug() {
  Plugged = false;
  Uninstall(Handle, EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::Guid);
  Uninstall(Handle, EFI_BLOCK_IO_PROTOCOL::Guid);
  Uninstall(Handle, EFI_DEVICE_PATH_PROTOCOL::Guid);
}

Drive& AddDrive(const DriveOptions& Options) {
  // A list, because its elements keep their addresses when more drives are added. The firmware
  // holds pointers to them, and the caller a reference.
  auto& All = The<std::list<AttachedDrive>>();
  // The number of drives so far serves as the port, which keeps the paths apart. Unplugged drives
  // remain in the list, so their ports are not given out again.
  const Bytes Path = DrivePath(Options.IsUsb, static_cast<UINT8>(All.size()));
  AttachedDrive& New = All.emplace_back();
  New.Revision = PROTOCOL_REVISION;
  New.OpenVolume = OpenVolume;
  New.Media = {.RemovableMedia = Options.IsUsb,
               .MediaPresent = true,
               .BlockSize = DRIVE_BLOCK_SIZE,
               .LastBlock = Options.Capacity / DRIVE_BLOCK_SIZE - 1};
  New.BlockIo = {.Revision = PROTOCOL_REVISION, .Media = &New.Media, .ReadBlocks = ReadBlocks};
  New.Device.Capacity = Options.Capacity;
  New.Device.Label = Options.Label;
  New.Device.PutFolder(u"");
  // The handle is made only now, so that whoever finds the drive finds it complete.
  New.Device.Handle = AddDevice(Path);
  Install(New.Device.Handle, &New.BlockIo);
  // The type is named so that the base protocol is installed and not AttachedDrive.
  Install<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(New.Device.Handle, &New);
  return New.Device;
}

}  // namespace Host
