#include "engine/boot/legacy/BbsDeviceNames.h"

#include "engine/boot/devices/DeviceNames.h"
#include "engine/boot/devices/DeviceNodes.h"
#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "platform/base/Protocol.h"
#include "platform/hardware/Hardware.h"
#include "platform/services/AtaIdentity.h"
#include "strings/Boot.h"

namespace {

constexpr UINTN SIZED_NAME_LENGTH = 49;
constexpr UINTN REAL_MODE_PARAGRAPH = 16;
constexpr UINT16 SATA_SPEEDS = 0x06;
constexpr UINT8 USB_CLASS_PHYSICAL = 5;
constexpr UINT8 USB_CLASS_MASS_STORAGE = 8;

template <class... T>
PoolString FormatString(EFI_STRING_ID Format, const T&... Arguments) {
  return WideFormat(GetHiiString(Format).Get(), Arguments...);
}

// Entry 0 of the table is the floppy drive; master and slave of each channel follow.
bool IsSataDrive(const BBS_INFO& Bbs, UINT16 BbsIndex) {
  const UINTN Drive = BbsIndex - 1;
  if (Drive / 2 >= Bbs.Channels.size()) return false;
  const UINT16 Capabilities = Bbs.Channels[Drive / 2].IdentifyDrive[Drive % 2][ATA_WORD_SATA_CAPABILITIES];
  return Capabilities != ATA_NOT_REPORTED && (Capabilities & SATA_SPEEDS);
}

PoolString AtapiText(const ATAPI_DEVICE_PATH& Node, bool IsSata) {
  static constexpr EFI_STRING_ID Positions[] = {STR_PRIMARY_MASTER, STR_PRIMARY_SLAVE, STR_SECONDARY_MASTER,
                                                STR_SECONDARY_SLAVE};
  const UINTN Position = 2 * Node.PrimarySecondary + Node.SlaveMaster;
  if (IsSata) return FormatString(STR_BBS_SATA, Position);
  return Position < std::size(Positions) ? GetHiiString(Positions[Position]) : nullptr;
}

PoolString MacText(const MAC_ADDR_DEVICE_PATH& Node) {
  constexpr UINTN ETHERNET_ADDRESS_SIZE = 6;
  CHAR8 Digits[2 * ETHERNET_ADDRESS_SIZE + 1] = {};
  for (UINTN Index = 0; Index < 2 * ETHERNET_ADDRESS_SIZE; ++Index)
    Digits[Index] = "0123456789ABCDEF"[Node.MacAddress.Addr[Index / 2] >> (Index % 2 ? 0 : 4) & 0xF];
  return FormatString(STR_BBS_MAC, &Digits[0]);
}

PoolString UsbClassText(UINT8 Class) {
  if (Class == USB_CLASS_PHYSICAL) return FormatString(STR_BBS_USB_PHYSICAL, Class);
  return FormatString(Class == USB_CLASS_MASS_STORAGE ? STR_BBS_USB_MASS_STORAGE : STR_BBS_USB_CLASS, Class);
}

PoolString MessagingNodeText(const EFI_DEVICE_PATH_PROTOCOL* Node, bool IsSata) {
  switch (Node->SubType) {
    case MSG_ATAPI_DP: return AtapiText(ReadNode<ATAPI_DEVICE_PATH>(Node), IsSata);
    case MSG_SCSI_DP: {
      const auto Scsi = ReadNode<SCSI_DEVICE_PATH>(Node);
      return FormatString(STR_BBS_SCSI, +Scsi.Pun, +Scsi.Lun);
    }
    case MSG_FIBRECHANNEL_DP: {
      const auto Fibre = ReadNode<FIBRECHANNEL_DEVICE_PATH>(Node);
      return FormatString(STR_BBS_FIBRE_CHANNEL, +Fibre.WWN, +Fibre.Lun);
    }
    case MSG_1394_DP: return GetHiiString(STR_BBS_1394);
    case MSG_USB_DP: return FormatString(STR_BBS_USB_PORT, +ReadNode<USB_DEVICE_PATH>(Node).ParentPortNumber);
    case MSG_I2O_DP: return FormatString(STR_BBS_I2O, +ReadNode<I2O_DEVICE_PATH>(Node).Tid);
    case MSG_INFINIBAND_DP: return FormatString(STR_BBS_INFINIBAND, +ReadNode<INFINIBAND_DEVICE_PATH>(Node).DeviceId);
    case MSG_VENDOR_DP: return GetHiiString(STR_BBS_VENDOR);
    case MSG_MAC_ADDR_DP: return MacText(ReadNode<MAC_ADDR_DEVICE_PATH>(Node));
    case MSG_IPv4_DP: return FormatString(STR_BBS_IPV4, +ReadNode<IPv4_DEVICE_PATH>(Node).LocalPort);
    case MSG_IPv6_DP: return FormatString(STR_BBS_IPV6, +ReadNode<IPv6_DEVICE_PATH>(Node).LocalPort);
    case MSG_UART_DP: return FormatString(STR_BBS_UART, +ReadNode<UART_DEVICE_PATH>(Node).BaudRate);
    case MSG_USB_CLASS_DP: return UsbClassText(ReadNode<USB_CLASS_DEVICE_PATH>(Node).DeviceClass);
    case MSG_DEVICE_LOGICAL_UNIT_DP:
      return FormatString(STR_BBS_LOGICAL_UNIT, +ReadNode<DEVICE_LOGICAL_UNIT_DEVICE_PATH>(Node).Lun);
    case MSG_SATA_DP: return FormatString(STR_BBS_SATA_PORT, +ReadNode<SATA_DEVICE_PATH>(Node).HBAPortNumber);
    case MSG_ISCSI_DP: return FormatString(STR_BBS_ISCSI, +ReadNode<ISCSI_DEVICE_PATH>(Node).Lun);
    default: return nullptr;
  }
}

PoolString GetBbsDeviceControllerText(const BBS_INFO& Bbs, UINT16 BbsIndex) {
  PoolString Text;
  for (const EFI_DEVICE_PATH_PROTOCOL* Node : NodesOf(Bbs.ControllerPath(BbsIndex))) {
    if (Node->Type != MESSAGING_DEVICE_PATH) continue;
    if (PoolString Later = MessagingNodeText(Node, IsSataDrive(Bbs, BbsIndex))) Text = std::move(Later);
  }
  return Text;
}

PoolString DeviceTypeName(UINT16 DeviceType) {
  static constexpr struct {
    BBS_DEVICE_TYPE Type;
    EFI_STRING_ID Name;
  } Names[] = {
      {BBS_FLOPPY, STR_BBS_FLOPPY}, {BBS_HARDDISK, STR_BBS_HARD_DISK},    {BBS_CDROM, STR_BBS_OPTICAL},
      {BBS_USB, STR_BBS_USB},       {BBS_EMBED_NETWORK, STR_BBS_NETWORK}, {BBS_BEV_DEVICE, STR_BBS_BEV},
  };
  for (const auto [Type, Name] : Names) {
    if (Type == DeviceType) return GetHiiString(Name);
  }
  return nullptr;
}

// False when the entry has none. The text lies in real-mode memory.
bool ReadDescription(const BBS_TABLE& Entry, std::span<CHAR16> Name) {
  const UINT64 Address = Entry.DescStringSegment * REAL_MODE_PARAGRAPH + Entry.DescStringOffset;
  if (Address == 0) return false;
  for (UINTN Index = 0; Index + 1 < Name.size(); ++Index) {
    Name[Index] = MmioRead8(Address + Index);
    if (Name[Index] == 0) break;
  }
  return true;
}

const EFI_DEVICE_PATH_PROTOCOL* FindLegacyDrivePath(const BBS_TABLE& Entry) {
  for (const EFI_HANDLE Handle : HandlesWith(EFI_BLOCK_IO_PROTOCOL::Guid)) {
    const auto* Path = ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(Handle);
    const auto* Node = Path ? FindDevicePathNode(Path, BBS_DEVICE_PATH, BBS_LEGACY_DRIVE_DP) : nullptr;
    if (!Node) continue;
    const auto Drive = ReadNode<LEGACY_DRIVE_DEVICE_PATH>(Node);
    if (Drive.Bus == Entry.Bus && Drive.Device == Entry.Device && Drive.Function == Entry.Function &&
        Drive.DriveNumber == Entry.AssignedDriveNumber)
      return Path;
  }
  return nullptr;
}

}  // namespace

BBS_DEVICE_ENTRY DescribeBbsDevice(const BBS_INFO& Bbs, UINT16 BbsIndex) {
  const BBS_TABLE& Entry = *Bbs.Entry(BbsIndex);
  BBS_DEVICE_ENTRY Device{BbsIndex, {}};
  if (!ReadDescription(Entry, Device.Name)) {
    const PoolString Controller = GetBbsDeviceControllerText(Bbs, BbsIndex), Type = DeviceTypeName(Entry.DeviceType);
    WideSPrint(Device.Name, u"%s %s", Controller ? Controller.Get() : u"Unknown", Type ? Type.Get() : u"Unknown");
  }

  const EFI_DEVICE_PATH_PROTOCOL* Path = Bbs.ControllerPath(BbsIndex);
  if (!Path && Entry.DeviceType != BBS_CDROM) Path = FindLegacyDrivePath(Entry);
  const PoolString Size = GetDiskSizeText(Path);
  if (!Size) return Device;
  if (const PoolString Sized = JoinText({WithoutTrailingBlanks(Device.Name), u" ", ViewOf(Size), u" "}))
    CopyText(std::span{Device.Name}.first(SIZED_NAME_LENGTH + 1), ViewOf(Sized));
  return Device;
}
