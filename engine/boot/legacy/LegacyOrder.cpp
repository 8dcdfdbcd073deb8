#include "engine/boot/legacy/LegacyOrder.h"

#include <algorithm>

#include "engine/boot/legacy/LegacyGroups.h"
#include "engine/boot/options/BootOrder.h"
#include "engine/boot/options/OptionKind.h"
#include "engine/variables/Variables.h"
#include "platform/base/ByteReader.h"
#include "platform/base/ByteWriter.h"
#include "platform/base/DevicePath.h"
#include "platform/base/Firmware.h"
#include "platform/base/FirstFailure.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"

namespace {

constexpr CHAR16 LEGACY_DEV_ORDER_NAME[] = u"LegacyDevOrder";

// A value whose groups follow the stored BootOrder. The options learn their new offsets only when it is adopted.
class SortedGroups {
 public:
  // GroupFor gives each legacy option's group. False when an option or a group is missing, or memory.
  template <class Function>
  bool Collect(Function GroupFor) {
    ByteBuffer BootOrder = ReadNvramVariable(BOOT_OPTION_KIND.OrderName, EFI_GLOBAL_VARIABLE);
    for (const UINT16 Number : AsNumbers(BootOrder.Span())) {
      BOOT_OPTION_ENTRY* Option = FindBootOption(Number);
      if (!Option || Option->BbsDevices.Empty()) continue;
      const LEGACY_GROUP Group = GroupFor(*Option);
      if (!Group || !Places.Append({Option, Value.Size()}) || !Value.AppendAll(Group.Bytes)) return false;
    }
    return !Value.Empty();
  }

  bool AdoptAsCachedValue() {
    if (!gVariableCache[VARIABLE_INDEX_LEGACY_DEV_ORDER].Assign(Value.Span())) return false;
    for (const auto [Option, Offset] : Places) Option->LegacyDevOrderOffset = Offset;
    return true;
  }

  struct PLACE {
    BOOT_OPTION_ENTRY* Option;
    UINTN Offset;
  };
  Vector<PLACE> Places;
  ByteBuffer Value;
};

// Turns the placeholders back into the devices that the group lacks, marked disabled, and lists their paths.
void NameDisabledDevices(const BOOT_OPTION_ENTRY& Option, std::span<UINT16> Indexes, ByteWriter& Paths) {
  const BBS_INFO Bbs = ReadBbsInfo();
  for (const BBS_DEVICE_ENTRY& Device : Option.BbsDevices) {
    const auto Place = std::ranges::find(Indexes, gBootOrderPlaceholder);
    if (Place == Indexes.end() || ContainsNumber(Indexes, Device.BbsIndex)) continue;
    *Place = Device.BbsIndex | LEGACY_DEVICE_DISABLED;
    if (const auto* Path = Bbs.ControllerPath(Device.BbsIndex)) Paths.Bytes(BytesAt(Path, GetDevicePathLength(Path)));
  }
}

bool StartsWithUsbDevice(const BBS_INFO& Bbs, const LEGACY_GROUP& Group) {
  const EFI_DEVICE_PATH_PROTOCOL* Path = Group.Indexes.empty() ? nullptr : Bbs.ControllerPath(Group.Indexes[0]);
  return Path && std::ranges::any_of(std::initializer_list<UINT8>{MSG_USB_DP, MSG_USB_CLASS_DP, MSG_USB_WWID_DP},
                                     [&](UINT8 Kind) { return FindDevicePathNode(Path, MESSAGING_DEVICE_PATH, Kind); });
}

template <class Predicate>
LEGACY_GROUP FindLegacyGroup(ByteSpan Value, Predicate IsWanted) {
  LEGACY_GROUP Group = LegacyGroupAt(Value, 0);
  while (Group && !IsWanted(Group)) Group = NextLegacyGroup(Value, Group);
  return Group;
}

bool IsWellFormed(ByteSpan Value) {
  const auto IsLast = [&](const LEGACY_GROUP& Group) { return &Group.Bytes.back() == &Value.back(); };
  return static_cast<bool>(FindLegacyGroup(Value, IsLast));
}

}  // namespace

