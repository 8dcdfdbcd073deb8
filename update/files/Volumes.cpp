/*
 * Builds the numbered list of drives that carry a file system, and tells later whether that list
 * still holds. Each handle that offers the file system protocol becomes one record, and its
 * position gives the fsN name, so the names and the USB index both rest on the order in which the
 * firmware returns the handles. The later checks ask the firmware again, by handle.
 */
#include "update/files/Volumes.h"

#include <algorithm>
#include <optional>

#include "engine/lib/Print.h"
#include "platform/base/DevicePath.h"
#include "platform/base/File.h"
#include "platform/base/Protocol.h"

namespace {

constexpr UINTN MEBIBYTE = 1 << 20;

// The first messaging node decides. A path that starts with SATA ends the walk with false; one
// that starts with USB gives true, unless a CD-ROM node turns up before a messaging node of
// another kind. A volume without a device path is not on USB.
bool IsOnUsb(EFI_HANDLE Volume) {
  bool Usb = false;
  for (const auto* Node = ProtocolOn<const EFI_DEVICE_PATH_PROTOCOL>(Volume); Node && !IsDevicePathEnd(Node);
       Node = NextDevicePathNode(Node)) {
    if (Node->Is(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP)) return false;
    if (Node->Type != MESSAGING_DEVICE_PATH) continue;
    if (Node->SubType != MSG_USB_DP) break;
    Usb = true;
  }
  return Usb;
}

// Nothing also for a volume whose label is longer than any that FAT allows.
std::optional<UINT64> ReadVolumeSize(EFI_HANDLE Volume) {
  constexpr UINTN INFO_SIZE = 66;
  alignas(EFI_FILE_SYSTEM_INFO) UINT8 Info[INFO_SIZE];
  UINTN Size = sizeof Info;
  const ScopedFile Root = ScopedFile::OpenRoot(Volume);
  if (!Root || EFI_ERROR(Root->GetInfo(Root.Get(), &EFI_FILE_SYSTEM_INFO::Guid, &Size, Info))) return std::nullopt;
  return reinterpret_cast<const EFI_FILE_SYSTEM_INFO*>(Info)->VolumeSize;
}

VOLUME DescribeVolume(EFI_HANDLE Handle, UINTN Index) {
  VOLUME Volume{Handle, IsOnUsb(Handle)};
  WideSPrint(Volume.Name, u"fs%d:\\", Index);
  if (const auto Size = ReadVolumeSize(Handle)) {
    WideSPrint(Volume.Label, u"%s [%d MB]", Volume.Name, *Size / MEBIBYTE);
    WideSPrint(Volume.UsbLabel, u"%s [USB %d MB]", Volume.Name, *Size / MEBIBYTE);
  } else {
    CopyText(Volume.Label, Volume.Name);
    CopyText(Volume.UsbLabel, Volume.Name);
  }
  return Volume;
}

}  // namespace

VolumeList LoadVolumeList() {
  VolumeList List;
  for (const EFI_HANDLE Handle : HandlesWith(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::Guid)) {
    const UINTN Index = List.Volumes.Size();
    if (!List.Volumes.Append(DescribeVolume(Handle, Index))) return {};
    // Holds positions in Volumes, not handles: with fs0 internal and fs1 and fs2 on USB it holds 1
    // and 2, and Usb(0) gives fs1.
    if (List.Volumes[Index].IsUsb && !List.UsbIndex.Append(Index)) return {};
  }
  return List;
}

bool IsStillThere(const VOLUME& Volume) {
  return ProtocolOn<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(Volume.Handle) != nullptr;
}

bool HasTheseVolumes(const VolumeList& List) {
  const Vector<EFI_HANDLE> Handles = HandlesWith(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::Guid);
  // The lengths count too, so a drive added at the end is also a change.
  return std::ranges::equal(Handles, List.Volumes, {}, {}, &VOLUME::Handle);
}

UINT64 ParseFsNumber(TextView Path) {
  // Drops every leading f, then s, then space: "fs12:\" becomes "12:\", and the digits end at the
  // colon with 12.
  for (const CHAR16 Lead : {u'f', u's', u' '}) {
    while (Path.starts_with(Lead)) Path.remove_prefix(1);
  }
  UINT64 Number = 0;
  for (const CHAR16 Digit : Path) {
    if (Digit < u'0' || Digit > u'9') break;
    if (__builtin_mul_overflow(Number, 10, &Number) || __builtin_add_overflow(Number, Digit - u'0', &Number))
      return ~UINT64{0};
  }
  return Number;
}
