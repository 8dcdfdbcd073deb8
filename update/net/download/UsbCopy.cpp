#include "update/net/download/UsbCopy.h"

#include <algorithm>

#include "platform/base/DevicePath.h"
#include "platform/base/File.h"
#include "platform/base/Text.h"
#include "update/files/Files.h"

namespace {

constexpr CHAR16 ArchiveName[] = u"\\Download.zip";

// The server chooses the name, and must not choose a boot loader's or somebody's document's.
bool IsPlainCapsuleName(TextView Name) {
  const auto IsPlain = [](CHAR16 Char) { return Char >= u' ' && Char != u'\\' && Char != u'/' && Char != u':'; };
  return std::all_of(Name.begin(), Name.end(), IsPlain) && (Name.ends_with(u".CAP") || Name.ends_with(u".cap"));
}

bool IsOnRootUsbController(EFI_HANDLE Volume) {
  constexpr std::pair<UINT8, UINT8> Route[] = {
      {ACPI_DEVICE_PATH, ACPI_DP}, {HARDWARE_DEVICE_PATH, HW_PCI_DP}, {MESSAGING_DEVICE_PATH, MSG_USB_DP}};
  const auto* Node = ProtocolOn<const EFI_DEVICE_PATH_PROTOCOL>(Volume);
  for (const auto& [Type, SubType] : Route) {
    if (!Node || IsDevicePathEnd(Node) || !Node->Is(Type, SubType)) return false;
    Node = NextDevicePathNode(Node);
  }
  return true;
}

// A file of that name is the user's unless it holds these very bytes, which is all that an earlier copy can be known
// by: it is left alone either way.
EFI_STATUS CopyToVolume(EFI_HANDLE Volume, const CHAR16* Name, ByteView Data) {
  const ScopedFile Root = ScopedFile::OpenRoot(Volume);
  if (const ScopedFile Existing = Root.Open(Name, EFI_FILE_MODE_READ)) {
    const auto Info = Existing.GetInfo<EFI_FILE_INFO>();
    const bool IsCopy = Info && Info->FileSize == Data.size() && SameBytes(ReadWholeFile(Existing).Span(), Data);
    return IsCopy ? EFI_SUCCESS : EFI_ACCESS_DENIED;
  }

  ScopedFile File = Root.Open(Name, EFI_FILE_MODE_CREATE | EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE);
  if (!File) return EFI_DEVICE_ERROR;
  const EFI_STATUS Status = WriteWholeFile(File, Data);
  if (EFI_ERROR(Status)) File.Delete();  // nothing half-written stays behind
  return Status;
}

}  // namespace

EFI_STATUS CopyFileToUSB(const HTTP_INSTANCE& Instance, bool Unzipped) {
  const CHAR16* Name = Unzipped ? Instance.Unzipped.outFileName : ArchiveName;
  NetDebugPrint(u"CopyFileToUSB\n");
  NetDebugPrint(u"gStg2BackupFileNames1[0].FileName = %s\n", Name);
  if (Unzipped && !IsPlainCapsuleName(Name)) return EFI_INVALID_PARAMETER;

  EFI_STATUS Status = EFI_NOT_FOUND;
  for (const EFI_HANDLE Volume : HandlesWith(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::Guid)) {
    if (IsOnRootUsbController(Volume))
      Status = CopyToVolume(Volume, Name, Unzipped ? Instance.Unzipped.Rom : Instance.ZipRom);
  }
  return Status;
}