LEGACY_GROUP LegacyGroupAt(ByteSpan Value, UINTN Offset) {
  ByteReader Reader{Value};
  Reader.Seek(Offset);
  const auto Header = Reader.Read<LEGACY_GROUP_HEADER>();
  Reader.Skip(Header.Length - sizeof Header.Length);
  if (Reader.Failed() || Header.Length % sizeof(UINT16) != 0) return {};
  const ByteSpan Bytes = Value.subspan(Offset, Reader.Position() - Offset);
  return {Header.BbsType, AsNumbers(Bytes.subspan(sizeof Header)), Bytes};
}

LEGACY_GROUP NextLegacyGroup(ByteSpan Value, const LEGACY_GROUP& Group) {
  return LegacyGroupAt(Value, Group.Bytes.data() + Group.Bytes.size() - Value.data());
}

LEGACY_GROUP LegacyGroupOf(const BOOT_OPTION_ENTRY& Option, ByteSpan Value) {
  return Option.BbsDevices.Empty() ? LEGACY_GROUP{} : LegacyGroupAt(Value, Option.LegacyDevOrderOffset);
}

LEGACY_GROUP CachedLegacyGroup(const BOOT_OPTION_ENTRY& Option) {
  return LegacyGroupOf(Option, CachedBytes(gVariableCache, VARIABLE_INDEX_LEGACY_DEV_ORDER));
}

void MaskDisabledLegacyDevices(ByteSpan Value) {
  for (LEGACY_GROUP Group = LegacyGroupAt(Value, 0); Group; Group = NextLegacyGroup(Value, Group))
    std::ranges::replace_if(Group.Indexes, IsDisabledIndex, gBootOrderPlaceholder);
}

ByteBuffer ReadLegacyDevOrder(UINT32* Attributes) {
  return ReadNvramVariable(LEGACY_DEV_ORDER_NAME, LEGACY_DEV_ORDER_GUID, Attributes);
}

EFI_STATUS WriteLegacyDevOrder(ByteView Value, UINT32 Attributes) {
  return WriteNvramVariable(LEGACY_DEV_ORDER_NAME, LEGACY_DEV_ORDER_GUID, Attributes, Value);
}

BBS_TABLE* BBS_INFO::Entry(UINT16 Index) const {
  return BbsIndexOf(Index) < Table.size() ? &Table[BbsIndexOf(Index)] : nullptr;
}

const EFI_DEVICE_PATH_PROTOCOL* BBS_INFO::ControllerPath(UINT16 Index) const {
  const BBS_TABLE* Device = Entry(Index);
  return Device && Device->Controller ? ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(Device->Controller) : nullptr;
}

BBS_INFO ReadBbsInfo() {
  auto* LegacyBios = Locate<EFI_LEGACY_BIOS_PROTOCOL>();
  UINT16 ChannelCount = 0, EntryCount = 0;
  HDD_INFO* Channels = nullptr;
  BBS_TABLE* Table = nullptr;
  if (!LegacyBios || EFI_ERROR(LegacyBios->GetBbsInfo(LegacyBios, &ChannelCount, &Channels, &EntryCount, &Table)))
    return {};
  return {{Channels, ChannelCount}, {Table, EntryCount}};
}

ByteBuffer ApplyLegacyDevOrderChange(UINT16 NewValue, UINTN Offset) {
  const BOOT_OPTION_ENTRY* Option = GetSelectedLegacyGroup();
  if (!Option) return {};
  ByteBuffer Value = GetCachedVariableCopy(VARIABLE_INDEX_LEGACY_DEV_ORDER);
  const std::span<UINT16> Indexes = LegacyGroupOf(*Option, Value.Span()).Indexes;
  const UINTN Place = (Offset - FirstIndexOffset(*Option)) / sizeof(UINT16);
  if (Place >= Indexes.size()) return {};
  ChooseInOrder(Indexes, Place, NewValue, gBootOrderPlaceholder);
  return Value;
}

