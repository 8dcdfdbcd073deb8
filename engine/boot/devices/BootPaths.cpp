#include "engine/boot/devices/BootPaths.h"

#include <limits>

#include "engine/boot/devices/DeviceNodes.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"
#include "platform/uefi/BlockIo.h"
#include "platform/uefi/FileSystem.h"
#include "platform/uefi/LoadOption.h"
#include "platform/uefi/UsbIo.h"

namespace {

bool IsSamePartition(const HARDDRIVE_DEVICE_PATH& A, const HARDDRIVE_DEVICE_PATH& B) {
  return A.PartitionNumber == B.PartitionNumber && A.SignatureType == B.SignatureType &&
         SameBytes(A.Signature, B.Signature);
}

template <class T>
bool MatchesOrIsWildcard(T Wanted, T Actual) {
  return Wanted == Actual || Wanted == std::numeric_limits<T>::max();
}

bool MatchesClass(const USB_CLASS_DEVICE_PATH& Class, const EFI_USB_DEVICE_DESCRIPTOR& Device) {
  return MatchesOrIsWildcard(Class.VendorId, Device.IdVendor) &&
         MatchesOrIsWildcard(Class.ProductId, Device.IdProduct) &&
         MatchesOrIsWildcard(Class.DeviceClass, Device.DeviceClass) &&
         MatchesOrIsWildcard(Class.DeviceSubClass, Device.DeviceSubClass) &&
         MatchesOrIsWildcard(Class.DeviceProtocol, Device.DeviceProtocol);
}

PoolString ReadSerialNumber(EFI_USB_IO_PROTOCOL& Usb, const EFI_USB_DEVICE_DESCRIPTOR& Device) {
  UINT16* Languages = nullptr;
  UINT16 Size = 0;
  PoolString Serial;
  if (Device.StrSerialNumber != 0 && !EFI_ERROR(Usb.UsbGetSupportedLanguages(&Usb, &Languages, &Size)) && Size > 0)
    Usb.UsbGetStringDescriptor(&Usb, Languages[0], Device.StrSerialNumber, Serial.Out());
  return Serial;
}

bool MatchesWwid(const EFI_DEVICE_PATH_PROTOCOL* Node, EFI_USB_IO_PROTOCOL& Usb,
                 const EFI_USB_DEVICE_DESCRIPTOR& Device) {
  ByteReader Wanted{Node, Node->Length};
  const auto Wwid = Wanted.Read<USB_WWID_DEVICE_PATH>();
  if (Wanted.Failed() || Wwid.VendorId != Device.IdVendor || Wwid.ProductId != Device.IdProduct) return false;
  const PoolString Serial = ReadSerialNumber(Usb, Device);
  for (const CHAR16 Character : ViewOf(Serial)) {
    if (Wanted.U16() != Character) return false;
  }
  return Wanted.U16() == 0;
}

bool IsUsbDeviceOfNode(EFI_HANDLE Handle, const EFI_DEVICE_PATH_PROTOCOL* Node) {
  auto* Usb = ProtocolOn<EFI_USB_IO_PROTOCOL>(Handle);
  EFI_USB_DEVICE_DESCRIPTOR Device;
  if (!Usb || EFI_ERROR(Usb->UsbGetDeviceDescriptor(Usb, &Device))) return false;
  return Node->SubType == MSG_USB_CLASS_DP ? MatchesClass(ReadNode<USB_CLASS_DEVICE_PATH>(Node), Device)
                                           : MatchesWwid(Node, *Usb, Device);
}

bool HasDefaultBootFile(EFI_HANDLE Volume) {
  EFI_HANDLE Image;
  if (!ProtocolOn<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(Volume) || EFI_ERROR(LoadDefaultBootFile(Volume, Image)))
    return false;
  gBS->UnloadImage(Image);
  return true;
}

// Those who read the disk are its partitions, or the disk itself when it has none.
EFI_HANDLE FindBootableVolumeOnDisk(EFI_HANDLE Disk) {
  PoolPtr<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> Users;
  UINTN Count = 0;
  if (EFI_ERROR(gBS->OpenProtocolInformation(Disk, &EFI_DISK_IO_PROTOCOL::Guid, Users.Out(), &Count))) return nullptr;
  for (const EFI_OPEN_PROTOCOL_INFORMATION_ENTRY& User : std::span{Users.Get(), Count}) {
    if (HasDefaultBootFile(User.ControllerHandle)) return User.ControllerHandle;
  }
  return nullptr;
}

EFI_HANDLE FindRemovableMediaBootFile(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  if (!Path->Is(MESSAGING_DEVICE_PATH, MSG_USB_CLASS_DP) && !Path->Is(MESSAGING_DEVICE_PATH, MSG_USB_WWID_DP))
    return nullptr;
  for (const EFI_HANDLE Device : HandlesWith(EFI_USB_IO_PROTOCOL::Guid)) {
    if (!IsUsbDeviceOfNode(Device, Path)) continue;
    if (const EFI_HANDLE Volume = FindBootableVolumeOnDisk(Device)) return Volume;
  }
  return nullptr;
}

}  // namespace

EFI_HANDLE LocateDevice(const EFI_GUID& Protocol, const EFI_DEVICE_PATH_PROTOCOL* Path) {
  EFI_HANDLE Device = nullptr;
  return Path && !EFI_ERROR(gBS->LocateDevicePath(&Protocol, &Path, &Device)) ? Device : nullptr;
}

DevicePathPtr ExpandHardDriveShortPath(const EFI_DEVICE_PATH_PROTOCOL* ShortPath) {
  const auto Wanted = ReadNode<HARDDRIVE_DEVICE_PATH>(ShortPath);
  for (const EFI_HANDLE Handle : HandlesWith(EFI_BLOCK_IO_PROTOCOL::Guid)) {
    const auto* BlockIo = ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(Handle);
    const auto* Path = ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(Handle);
    const EFI_DEVICE_PATH_PROTOCOL* Last = LastNodeOf(Path);
    if (BlockIo && BlockIo->Media->LogicalPartition && Last && Last->Is(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP) &&
        IsSamePartition(ReadNode<HARDDRIVE_DEVICE_PATH>(Last), Wanted))
      return AppendDevicePath(Path, NextDevicePathNode(ShortPath));
  }
  return nullptr;
}

EFI_HANDLE FindDefaultBootFileVolume(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  EFI_HANDLE Volume = FindRemovableMediaBootFile(Path);
  if (Volume) return Volume;
  if (EFI_ERROR(gBS->LocateDevicePath(&EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::Guid, &Path, &Volume))) return nullptr;
  return IsDevicePathEnd(Path) ? Volume : nullptr;
}

EFI_STATUS LoadBootImage(const EFI_DEVICE_PATH_PROTOCOL* Path, EFI_HANDLE& Image) {
  Image = nullptr;
  const EFI_STATUS Status = gBS->LoadImage(true, gImageHandle, Path, nullptr, 0, &Image);
  // The one failure after which the image is in memory all the same.
  if (Status == EFI_SECURITY_VIOLATION && Image) gBS->UnloadImage(Image);
  return Status;
}

EFI_STATUS LoadDefaultBootFile(EFI_HANDLE Volume, EFI_HANDLE& Image) {
  const DevicePathPtr Path = FileDevicePath(Volume, EFI_REMOVABLE_MEDIA_FILE_NAME);
  return Path ? LoadBootImage(Path.Get(), Image) : EFI_OUT_OF_RESOURCES;
}
