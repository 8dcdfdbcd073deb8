#include "update/capsule/FlashDriver.h"

#include <algorithm>
#include <string_view>

#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "engine/post/handshake/PostKeys.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Protocol.h"
#include "platform/services/ConsoleControl.h"
#include "platform/services/FirmwareIdentity.h"
#include "platform/uefi/Console.h"
#include "strings/Flash.h"
#include "update/capsule/VolumeSearch.h"

namespace {

constexpr UINTN SETTLE_MICROSECONDS = 500'000;

// The service's progress callback takes no arguments.
struct {
  const UINT32* Counter;
  UINT32 Total;
  UINT32 Percent;
  void (*Report)(UINT32 Percent);
} gProgress;

void EFIAPI OnFlashProgress() {
  const UINT32 Left = *gProgress.Counter, Total = gProgress.Total;
  if (Total > 0 && Left <= Total) gProgress.Percent = UINT64{Total - Left} * 100 / Total;
  gProgress.Report(gProgress.Percent);
}

void EFIAPI IgnoreProgress() {}

// A record's text need not be terminated.
template <UINTN Size>
std::string_view TextOf(const CHAR8 (&Field)[Size]) {
  return {Field, static_cast<UINTN>(std::find(Field, Field + Size, '\0') - Field)};
}

std::string_view TextAt(const CHAR8* Text) { return Text ? Text : ""; }

std::optional<UINT64> VersionNumber(std::string_view Major, std::string_view Minor) {
  UINT64 Number = 0;
  for (const std::string_view Part : {Major, Minor}) {
    for (const CHAR8 Digit : Part) {
      if (Digit < '0' || Digit > '9' || Number > (UINT64_MAX - 9) / 10) return std::nullopt;
      Number = Number * 10 + (Digit - '0');
    }
  }
  return Major.empty() && Minor.empty() ? std::nullopt : std::optional{Number};
}

// Nothing unless the image is an update capsule of the size that it states.
std::optional<ByteView> FindVolumes(ByteView Capsule) {
  ByteReader Reader{Capsule};
  const auto Header = Reader.Read<UPDATE_CAPSULE_HEADER>();
  if (Header.Capsule.CapsuleGuid != UPDATE_CAPSULE_GUID || Header.Capsule.CapsuleImageSize != Capsule.size())
    return std::nullopt;
  Reader.Seek(Header.VolumesOffset);
  return Reader.Rest();
}

// The service, when there is one and it accepts the capsule.
FLASH_SERVICE_PROTOCOL* CheckCapsule(ByteView Capsule) {
  auto* Service = Locate<FLASH_SERVICE_PROTOCOL>();
  if (!Service) return nullptr;
  *Service->Info->Options = FLASH_OPTIONS_UPDATE;
  return Service->Check(Capsule.data(), IgnoreProgress, FLASH_MODE_UPDATE) == 0 ? Service : nullptr;
}

}  // namespace

CapsuleFlashDriver::~CapsuleFlashDriver() {
  if (Displaced.Empty()) return;
  for (const EFI_HANDLE Handle : HandlesWith(FLASH_SERVICE_PROTOCOL::Guid))
    UninstallProtocol(Handle, ProtocolOn<FLASH_SERVICE_PROTOCOL>(Handle));
  // A handle ceases to exist with its last protocol.
  for (FLASH_SERVICE_PROTOCOL* Resident : Displaced) PublishProtocol(Resident);
}

CAPSULE_VERDICT CapsuleFlashDriver::LoadCapsuleFlashDriver() {
  const auto Volumes = FindVolumes(Capsule);
  VolumeSearch Search;
  const auto Code = Search.FindSection(Volumes.value_or(Capsule), FLASH_DRIVER_FILE, EFI_SECTION_PE32);
  if (!Code) return CAPSULE_VERDICT::NotFirmware;

  GetRunningModel();  // Check overwrites it
  if (!Volumes || !CheckCapsule(Capsule)) return CAPSULE_VERDICT::NotProper;
  if (EFI_ERROR(StartDriver(*Code))) return CAPSULE_VERDICT::NotFirmware;
  Service = CheckCapsule(Capsule);
  return Service ? CAPSULE_VERDICT::Accepted : CAPSULE_VERDICT::NotProper;
}

EFI_STATUS CapsuleFlashDriver::StartDriver(ByteView Code) {
  const auto Handles = HandlesWith(FLASH_SERVICE_PROTOCOL::Guid);
  if (Handles.Empty() || !Displaced.Reserve(Handles.Size())) return EFI_OUT_OF_RESOURCES;
  EFI_HANDLE Driver = nullptr;
  RETURN_IF_ERROR(gBS->LoadImage(false, gImageHandle, nullptr, Code.data(), Code.size(), &Driver));
  for (const EFI_HANDLE Handle : Handles) {
    auto* Resident = ProtocolOn<FLASH_SERVICE_PROTOCOL>(Handle);
    if (Displaced.Append(Resident)) UninstallProtocol(Handle, Resident);
  }
  return gBS->StartImage(Driver, nullptr, nullptr);
}

EFI_STATUS CapsuleFlashDriver::FlashCapsule(void (*Progress)(UINT32 Percent), PoolString& ErrorText) {
  if (Locate<FLASH_SERVICE_PROTOCOL>() != Service) {
    ErrorText = GetHiiString(STR_FLASH_SERVICE_GONE);
    return EFI_NOT_FOUND;
  }
  LockConsoleForFlash(false);
  Progress(0);
  gProgress = {Info().Counter, *Info().Counter, 0, Progress};
  *Info().Options = FLASH_OPTIONS_UPDATE;
  if (Service->Flash(Capsule.data(), OnFlashProgress, FLASH_MODE_UPDATE) != 0) {
    ErrorText = WideFormat(u"%a", +Info().ErrorText);
    return EFI_UNSUPPORTED;
  }
  gBS->Stall(SETTLE_MICROSECONDS);
  return EFI_SUCCESS;
}

std::optional<UINT64> CapsuleFlashDriver::Version() const {
  return VersionNumber(TextAt(Info().VersionMajor), TextAt(Info().VersionMinor));
}

bool CapsuleFlashDriver::IsRelease(UINT64 Wanted) const {
  return Version() == Wanted && TextAt(Info().Model) == TextOf(RunningFirmware().Model);
}

std::optional<UINT64> GetRunningVersion() {
  const FIRMWARE_IDENTITY Firmware = RunningFirmware();
  return VersionNumber(TextOf(Firmware.VersionMajor), TextOf(Firmware.VersionMinor));
}

const CHAR16* GetRunningModel() {
  constexpr UINTN LONGEST_MODEL = 63;
  static CHAR16 Model[LONGEST_MODEL + 1];
  if (Model[0] == 0) {
    const auto* Service = Locate<FLASH_SERVICE_PROTOCOL>();
    const FIRMWARE_IDENTITY Firmware = RunningFirmware();
    WideSPrint(Model, u"%a", Service ? +Service->Info->Model : Firmware.Model);
  }
  return Model;
}

void LockConsoleForFlash(bool ExtendedVerification) {
  if (auto* Console = Locate<CONSOLE_CONTROL_PROTOCOL>()) Console->LockInput(Console, u"TovuNimoFlash");
  ResetConsoleInput(ExtendedVerification);
}
