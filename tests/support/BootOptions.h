// Boot options in NVRAM, and the orders as setup edits them.
#pragma once

#include <string>

#include "engine/variables/VariableIndex.h"
#include "platform/base/Event.h"
#include "platform/uefi/LoadOption.h"
#include "tests/host/Drives.h"
#include "tests/host/Images.h"
#include "tests/host/Paths.h"

namespace Host {

using Numbers = std::vector<UINT16>;

// The placeholder, unless an option has this number.
constexpr UINT16 DISABLED = 0xFFFF;

Bytes Join(std::initializer_list<Bytes> Pieces);
Bytes BytesOfNumbers(const Numbers& Values);
Numbers NumbersOfBytes(ByteView Value);

struct LoadOption {
  std::u16string Description = u"Option";
  Bytes Path = MakePath({FileNode(u"\\absent.efi")});
  UINT32 Attributes = LOAD_OPTION_ACTIVE;
  Bytes Data = {};

  Bytes Value() const;
};

// As in OptionName(u"Boot", 1).
std::u16string OptionName(std::u16string_view Kind, UINT16 Number);
void PutBootOption(UINT16 Number, const LoadOption& Option = {});

// Puts the program on the disk and gives its path.
Bytes PutProgram(Drive& Disk, const Program& Loader);

void PutOrder(const Numbers& Order, std::u16string_view Name = u"BootOrder");
Numbers StoredOrder(std::u16string_view Name = u"BootOrder");
Numbers CachedNumbers(UINT32 VariableIndex = VARIABLE_INDEX_BOOT_ORDER);

// What a question of the order does when the user chooses.
EFI_STATUS ChooseAt(UINTN Place, UINT16 Choice, UINT32 VariableIndex = VARIABLE_INDEX_BOOT_ORDER);

// Starts the driver, with a keyboard, unless that was done, and enumerates as the handshake does.
void Enumerate();

// Counts the announcements of a GUID.
struct SignalCounter {
  explicit SignalCounter(const EFI_GUID& Guid);

  int Count = 0;
  ScopedEvent Watch;
};

}  // namespace Host
