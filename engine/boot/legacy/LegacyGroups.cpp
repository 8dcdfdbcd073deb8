#include "engine/boot/legacy/LegacyGroups.h"

#include <algorithm>

#include "engine/boot/legacy/BbsDeviceNames.h"
#include "engine/boot/legacy/LegacyOrder.h"
#include "engine/boot/menus/BootEntries.h"
#include "engine/boot/options/OptionKind.h"
#include "engine/variables/Variables.h"
#include "platform/base/ByteReader.h"
#include "platform/base/ByteWriter.h"
#include "platform/base/DevicePath.h"
#include "platform/base/Nvram.h"

namespace {

constexpr UINT32 CLAIMED_GROUP_TYPE = 0xFF;

std::optional<UINT16> gSelectedLegacyGroup;

ByteView BytesOfPath(const EFI_DEVICE_PATH_PROTOCOL* Path) { return BytesAt(Path, GetDevicePathLength(Path)); }

bool StartsWith(ByteView Bytes, ByteView Start) {
  return Bytes.size() >= Start.size() && SameBytes(Bytes.first(Start.size()), Start);
}

bool IsDisabledLegacyDevice(const EFI_DEVICE_PATH_PROTOCOL* Controller) {
  if (!Controller) return true;
  const ByteBuffer Listed = ReadNvramVariable(DISABLED_DEVICES_NAME, BOOT_MANAGER_GUID);
  for (ByteReader Paths{Listed.Span()}; !Paths.Empty();) {
    if (StartsWith(Paths.Rest(), BytesOfPath(Controller))) return true;
    const DevicePathPtr Other = DevicePathFromBytes(Paths.Rest());
    if (!Other) break;
    Paths.Skip(GetDevicePathLength(Other.Get()));
  }
  return false;
}

// Two groups can have one BBS type. An option may tell its own by a second path: that of the group's first device.
bool BootOptionMatchesLegacyGroup(const BOOT_OPTION_ENTRY& Option, const EFI_DEVICE_PATH_PROTOCOL* Controller) {
  const ByteView SecondPath = Option.FilePathList.Span().subspan(GetDevicePathLength(Option.FilePath()));
  return SecondPath.empty() || !Controller || StartsWith(SecondPath, BytesOfPath(Controller)) ||
         Controller->Type == Option.BbsDeviceType();
}

// Makes new values of LegacyDevOrder and BootOrder that list the same groups in the same order.
class GroupPairing {
 public:
  GroupPairing(const BBS_INFO& Info, ByteSpan StoredOrder) : Bbs(Info), Stored(StoredOrder) {}

  // False when the stored value is damaged, or memory runs out.
  bool Run(std::span<const UINT16> StoredBootOrder) {
    for (const UINT16 Number : StoredBootOrder) {
      BOOT_OPTION_ENTRY* Option = FindBootOption(Number);
      if (!Option) continue;
      if (Option->IsLegacyGroup()) {
        const EFI_STATUS Status = Pair(*Option);
        if (Status == EFI_NOT_FOUND) continue;
        if (EFI_ERROR(Status)) return false;
      }
      BootOrder.U16(Number);
    }
    return !BootOrder.Failed() && !Groups.Failed();
  }

  ByteWriter BootOrder;
  ByteWriter Groups;
  UINT16 GroupCount = 0;

 private:
  EFI_STATUS Pair(BOOT_OPTION_ENTRY& Option) {
    for (UINTN Offset = 0; Offset < Stored.size();) {
      const LEGACY_GROUP Group = LegacyGroupAt(Stored, Offset);
      if (!Group) return EFI_COMPROMISED_DATA;
      Offset += Group.Bytes.size();
      const auto First = std::ranges::find_if(Group.Indexes, [&](UINT16 Index) { return Bbs.Entry(Index); });
      if (Group.BbsType == Option.BbsDeviceType() && First != Group.Indexes.end() &&
          BootOptionMatchesLegacyGroup(Option, Bbs.ControllerPath(*First)))
        return Claim(Option, Group);
    }
    return EFI_NOT_FOUND;
  }

  EFI_STATUS Claim(BOOT_OPTION_ENTRY& Option, const LEGACY_GROUP& Group) {
    Vector<UINT16> Indexes;
    if (!Indexes.Assign(Group.Indexes)) return EFI_OUT_OF_RESOURCES;
    Indexes.RemoveIf([&](UINT16 Index) { return !Bbs.Entry(Index); });
    if (!Option.BbsDevices.Resize(Indexes.Size())) return EFI_OUT_OF_RESOURCES;

    for (UINT16& Index : Indexes) {
      if (IsDisabledIndex(Index) && !StaysDisabled(Group, Index)) Index = BbsIndexOf(Index);
    }
    MoveDisabledToTheEnd(Indexes.Span());
    for (UINTN Place = 0; Place < Indexes.Size(); ++Place)
      Option.BbsDevices[Place] = DescribeBbsDevice(Bbs, BbsIndexOf(Indexes[Place]));

    Option.LegacyDevOrderOffset = Groups.Size();
    const UINT16 Length = sizeof(LEGACY_GROUP_HEADER::Length) + Indexes.Span().size_bytes();
    Groups.Write(LEGACY_GROUP_HEADER{Group.BbsType, Length}).Bytes(AsBytes(Indexes.Span()));
    ++GroupCount;
    CopyBytes(Group.Bytes, BytesOf(CLAIMED_GROUP_TYPE));
    return EFI_SUCCESS;
  }

