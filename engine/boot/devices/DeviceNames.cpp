#include "engine/boot/devices/DeviceNames.h"

#include <algorithm>

#include "engine/board/SataPorts.h"
#include "engine/boot/devices/BootPaths.h"
#include "engine/boot/devices/DeviceNodes.h"
#include "engine/boot/options/BootOptions.h"
#include "engine/lib/Print.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Firmware.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/BlockIo.h"
#include "platform/uefi/FileSystem.h"

namespace {

constexpr UINTN PATH_TEXT_SIZE = 512;
constexpr UINTN MODEL_NAME_LENGTH = 99;
constexpr UINT32 UNKNOWN_BLOCK_SIZE = 0xFFFF;
constexpr UINTN MEGABYTE_SHIFT = 20;
constexpr UINT8 OLD_END_DEVICE_PATH_TYPE = 0xFF;

constexpr UINT16 NodeKind(UINT8 Type, UINT8 SubType) { return Type << 8 | SubType; }

// Collects formatted pieces, and drops what does not fit.
class PathText {
 public:
  template <class... T>
  void Add(const CHAR16* Format, const T&... Arguments) {
    Length += WideSPrint(Text + Length, PATH_TEXT_SIZE - Length, Format, Arguments...);
  }
  TextView View() const { return {Text, Length}; }

 private:
  CHAR16 Text[PATH_TEXT_SIZE];
  UINTN Length = 0;
};

void AddPartition(PathText& Text, const HARDDRIVE_DEVICE_PATH& Drive) {
  const UINT32 Number = Drive.PartitionNumber;
  if (Drive.SignatureType == SIGNATURE_TYPE_MBR) {
    Text.Add(u"HD(Part%d,Sig%08X)", Number, ByteReader{Drive.Signature}.U32());
  } else if (Drive.SignatureType == SIGNATURE_TYPE_GUID) {
    Text.Add(u"HD(Part%d,Sig%g)", Number, &Drive.Signature[0]);
  } else {
    Text.Add(u"HD(Part%d,MBRType=%02x,SigType=%02x)", Number, Drive.MBRType, Drive.SignatureType);
  }
}

void AddFilePath(PathText& Text, const EFI_DEVICE_PATH_PROTOCOL* Node) {
  ByteReader Name{Node + 1, Node->Length - sizeof *Node};
  while (const CHAR16 Character = Name.U16()) Text.Add(u"%c", Character);
  Text.Add(u"\\");
}

void AddNode(PathText& Text, const EFI_DEVICE_PATH_PROTOCOL* Node) {
  if (Node->Type == ACPI_DEVICE_PATH) return;
  if (Node->Type == OLD_END_DEVICE_PATH_TYPE) return Text.Add(u"|");
  const EFI_GUID Vendor = ReadNode<VENDOR_DEVICE_PATH>(Node).Guid;
  switch (NodeKind(Node->Type, Node->SubType)) {
    case NodeKind(HARDWARE_DEVICE_PATH, HW_PCI_DP): {
      const auto Pci = ReadNode<PCI_DEVICE_PATH>(Node);
      return Text.Add(u"PCI(%X|%X)\\", Pci.Device, Pci.Function);
    }
    case NodeKind(HARDWARE_DEVICE_PATH, HW_PCCARD_DP):
      return Text.Add(u"Pccard(Socket %x)\\", ReadNode<PCCARD_DEVICE_PATH>(Node).FunctionNumber);
    case NodeKind(HARDWARE_DEVICE_PATH, HW_VENDOR_DP): return Text.Add(u"VenHw(%g)\\", &Vendor);
    case NodeKind(MESSAGING_DEVICE_PATH, MSG_ATAPI_DP): {
      const auto Ata = ReadNode<ATAPI_DEVICE_PATH>(Node);
      return Text.Add(u"ATA(%s,%s)\\", Ata.PrimarySecondary ? u"Sec" : u"Pri", Ata.SlaveMaster ? u"Sl" : u"Ma");
    }
    case NodeKind(MESSAGING_DEVICE_PATH, MSG_SCSI_DP): {
      const auto Scsi = ReadNode<SCSI_DEVICE_PATH>(Node);
      return Text.Add(u"SCSI(%x,%x)\\", +Scsi.Pun, +Scsi.Lun);
    }
    case NodeKind(MESSAGING_DEVICE_PATH, MSG_USB_DP): {
      const auto Usb = ReadNode<USB_DEVICE_PATH>(Node);
      return Text.Add(u"USB(%x,%x)\\", Usb.ParentPortNumber, Usb.InterfaceNumber);
    }
    case NodeKind(MESSAGING_DEVICE_PATH, MSG_VENDOR_DP): return Text.Add(u"VenMsg(%g)\\", &Vendor);
    case NodeKind(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP):
      return AddPartition(Text, ReadNode<HARDDRIVE_DEVICE_PATH>(Node));
    case NodeKind(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP):
      return Text.Add(u"CDROM(Entry%x)\\", +ReadNode<CDROM_DEVICE_PATH>(Node).BootEntry);
    case NodeKind(MEDIA_DEVICE_PATH, MEDIA_VENDOR_DP): return Text.Add(u"VenMedia(%g)\\", &Vendor);
    case NodeKind(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP): return AddFilePath(Text, Node);
    case NodeKind(END_DEVICE_PATH_TYPE, END_INSTANCE_DEVICE_PATH_SUBTYPE): return;
    default: return Text.Add(u"DevicePath(Type %x, SubType %x)", Node->Type, Node->SubType);
  }
}

bool IsDiskNode(const EFI_DEVICE_PATH_PROTOCOL* Node) {
  return Node->Is(MESSAGING_DEVICE_PATH, MSG_ATAPI_DP) || Node->Is(MESSAGING_DEVICE_PATH, MSG_USB_DP) ||
         Node->Is(MESSAGING_DEVICE_PATH, MSG_SATA_DP) || Node->Is(MESSAGING_DEVICE_PATH, MSG_NVME_NAMESPACE_DP) ||
         Node->Is(BBS_DEVICE_PATH, BBS_LEGACY_DRIVE_DP);
}

const EFI_BLOCK_IO_MEDIA* MediaOf(EFI_HANDLE Handle) {
  const auto* BlockIo = Handle ? ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(Handle) : nullptr;
  return BlockIo ? BlockIo->Media : nullptr;
}

// Goes from a device towards the root.
class Ancestors {
 public:
  explicit Ancestors(EFI_HANDLE Device) : Path(DuplicateDevicePath(ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(Device))) {}

