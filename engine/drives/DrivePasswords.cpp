#include "engine/drives/DrivePasswords.h"

#include "engine/drives/DriveList.h"
#include "engine/lib/HiiString.h"
#include "engine/post/screen/PostManager.h"
#include "engine/variables/Variables.h"
#include "forms/controls/runner/Application.h"
#include "platform/base/Nvram.h"
#include "platform/services/BoardItemControl.h"
#include "strings/Boxes.h"
#include "strings/Drives.h"

namespace {

UINT16 gCurrentHddDrive;

DRIVE_PASSWORD_KIND KindOf(const CONTROL_DESCRIPTOR& Control) {
  return Control.Offset == offsetof(HDD_SECURITY_CONFIG, UserPassword) ? DRIVE_PASSWORD_KIND::User
                                                                       : DRIVE_PASSWORD_KIND::Master;
}

void GetHddSecurityStatus(HDD_SECURITY_CONFIG& Config, UINT16 DriveIndex) {
  const DRIVE_SECURITY_RECORD* Drive = GetDriveRecord(DriveIndex);
  if (!Drive) return;
  const UINT16 Status = GetDriveStatus(*Drive).value_or(0);
  Config.Supported = (Status & DRIVE_SECURITY_SUPPORTED) != 0;
  Config.Enabled = (Status & DRIVE_SECURITY_ENABLED) != 0;
  Config.Locked = (Status & DRIVE_SECURITY_LOCKED) != 0;
  Config.Frozen = (Status & DRIVE_SECURITY_FROZEN) != 0;

  const auto Flags = GetDrivePasswordFlags(*Drive);
  if (!Flags) return;
  const auto Items = ReadNvramValue<BOARD_ITEM_CONTROL>(BOARD_ITEM_CONTROL::Name, BOARD_ITEM_CONTROL::Guid);
  Config.HasUserPassword = (*Flags & DRIVE_HAS_USER_PASSWORD) != 0;
  Config.HasMasterPassword = (*Flags & DRIVE_HAS_MASTER_PASSWORD) != 0;
  Config.UserNotVerified = Config.Locked || Drive->UnlockedWithMaster || !Config.HasUserPassword;
  Config.OffersMasterPassword = Items && Items->DriveMasterPassword == 1 && Config.HasMasterPassword;
}

// The cached value, with the states that the current drive has now.
std::optional<HDD_SECURITY_CONFIG> ReadCurrentConfig() {
  const ByteView Cached = CachedBytes(gVariableCache, VARIABLE_INDEX_HDD_SECURITY);
  if (Cached.size() < sizeof(HDD_SECURITY_CONFIG)) return std::nullopt;
  HDD_SECURITY_CONFIG Config;
  memcpy(&Config, Cached.data(), sizeof Config);
  GetHddSecurityStatus(Config, gCurrentHddDrive);
  return Config;
}

}  // namespace

void SelectSecurityDrive(UINT16 DriveIndex) {
  gCurrentHddDrive = DriveIndex;
  RefreshHddSecurityPage();
}

EFI_STRING_ID UpdateIdeSecDev(UINT16 DriveIndex) {
  if (auto Config = ReadNvramValue<HDD_SECURITY_CONFIG>(HDD_SECURITY_CONFIG::Name, HDD_SECURITY_CONFIG::Guid)) {
    GetHddSecurityStatus(*Config, DriveIndex);
    WriteNvramValue(HDD_SECURITY_CONFIG::Name, HDD_SECURITY_CONFIG::Guid, VARIABLE_BS, *Config);
  }
  const DRIVE_SECURITY_RECORD* Drive = GetDriveRecord(DriveIndex);
  return Drive ? Drive->LabelToken : 0;
}

void RefreshHddSecurityPage() {
  const auto Config = ReadCurrentConfig();
  if (!Config) return;
  SetCachedVariableData(VARIABLE_INDEX_HDD_SECURITY, 0, sizeof *Config, &*Config);
  RequestPageRedraw();
}

EFI_STATUS ValidateHddPassword(const CONTROL_DESCRIPTOR& Control, std::optional<TextView> Password) {
  if (!IsDrivePassword(Control)) return EFI_UNSUPPORTED;
  const auto Config = ReadCurrentConfig();
  if (!Config) return EFI_NOT_FOUND;
  const DRIVE_PASSWORD_KIND Kind = KindOf(Control);
  if (!Config->Enabled || (Kind == DRIVE_PASSWORD_KIND::Master && !Config->HasMasterPassword)) return EFI_UNSUPPORTED;
  if (!Password) return EFI_SUCCESS;
  DRIVE_SECURITY_RECORD* Drive = GetDriveRecord(gCurrentHddDrive);
  return Drive && !EFI_ERROR(UnlockDrive(*Password, *Drive, Kind)) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS SetHddPassword(const CONTROL_DESCRIPTOR& Control, TextView Password) {
  if (!IsDrivePassword(Control)) return EFI_UNSUPPORTED;
  if (const DRIVE_SECURITY_RECORD* Drive = GetDriveRecord(gCurrentHddDrive))
    return SetDrivePassword(Password, *Drive, KindOf(Control)) ? EFI_SUCCESS : EFI_ACCESS_DENIED;

  UINT8 Answer;
  PostManagerInterface.DisplayMsgBox(GetHiiString(STR_ERROR).Get(), GetHiiString(STR_DRIVE_PASSWORD_UNSUPPORTED).Get(),
                                     MESSAGE_BOX_OK, &Answer);
  return EFI_NOT_FOUND;
}
