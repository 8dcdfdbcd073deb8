// The virtual machine's drives know nothing of ATA security, so each SATA disk gets a simulated lock. What a real drive
// keeps on its medium, the digests of its passwords, is kept in a variable for each port.

#include "platform/services/DriveSecurity.h"

#include <algorithm>

#include "board/Services.h"
#include "board/machine/Log.h"
#include "board/security/Sha256.h"
#include "platform/base/DevicePath.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/services/AhciBus.h"

namespace Board {
namespace {

constexpr EFI_GUID LOCK_VARIABLE_GUID = "D47A0C93-6E21-4B58-9F3C-71B8E25A04D6"_guid;
constexpr UINTN PORT_COUNT = 6;
constexpr UINTN UNLOCK_ATTEMPTS = 5;

struct Passwords {
  Digest User{};  // all zero while there is none
  Digest Master{};
};

bool IsSet(const Digest& Password) { return Password != Digest{}; }
Digest DigestOf(const CHAR8* Password) { return Sha256(BytesAt(Password, DRIVE_PASSWORD_LENGTH)); }

template <class Buffer>
EFI_STATUS EFIAPI RefuseAccess(EFI_BLOCK_IO_PROTOCOL*, UINT32, EFI_LBA, UINTN, Buffer*) {
  return EFI_DEVICE_ERROR;
}

class Drive : public DRIVE_SECURITY_PROTOCOL, public AHCI_DEVICE {
 public:
  EFI_STATUS Attach(EFI_HANDLE Handle, UINT32 Number, const ATA_IDENTITY& Identified);

  UINT32 Port = 0;

 private:
  // The protocol's functions, as calls of the members below.
  template <auto Member, class... Arguments>
  static EFI_STATUS EFIAPI Call(DRIVE_SECURITY_PROTOCOL* This, Arguments... Each) {
    return (static_cast<Drive*>(This)->*Member)(Each...);
  }

  EFI_STATUS ReportStatus(UINT16* Result) {
    *Result = Status();
    return EFI_SUCCESS;
  }

  EFI_STATUS ReportPasswords(UINT32* Flags) {
    *Flags =
        (IsSet(Stored.User) ? +DRIVE_HAS_USER_PASSWORD : 0) | (IsSet(Stored.Master) ? +DRIVE_HAS_MASTER_PASSWORD : 0);
    return EFI_SUCCESS;
  }

  EFI_STATUS Set(BOOLEAN Master, const CHAR8* Password, UINTN) {
    Passwords Changed = Stored;
    (Master ? Changed.Master : Changed.User) = DigestOf(Password);
    return Store(Changed);
  }

  EFI_STATUS Disable(BOOLEAN Master, const CHAR8* Password) {
    return Matches(Master, Password) ? Store({}) : EFI_ACCESS_DENIED;
  }

  EFI_STATUS Unlock(BOOLEAN Master, const CHAR8* Password) {
    if (Status() & (DRIVE_SECURITY_FROZEN | DRIVE_SECURITY_ATTEMPTS_EXHAUSTED)) return EFI_ACCESS_DENIED;
    const bool Right = Matches(Master, Password);
    if (Status() & DRIVE_SECURITY_LOCKED) {
      if (Right) Open();
      if (!Right && ++Failures == UNLOCK_ATTEMPTS) Status() |= DRIVE_SECURITY_ATTEMPTS_EXHAUSTED;
      Log("drive ", Port, Right ? " unlocked" : " refused a password");
    }
    return Right ? EFI_SUCCESS : EFI_ACCESS_DENIED;
  }

  EFI_STATUS FreezeLock() {
    if (Status() & DRIVE_SECURITY_LOCKED) return EFI_ACCESS_DENIED;
    Status() |= DRIVE_SECURITY_FROZEN;
    Log("drive ", Port, " frozen");
    return EFI_SUCCESS;
  }

  UINT16& Status() { return Identity.Words[ATA_WORD_SECURITY]; }

  bool Matches(BOOLEAN Master, const CHAR8* Password) const {
    return DigestOf(Password) == (Master ? Stored.Master : Stored.User);
  }

  EFI_STATUS Store(const Passwords& Changed) {
    if (Status() & (DRIVE_SECURITY_LOCKED | DRIVE_SECURITY_FROZEN)) return EFI_ACCESS_DENIED;
    RETURN_IF_ERROR(WriteNvramValue(VariableName, LOCK_VARIABLE_GUID, VARIABLE_NV_BS, Changed));
    Stored = Changed;
    Status() = DRIVE_SECURITY_SUPPORTED | (IsSet(Stored.User) ? DRIVE_SECURITY_ENABLED : 0);
    Log("drive ", Port, IsSet(Stored.User) ? " security on" : " security off");
    return EFI_SUCCESS;
  }

