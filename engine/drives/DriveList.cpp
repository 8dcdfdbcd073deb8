#include "engine/drives/DriveList.h"

#include <algorithm>

#include "engine/boot/devices/DeviceNames.h"
#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "platform/base/DevicePath.h"
#include "platform/base/Protocol.h"
#include "strings/Drives.h"

namespace {

// The board's driver reads the list through the addresses of these two.
DRIVE_SECURITY_RECORD* gDriveRecords;
UINT16 gHddDriveCount;

std::span<DRIVE_SECURITY_RECORD> ListedDrives() { return {gDriveRecords, gHddDriveCount}; }

using AsciiPassword = Secret<std::array<CHAR8, DRIVE_PASSWORD_LENGTH + 1>>;

void ConvertPassword(TextView Password, AsciiPassword& Ascii) {
  for (UINTN Index = 0; Index < std::min(Password.size(), DRIVE_PASSWORD_LENGTH); ++Index)
    Ascii.Value[Index] = static_cast<CHAR8>(ToUpperAscii(Password[Index]));
}

// Drives are listed during POST, before there is a table of languages: the package is asked for its own. 0 on failure.
EFI_STRING_ID AddStringAllPackageLanguages(EFI_HII_HANDLE Handle, const CHAR16* String) {
  UINTN Size = 0;
  CHAR8 Probe;
  gHiiString->GetLanguages(gHiiString, Handle, &Probe, &Size);
  const auto Languages = AllocArray<CHAR8>(Size + 1);
  if (!Languages || EFI_ERROR(gHiiString->GetLanguages(gHiiString, Handle, Languages.Get(), &Size))) return 0;
  std::replace(&Languages[0], &Languages[Size], ';', '\0');

  EFI_STRING_ID Id = 0;
  if (EFI_ERROR(gHiiString->NewString(gHiiString, Handle, &Id, Languages.Get(), nullptr, String, nullptr))) return 0;
  for (UINTN Start = strlen(Languages.Get()) + 1; Start < Size; Start += strlen(&Languages[Start]) + 1)
    gHiiString->SetString(gHiiString, Handle, Id, &Languages[Start], String, nullptr);
  return Id;
}

EFI_STRING_ID AddDriveText(const PoolString& Text) {
  if (!Text) return 0;
  const EFI_STRING_ID Id = AddStringAllPackageLanguages(gHiiHandle, Text.Get());
  return Id ? Id : AddStringForAllLanguages(gHiiHandle, Text.Get());
}

PoolString GetDriveModelName(const DRIVE_SECURITY_PROTOCOL& Security) {
  return DuplicateText(Security.Device ? WithoutTrailingBlanks(ViewOfField(Security.Device->Model)) : TextView{});
}

PoolString MakeLabel(DRIVE_BUS Bus, UINT32 Port, UINTN Position, const PoolString& Model) {
  switch (Bus) {
    case DRIVE_BUS::Ata: return WideFormat(u"P%d:%s", Port, Model);
    case DRIVE_BUS::Unnumbered: return DuplicateText(ViewOf(Model));
    default: return WideFormat(u"%s%d:%s", GetHiiString(STR_DRIVE_PREFIX), Position, Model);
  }
}

std::optional<DRIVE_SECURITY_RECORD> DescribeDrive(EFI_HANDLE Handle, UINTN Position) {
  auto* Security = ProtocolOn<DRIVE_SECURITY_PROTOCOL>(Handle);
  if (!Security) return std::nullopt;
  Security->DriveCount = &gHddDriveCount;
  Security->Drives = &gDriveRecords;

  const auto* Path = ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(Handle);
  if (!Path || !FindDevicePathNode(Path, HARDWARE_DEVICE_PATH, HW_PCI_DP)) return std::nullopt;
  UINT32 Port = 0, Device;
  if (Security->BusType == DRIVE_BUS::Ata) {
    auto* Disk = ProtocolOn<EFI_DISK_INFO_PROTOCOL>(Handle);
    if (!Disk) return std::nullopt;
    Disk->WhichIde(Disk, &Port, &Device);
  }

  DRIVE_SECURITY_RECORD Drive{.Security = Security, .HiiHandle = gHiiHandle, .Handle = Handle};
  const auto Status = GetDriveStatus(Drive);
  if (!Status) return std::nullopt;
  Drive.Locked = (*Status & DRIVE_SECURITY_LOCKED) != 0;
  const PoolString Model = GetDriveModelName(*Security);
  Drive.NameToken = AddDriveText(Model);
  Drive.LabelToken = AddDriveText(MakeLabel(Security->BusType, Port, Position, Model));
  return Drive;
}

}  // namespace

