#include "update/capsule/CapsuleHob.h"

#include "platform/base/ByteReader.h"
#include "platform/base/Firmware.h"
#include "platform/base/Nvram.h"
#include "platform/services/FlashService.h"
#include "platform/uefi/Hob.h"

namespace {

// An operating system wraps the update capsule in one of its own, whose GUID the variable may replace.
constexpr EFI_GUID OUTER_CAPSULE_GUID = "CDA26AB2-65CE-58BC-B56F-33B71EDFD7FE"_guid;
constexpr EFI_GUID OUTER_GUID_VARIABLE = "8E99C26B-2C18-44CE-9F89-1D934857CEA2"_guid;

EFI_CAPSULE_HEADER PeekHeader(ByteReader Reader) { return Reader.Read<EFI_CAPSULE_HEADER>(); }

}  // namespace

ByteView FindUpdateCapsuleInHobs() {
  const EFI_GUID OuterGuid =
      ReadNvramValue<EFI_GUID>(u"FwUpdCapGuid", OUTER_GUID_VARIABLE).value_or(OUTER_CAPSULE_GUID);
  for (void* Hob = GetConfigurationTableByGuid(EFI_HOB_LIST_GUID); !EFI_ERROR(GetNextCapsuleHob(&Hob));) {
    const auto& Block = *static_cast<const EFI_HOB_UEFI_CAPSULE*>(Hob);
    ByteReader Memory{reinterpret_cast<const void*>(Block.BaseAddress), Block.Length};
    if (const auto Outer = PeekHeader(Memory); Outer.CapsuleGuid == OuterGuid) Memory.Skip(Outer.HeaderSize);
    const auto Header = PeekHeader(Memory);
    const ByteView Capsule = Memory.Take(Header.CapsuleImageSize);
    if (Header.CapsuleGuid == UPDATE_CAPSULE_GUID && !Capsule.empty()) return Capsule;
  }
  return {};
}