  // An index may name another device by now, so the mark holds only for a device that is listed by its path.
  bool StaysDisabled(const LEGACY_GROUP& Group, UINT16 Index) const {
    return Group.BbsType != BBS_EMBED_NETWORK && IsDisabledLegacyDevice(Bbs.ControllerPath(Index));
  }

  static void MoveDisabledToTheEnd(std::span<UINT16> Indexes) {
    auto Next = Indexes.begin();
    for (UINT16& Index : Indexes) {
      if (!IsDisabledIndex(Index)) std::swap(*Next++, Index);
    }
  }

  const BBS_INFO& Bbs;
  ByteSpan Stored;
};

}  // namespace

void RebuildLegacyDevOrder() {
  const BBS_INFO Bbs = ReadBbsInfo();
  if (!Bbs) return;
  UINT32 Attributes = 0;
  ByteBuffer Stored = ReadLegacyDevOrder(&Attributes);
  ByteBuffer BootOrder = ReadNvramVariable(BOOT_OPTION_KIND.OrderName, EFI_GLOBAL_VARIABLE);

  GroupPairing Pairing{Bbs, Stored.Span()};
  if (!Stored.Empty() && !BootOrder.Empty()) {
    if (!Pairing.Run(AsNumbers(BootOrder.Span()))) {
      for (BOOT_OPTION_ENTRY& Option : gBootOptions) Option.BbsDevices.Clear();
      return;
    }
    WriteLegacyDevOrder(Pairing.Groups.View(), Attributes);
    WriteNvramVariable(BOOT_OPTION_KIND.OrderName, EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, Pairing.BootOrder.View());
  }
  WriteNvramValue(u"LegacyDev", LEGACY_DEV_ORDER_GUID, VARIABLE_BS, Pairing.GroupCount);
  WriteNvramValue<UINT16>(u"LegacyGroup", LEGACY_DEV_ORDER_GUID, VARIABLE_BS, 0);
}

BOOT_OPTION_ENTRY* GetSelectedLegacyGroup() {
  return gSelectedLegacyGroup ? FindBootOption(*gSelectedLegacyGroup) : nullptr;
}

void SelectLegacyGroup(UINTN GroupIndex) {
  for (const BOOT_OPTION_ENTRY& Option : gBootOptions) {
    if (!Option.IsLegacyGroup() || GroupIndex-- > 0) continue;
    gSelectedLegacyGroup = Option.OptionNumber;
    return PublishSelectedLegacyGroupSize();
  }
}

void PublishSelectedLegacyGroupSize() {
  const BOOT_OPTION_ENTRY* Group = GetSelectedLegacyGroup();
  if (!Group) return;
  const UINT16 Count = Group->BbsDevices.Size();
  SetCachedVariableData(VARIABLE_INDEX_LEGACY_GROUP_SIZE, 0, sizeof Count, &Count);
}

const CHAR16* GetLegacyGroupName(const BOOT_OPTION_ENTRY& Option) {
  const std::span<const UINT16> Indexes = CachedLegacyGroup(Option).Indexes;
  if (Indexes.empty()) return nullptr;
  if (Indexes[0] == gBootOrderPlaceholder) return u"Disabled in BBS Order";
  const auto Device = std::ranges::find(Option.BbsDevices, Indexes[0], &BBS_DEVICE_ENTRY::BbsIndex);
  return Device == Option.BbsDevices.end() ? Option.Description.Get() : Device->Name;
}

bool IsBbsDeviceDisabled(const BOOT_OPTION_ENTRY& Option, UINTN DeviceIndex, bool ByOrder) {
  const std::span<const UINT16> Indexes = CachedLegacyGroup(Option).Indexes;
  if (IsBootOptionDisabled(Option, ByOrder) || DeviceIndex >= Indexes.size()) return true;
  return ByOrder ? !ContainsNumber(Indexes, Option.BbsDevices[DeviceIndex].BbsIndex)
                 : Indexes[DeviceIndex] == gBootOrderPlaceholder;
}

bool IsLegacyGroupBootable(const BOOT_OPTION_ENTRY& Option) {
  ByteBuffer Stored = ReadLegacyDevOrder();
  const std::span<const UINT16> Indexes = LegacyGroupOf(Option, Stored.Span()).Indexes;
  return !Indexes.empty() && !IsDisabledIndex(Indexes[0]);
}
