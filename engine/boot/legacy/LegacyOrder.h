// Reading a LegacyDevOrder value, which an operating system can write, and the BBS table that its indexes address.
#pragma once

#include "engine/boot/options/BootOptions.h"
#include "platform/services/BootVariables.h"
#include "platform/uefi/LegacyBios.h"

// A group in place in its value; false when there is none.
struct LEGACY_GROUP {
  UINT32 BbsType = 0;
  std::span<UINT16> Indexes;
  ByteSpan Bytes;  // with the header

  explicit operator bool() const { return !Bytes.empty(); }
};

// None when the group does not fit what remains of the value.
LEGACY_GROUP LegacyGroupAt(ByteSpan Value, UINTN Offset);
LEGACY_GROUP NextLegacyGroup(ByteSpan Value, const LEGACY_GROUP& Group);

// The option's group in a value laid out as at the last rebuild or save; none when the option was not paired with one.
LEGACY_GROUP LegacyGroupOf(const BOOT_OPTION_ENTRY& Option, ByteSpan Value);
LEGACY_GROUP CachedLegacyGroup(const BOOT_OPTION_ENTRY& Option);

inline UINTN FirstIndexOffset(const BOOT_OPTION_ENTRY& Option) {
  return Option.LegacyDevOrderOffset + sizeof(LEGACY_GROUP_HEADER);
}

constexpr bool IsDisabledIndex(UINT16 Index) { return Index & LEGACY_DEVICE_DISABLED; }
constexpr UINT16 BbsIndexOf(UINT16 Index) { return Index & ~LEGACY_DEVICE_DISABLED; }

void MaskDisabledLegacyDevices(ByteSpan Value);

ByteBuffer ReadLegacyDevOrder(UINT32* Attributes = nullptr);
EFI_STATUS WriteLegacyDevOrder(ByteView Value, UINT32 Attributes);

// The compatibility module's own tables; false without one.
struct BBS_INFO {
  std::span<const HDD_INFO> Channels;
  std::span<BBS_TABLE> Table;

  explicit operator bool() const { return Table.data() != nullptr; }

  // Both take an index of a group, disabled or not, and give null when it lies outside the table.
  BBS_TABLE* Entry(UINT16 Index) const;
  const EFI_DEVICE_PATH_PROTOCOL* ControllerPath(UINT16 Index) const;
};

BBS_INFO ReadBbsInfo();
