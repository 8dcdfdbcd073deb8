#include "board/profiles/Profiles.h"

#include "platform/base/ByteReader.h"
#include "platform/base/Protocol.h"
#include "platform/hardware/Hardware.h"
#include "platform/services/FanVariables.h"
#include "platform/services/FirmwareIdentity.h"

namespace Board {
namespace {

// To be raised whenever one of the settings changes its layout or its meaning.
constexpr UINT32 CONTROL_VERSION = 1;

struct [[gnu::packed]] PROFILE_HEADER {
  UINT32 Crc32;  // of the rest of the file
  CHAR8 Model[sizeof FIRMWARE_IDENTITY::Model];
  UINT32 ProcessorFamily;
  UINT32 ControlVersion;
};

struct [[gnu::packed]] PROFILE {
  PROFILE_HEADER Header;
  SETUP_DATA Setup;
  SETUP_LED_DATA Lighting;
  OVERCLOCKING_SETTINGS Overclocking;
  NETWORK_STACK_SETTINGS NetworkStack;
  AIRVANE_DATA Fans;
};

// Calls Move(value in the profile, value being edited) for each setting; for none, and answers false, when the setup
// lacks one of them.
template <class Function>
bool PairSettings(PROFILE& Profile, Function Move) {
  const auto* Setup = Locate<BOARD_SETUP_PROTOCOL>();
  const auto Edited = [&]<class T>(const T&) -> T* {
    void* Data = nullptr;
    UINTN Size = 0;
    if (Setup) Setup->FindVariableCacheEntry(T::Name, &T::Guid, &Data, &Size);
    return Size < sizeof(T) ? nullptr : static_cast<T*>(Data);
  };
  return [&](auto&... Settings) {
    if (!(Edited(Settings) && ...)) return false;
    (Move(Settings, *Edited(Settings)), ...);
    return true;
  }(Profile.Setup, Profile.Lighting, Profile.Overclocking, Profile.NetworkStack, Profile.Fans);
}

UINT32 ChecksumOf(ByteView File) {
  const ByteView Covered = File.subspan(sizeof PROFILE_HEADER::Crc32);
  UINT32 Crc32 = 0;
  gBS->CalculateCrc32(Covered.data(), Covered.size(), &Crc32);
  return Crc32;
}

PROFILE_HEADER HeaderOfThisMachine() {
  constexpr UINT32 CPUID_SIGNATURE = 1, FAMILY_BITS = 0x0FF00F00;
  PROFILE_HEADER Header{.ProcessorFamily = Cpuid(CPUID_SIGNATURE).Eax & FAMILY_BITS, .ControlVersion = CONTROL_VERSION};
  memcpy(Header.Model, RunningFirmware().Model, sizeof Header.Model);
  return Header;
}

PROFILE_RESULT Load(ByteView File) {
  const auto Header = ByteReader{File}.Read<PROFILE_HEADER>();
  if (File.size() < sizeof Header || Header.Crc32 != ChecksumOf(File)) return PROFILE_DAMAGED;
  const PROFILE_HEADER Own = HeaderOfThisMachine();
  if (!SameBytes(BytesOf(Header.Model), BytesOf(Own.Model))) return PROFILE_OTHER_PLATFORM;
  if (Header.ProcessorFamily != Own.ProcessorFamily) return PROFILE_OTHER_PROCESSOR;
  if (Header.ControlVersion != Own.ControlVersion) return PROFILE_OTHER_CONTROL_VERSION;
  if (File.size() != sizeof(PROFILE)) return PROFILE_DAMAGED;

  auto Profile = ByteReader{File}.Read<PROFILE>();
  return PairSettings(Profile, [](const auto& Stored, auto& Edited) { Edited = Stored; }) ? PROFILE_DONE
                                                                                          : PROFILE_FAILED;
}

PROFILE_RESULT Save(UINTN& Size, void*& Data) {
  static PROFILE Profile;
  Profile.Header = HeaderOfThisMachine();
  if (!PairSettings(Profile, [](auto& Stored, const auto& Edited) { Stored = Edited; })) return PROFILE_FAILED;
  Profile.Header.Crc32 = ChecksumOf(BytesOf(Profile));
  Size = sizeof Profile;
  Data = &Profile;
  return PROFILE_DONE;
}

}  // namespace

INTN EFIAPI HandleProfileData(PROFILE_OPERATION Operation, UINTN* Size, void** Data) {
  return Operation == PROFILE_SAVE ? Save(*Size, *Data) : Load(BytesAt(*Data, *Size));
}

void LaunchProfiles() {
  if (const auto* Setup = Locate<BOARD_SETUP_PROTOCOL>()) Setup->LaunchUserProfile(HandleProfileData);
}

}  // namespace Board