std::span<DRIVE_SECURITY_RECORD> EnumerateSecurityDrives() {
  const Vector<EFI_HANDLE> Handles = HandlesWith(DRIVE_SECURITY_PROTOCOL::Guid);
  const std::span Old = ListedDrives();
  if (std::ranges::equal(Handles, Old, {}, {}, &DRIVE_SECURITY_RECORD::Handle)) return Old;

  auto Records = AllocArray<DRIVE_SECURITY_RECORD>(Handles.Size());
  if (!Records && !Handles.Empty()) return Old;
  UINT16 Count = 0;
  for (const EFI_HANDLE Handle : Handles) {
    if (const auto Known = std::ranges::find(Old, Handle, &DRIVE_SECURITY_RECORD::Handle); Known != Old.end()) {
      Records[Count++] = *Known;
    } else if (const auto Drive = DescribeDrive(Handle, Count)) {
      Records[Count++] = *Drive;
    }
  }

  ForgetDrivePasswords();
  FreePool(std::exchange(gDriveRecords, Count > 0 ? Records.Release() : nullptr));
  gHddDriveCount = Count;
  return ListedDrives();
}

DRIVE_SECURITY_RECORD* GetDriveRecord(UINTN Index) {
  if (!gDriveRecords) EnumerateSecurityDrives();
  return Index < gHddDriveCount ? &gDriveRecords[Index] : nullptr;
}

void ForgetDrivePasswords() {
  for (DRIVE_SECURITY_RECORD& Drive : ListedDrives()) WipeBytes(Drive.Password, sizeof Drive.Password);
}

std::optional<UINT16> GetDriveStatus(const DRIVE_SECURITY_RECORD& Drive) {
  UINT16 Status = 0;
  if (EFI_ERROR(Drive.Security->GetStatus(Drive.Security, &Status))) return std::nullopt;
  return Status;
}

std::optional<UINT32> GetDrivePasswordFlags(const DRIVE_SECURITY_RECORD& Drive) {
  UINT32 Flags = 0;
  if (EFI_ERROR(Drive.Security->GetPasswordFlags(Drive.Security, &Flags))) return std::nullopt;
  return Flags;
}

EFI_STATUS UnlockDrive(TextView Password, DRIVE_SECURITY_RECORD& Drive, DRIVE_PASSWORD_KIND Kind) {
  const bool Master = Kind == DRIVE_PASSWORD_KIND::Master;
  AsciiPassword Ascii;
  ConvertPassword(Password, Ascii);
  if (EFI_ERROR(Drive.Security->UnlockPassword(Drive.Security, Master, Ascii.Value.data()))) return EFI_ACCESS_DENIED;
  std::ranges::copy(Ascii.Value, Drive.Password);
  Drive.Locked = false;
  if (Master) Drive.UnlockedWithMaster = true;
  return EFI_SUCCESS;
}

bool SetDrivePassword(TextView Password, const DRIVE_SECURITY_RECORD& Drive, DRIVE_PASSWORD_KIND Kind) {
  const auto Status = GetDriveStatus(Drive);
  if (!Status || (*Status & DRIVE_SECURITY_LOCKED)) return false;
  const bool Master = Kind == DRIVE_PASSWORD_KIND::Master;
  if (Password.empty()) return !EFI_ERROR(Drive.Security->DisablePassword(Drive.Security, Master, Drive.Password));
  AsciiPassword Ascii;
  ConvertPassword(Password, Ascii);
  return !EFI_ERROR(Drive.Security->SetPassword(Drive.Security, Master, Ascii.Value.data(), 0));
}
