/*
 * Finds a named option in QEMU's firmware-configuration device and reads its content into memory.
 * The device has one selected item and a read position within it, so the order of calls matters:
 * select an item, then read it from its start. ReadOption looks the name up in the directory, then
 * selects the item found there.
 */
#include "board/machine/Options.h"

#include "platform/hardware/Hardware.h"

namespace Board {
namespace {

// QEMU's firmware-configuration device. Its numbers are big-endian.
constexpr UINT16 SELECTOR_PORT = 0x510;
constexpr UINT16 DATA_PORT = 0x511;
constexpr UINT16 TRANSFER_HIGH_PORT = 0x514;
constexpr UINT16 TRANSFER_LOW_PORT = 0x518;
constexpr UINT16 SIGNATURE_ITEM = 0x00;
constexpr UINT16 DIRECTORY_ITEM = 0x19;
constexpr UINT32 TRANSFER_READ = 0x02;

constexpr std::string_view OPTION_PREFIX = "opt/tovu/";

struct Transfer {
  UINT32 Control;
  UINT32 Length;
  UINT64 Address;
};

struct DirectoryEntry {
  UINT32 Size;
  UINT16 Item;
  UINT16 Reserved;
  char Name[56];
};

bool DevicePresent() {
  // Leaves the signature selected, so the caller has to select its own item afterwards.
  IoWrite16(SELECTOR_PORT, SIGNATURE_ITEM);
  for (const char Expected : std::string_view{"QEMU"}) {
    if (IoRead8(DATA_PORT) != Expected) return false;
  }
  return true;
}

// The next bytes of the selected item. The device has finished when the port write returns.
bool ReadNext(ByteSpan Buffer) {
  // Volatile, because the device reads this block and writes Control back without the compiler
  // knowing.
  volatile Transfer Request{__builtin_bswap32(TRANSFER_READ), __builtin_bswap32(Buffer.size()),
                            __builtin_bswap64(reinterpret_cast<UINTN>(Buffer.data()))};
  const UINT64 Address = reinterpret_cast<UINTN>(&Request);
  // The high half must go first, since writing the low half starts the transfer.
  IoWrite32(TRANSFER_HIGH_PORT, __builtin_bswap32(Address >> 32));
  IoWrite32(TRANSFER_LOW_PORT, __builtin_bswap32(Address));
  return Request.Control == 0;
}

std::optional<DirectoryEntry> FindOption(std::string_view Name) {
  if (!DevicePresent()) return std::nullopt;
  IoWrite16(SELECTOR_PORT, DIRECTORY_ITEM);
  UINT32 Count = 0;
  if (!ReadNext(WritableBytesOf(Count))) return std::nullopt;
  DirectoryEntry Entry{};
  // The entries follow the count within the same item, so each read goes on where the last one
  // ended. A failed read ends the search as if the name were missing.
  for (Count = __builtin_bswap32(Count); Count > 0 && ReadNext(WritableBytesOf(Entry)); --Count) {
    const std::string_view Path{Entry.Name};
    if (Path.starts_with(OPTION_PREFIX) && Path.substr(OPTION_PREFIX.size()) == Name) return Entry;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ByteBuffer> ReadOption(std::string_view Name) {
  const auto Entry = FindOption(Name);
  ByteBuffer Content;
  // The directory's numbers are still big-endian in the entry. An option of size zero is a found
  // one with empty content, unlike a missing one.
  if (!Entry || !Content.Resize(__builtin_bswap32(Entry->Size))) return std::nullopt;
  IoWrite16(SELECTOR_PORT, __builtin_bswap16(Entry->Item));
  if (!ReadNext(Content.Span())) return std::nullopt;
  return Content;
}

}  // namespace Board