  // The nearest handle with the protocol once another node is cut off; null when there is none.
  EFI_HANDLE Next(const EFI_GUID& Protocol) {
    const EFI_DEVICE_PATH_PROTOCOL* Last = LastNodeOf(Path.Get());
    if (!Last) return nullptr;
    *const_cast<EFI_DEVICE_PATH_PROTOCOL*>(Last) = END_DEVICE_PATH;
    return LocateDevice(Protocol, Path.Get());
  }

 private:
  DevicePathPtr Path;
};

}  // namespace

TextView WithoutTrailingBlanks(TextView Text) {
  while (Text.ends_with(u' ')) Text.remove_suffix(1);
  return Text;
}

PoolString DevicePathToDisplayString(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  PathText Text;
  for (const EFI_DEVICE_PATH_PROTOCOL* Node : NodesOf(Path)) {
    if (Node->Is(OLD_END_DEVICE_PATH_TYPE, END_ENTIRE_DEVICE_PATH_SUBTYPE)) break;
    AddNode(Text, Node);
  }
  return DuplicateText(Text.View());
}

EFI_HANDLE GetWholeDiskHandle(EFI_HANDLE Handle) {
  Ancestors Above{Handle};
  for (EFI_HANDLE Disk = Handle; const auto* Media = MediaOf(Disk); Disk = Above.Next(EFI_BLOCK_IO_PROTOCOL::Guid)) {
    if (!Media->LogicalPartition) return Disk;
  }
  return Handle;
}

PoolString GetDiskModelName(EFI_HANDLE Handle) {
  const EFI_HANDLE Disk = GetWholeDiskHandle(Handle);
  const CHAR16* Name = GetControllerName(Disk);
  for (Ancestors Above{Disk}; !Name;) {
    const EFI_HANDLE Controller = Above.Next(EFI_DEVICE_PATH_PROTOCOL::Guid);
    if (!Controller) return nullptr;
    Name = GetControllerName(Controller, Disk);
  }
  const TextView Model = WithoutTrailingBlanks({Name, std::min(TextLength(Name), MODEL_NAME_LENGTH)});
  return Model.empty() ? nullptr : DuplicateText(Model);
}

PoolString GetDiskSizeText(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  for (const EFI_DEVICE_PATH_PROTOCOL* Node : NodesOf(Path)) {
    if (!IsDiskNode(Node)) continue;
    const EFI_HANDLE Device = LocateDevice(EFI_BLOCK_IO_PROTOCOL::Guid, Path);
    const EFI_BLOCK_IO_MEDIA* Media = Device ? MediaOf(GetWholeDiskHandle(Device)) : nullptr;
    if (!Media || !Media->MediaPresent || Media->BlockSize == UNKNOWN_BLOCK_SIZE) break;
    return WideFormat(u" (%dMB) ", Media->BlockSize * (Media->LastBlock + 1) >> MEGABYTE_SHIFT);
  }
  return nullptr;
}

PoolString BootDeviceDisplayName(const EFI_DEVICE_PATH_PROTOCOL* ShortPath, const CHAR16* Name) {
  const DevicePathPtr Path = ExpandHardDriveShortPath(ShortPath);
  if (!Path) return nullptr;
  if (!LocateDevice(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::Guid, Path.Get()))
    return WideFormat(u"%s (Drive not present)", Name);

  const EFI_HANDLE Partition = LocateDevice(EFI_BLOCK_IO_PROTOCOL::Guid, Path.Get());
  const EFI_HANDLE Disk = Partition ? GetWholeDiskHandle(Partition) : nullptr;
  if (Disk == Partition) return nullptr;

  const PoolString Model = GetDiskModelName(Disk);
  const UINT16 Port = GetSataPortNumber(Disk);
  if (Port == SATA_PORT_UNKNOWN) return Model ? WideFormat(u"%s (%s)", Name, Model.Get()) : DuplicateText(Name);
  if (Port == SATA_PORT_M2) return WideFormat(u"%s (M.2: %s)", Name, Model.Get());
  return WideFormat(u"%s (SATA6G_%d: %s)", Name, Port + 1, Model.Get());
}

void RenameHardDiskBootOptions() {
  for (BOOT_OPTION_ENTRY& Option : gBootOptions) {
    if (!IsHardDriveShortPath(Option.FilePath())) continue;
    if (PoolString Name = BootDeviceDisplayName(Option.FilePath(), Option.Description.Get()))
      Option.Description = std::move(Name);
  }
}