  // The stock firmware has read the disk already, and must forget its partitions.
  void Lock(EFI_HANDLE Handle) {
    gBS->DisconnectController(Handle, nullptr, nullptr);
    Blocks = ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(Handle);
    OpenBlocks = *Blocks;
    Blocks->ReadBlocks = RefuseAccess<void>;
    Blocks->WriteBlocks = RefuseAccess<const void>;
    Status() |= DRIVE_SECURITY_ENABLED | DRIVE_SECURITY_LOCKED;
    Log("drive ", Port, " locked");
  }

  void Open() {
    *Blocks = OpenBlocks;
    Status() &= ~DRIVE_SECURITY_LOCKED;
  }

  CHAR16 VariableName[sizeof("DriveLock0")] = u"DriveLock0";
  DRIVE_DEVICE_DATA Data{};
  Passwords Stored;
  UINTN Failures = 0;
  EFI_BLOCK_IO_PROTOCOL* Blocks = nullptr;
  EFI_BLOCK_IO_PROTOCOL OpenBlocks{};
};

EFI_STATUS Drive::Attach(EFI_HANDLE Handle, UINT32 Number, const ATA_IDENTITY& Identified) {
  Port = Number;
  Identity = Identified;
  Identity.Words[ATA_WORD_SATA_FEATURES] |= 1 << SATA_FEATURE_SETTINGS_PRESERVATION;
  Status() = DRIVE_SECURITY_SUPPORTED;
  std::copy_n(Identity.GetModel().begin(), ATA_MODEL_LENGTH, Data.Model);

  VariableName[std::size(VariableName) - 2] += Port;
  Stored = ReadNvramValue<Passwords>(VariableName, LOCK_VARIABLE_GUID).value_or(Passwords{});
  if (IsSet(Stored.User)) Lock(Handle);

  DRIVE_SECURITY_PROTOCOL& Security = *this;
  Security = {.GetStatus = Call<&Drive::ReportStatus>,
              .SetPassword = Call<&Drive::Set>,
              .UnlockPassword = Call<&Drive::Unlock>,
              .DisablePassword = Call<&Drive::Disable>,
              .Freeze = Call<&Drive::FreezeLock>,
              .GetPasswordFlags = Call<&Drive::ReportPasswords>,
              .Device = &Data,
              .BusType = DRIVE_BUS::Ata};
  return InstallProtocol(Handle, &Security);
}

// The simulated lock closes at every reset in any case.
EFI_STATUS EFIAPI ExecuteNonDataCommand(AHCI_DEVICE* Device, const ATA_COMMAND_BLOCK* Command) {
  if (Command->Command != ATA_SET_FEATURES || Command->Features != ATA_DISABLE_SATA_FEATURE) return EFI_UNSUPPORTED;
  Log("drive ", static_cast<Drive*>(Device)->Port, " feature ", +Command->Count, " off");
  return EFI_SUCCESS;
}

Drive gDrives[PORT_COUNT];
AHCI_BUS_PROTOCOL gBus{.ExecuteNonDataCommand = ExecuteNonDataCommand};

}  // namespace

EFI_STATUS InstallDriveSecurity() {
  for (const EFI_HANDLE Handle : HandlesWith(EFI_DISK_INFO_PROTOCOL::Guid)) {
    const auto* Path = ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(Handle);
    const auto* Node = Path ? FindDevicePathNode(Path, MESSAGING_DEVICE_PATH, MSG_SATA_DP) : nullptr;
    if (!Node || !ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(Handle)) continue;
    const UINT32 Port = reinterpret_cast<const SATA_DEVICE_PATH*>(Node)->HBAPortNumber;
    const auto Identity = ReadAtaIdentity(*ProtocolOn<EFI_DISK_INFO_PROTOCOL>(Handle));
    if (!Identity || Identity->IsAtapi() || Port >= PORT_COUNT || gDrives[Port].Device) continue;
    RETURN_IF_ERROR(gDrives[Port].Attach(Handle, Port, *Identity));
    gDrives[Port].Next = std::exchange(gBus.FirstDevice, &gDrives[Port]);
  }

  EFI_HANDLE Controller = nullptr;
  RETURN_IF_ERROR(InstallProtocol(Controller, &gBus));
  return InstallProtocol<void>(Controller, nullptr, DRIVE_SECURITY_READY_GUID);
}

}  // namespace Board
