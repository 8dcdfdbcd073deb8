// What the code for boot options and for driver options has in common.
#pragma once

#include "engine/boot/options/BootOptions.h"

// The name of a numbered variable, such as "Boot0001".
class OptionVariableName {
 public:
  OptionVariableName(const CHAR16* Prefix, UINT16 Number);
  operator const CHAR16*() const { return Text; }

 private:
  CHAR16 Text[std::size(u"Driver0000")];
};

struct OPTION_KIND {
  BOOT_OPTION_ENTRY* Find(UINT16 Number) const;

  const CHAR16* Prefix;
  const CHAR16* OrderName;
  UINT32 OrderIndex;
  Vector<BOOT_OPTION_ENTRY>& Options;
  Vector<BOOT_OPTION_ENTRY>& Deleted;  // their variables still exist
  UINT16& Placeholder;
};

extern const OPTION_KIND BOOT_OPTION_KIND;
extern const OPTION_KIND DRIVER_OPTION_KIND;

// Set while the lists lack options, because their enumeration failed.
extern bool gOptionsIncomplete;

// An order's bytes as numbers. They must lie at an even address.
inline std::span<UINT16> AsNumbers(ByteSpan Order) {
  return {reinterpret_cast<UINT16*>(Order.data()), Order.size() / sizeof(UINT16)};
}
inline ByteView AsBytes(std::span<const UINT16> Numbers) { return BytesAt(Numbers.data(), Numbers.size_bytes()); }

bool ContainsNumber(std::span<const UINT16> Numbers, UINT16 Number);

// The cached order in place, with at most one place for each option.
std::span<UINT16> CachedOrder(const OPTION_KIND& Kind);

// Gives Place to Choice, which is a number or the placeholder, and makes the rest of the order follow.
void ChooseInOrder(std::span<UINT16> Order, UINTN Place, UINT16 Choice, UINT16 Placeholder);

enum class NUMBERED_VARIABLE { Boot, Driver, Key };
struct NUMBERED_VARIABLE_NAME {
  NUMBERED_VARIABLE Kind;
  UINT16 Number;

  bool operator==(const NUMBERED_VARIABLE_NAME&) const = default;
};

// Every Boot####, Driver#### and Key#### name once, whatever its case and GUID, in the firmware's order.
EFI_STATUS ListNumberedVariables(Vector<NUMBERED_VARIABLE_NAME>& Names);