EFI_STATUS SaveLegacyDevOrder() {
  if (std::ranges::all_of(gBootOptions, [](const BOOT_OPTION_ENTRY& Option) { return !CachedLegacyGroup(Option); }))
    return EFI_SUCCESS;
  SortedGroups Groups;
  if (!Groups.Collect(CachedLegacyGroup) || !Groups.AdoptAsCachedValue()) return EFI_OUT_OF_RESOURCES;

  ByteWriter DisabledPaths;
  for (const auto [Option, Offset] : Groups.Places)
    NameDisabledDevices(*Option, LegacyGroupAt(Groups.Value.Span(), Offset).Indexes, DisabledPaths);

  UINT32 Attributes = 0;
  const ByteBuffer Stored = ReadLegacyDevOrder(&Attributes);
  if (!Stored.Empty() && !SameBytes(Stored.Span(), Groups.Value.Span())) SignalProtocolEvent(BOOT_ORDER_CHANGED_SIGNAL);

  FirstFailure Result;
  Result.Note(WriteLegacyDevOrder(Groups.Value.Span(), Stored.Empty() ? VARIABLE_NV_BS_RT : Attributes));
  const EFI_STATUS Listed = DisabledPaths.Failed() ? EFI_OUT_OF_RESOURCES
                                                   : WriteNvramVariable(DISABLED_DEVICES_NAME, BOOT_MANAGER_GUID,
                                                                        VARIABLE_NV_BS, DisabledPaths.View());
  if (Listed != EFI_NOT_FOUND) Result.Note(Listed);  // an empty list, and none before
  return Result.Status();
}

ByteBuffer MapDefaultLegacyDevOrder(ByteSpan Default) {
  const BBS_INFO Bbs = ReadBbsInfo();
  ByteBuffer Current = ReadLegacyDevOrder();
  if (!Bbs || Current.Size() != Default.size() || !IsWellFormed(Default)) return {};

  ByteWriter Mapped;
  for (auto Group = LegacyGroupAt(Current.Span(), 0); Group; Group = NextLegacyGroup(Current.Span(), Group)) {
    // USB drives form a hard-disk group of their own.
    const auto IsCounterpart = [&](const LEGACY_GROUP& Other) {
      return Other.BbsType == Group.BbsType &&
             (Group.BbsType != BBS_HARDDISK || StartsWithUsbDevice(Bbs, Other) == StartsWithUsbDevice(Bbs, Group));
    };
    Mapped.Bytes(FindLegacyGroup(Default, IsCounterpart).Bytes);
  }
  return Mapped.Size() == Current.Size() ? Mapped.Finish() : std::move(Current);
}

void ApplyDefaultLegacyDevOrder(ByteSpan Default) {
  if (!IsWellFormed(Default)) return;
  SortedGroups Groups;
  const bool Collected = Groups.Collect([&](const BOOT_OPTION_ENTRY& Option) {
    const LEGACY_GROUP Group = FindLegacyGroup(Default, [&](const LEGACY_GROUP& Candidate) {
      return Candidate.BbsType == Option.BbsDeviceType() &&
             std::ranges::count(Candidate.Indexes, Option.BbsDevices[0].BbsIndex, BbsIndexOf) > 0;
    });
    return Group ? Group : CachedLegacyGroup(Option);
  });
  if (!Collected) return;

  const bool Differs = !SameBytes(ReadLegacyDevOrder().Span(), Groups.Value.Span());
  MaskDisabledLegacyDevices(Groups.Value.Span());
  if (Groups.AdoptAsCachedValue() && Differs) SignalProtocolEvent(BOOT_ORDER_CHANGED_SIGNAL);
}
