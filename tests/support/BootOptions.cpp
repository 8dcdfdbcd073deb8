/*
 * Builds boot options and boot orders as the raw bytes of UEFI variables, and reads orders back as
 * lists of 16-bit numbers. Orders can be read from the stored variable or from the setup's cache,
 * so a test can tell an edit from a save. Enumeration brings up what it needs first and aborts the
 * process on failure.
 */
#include "tests/support/BootOptions.h"

#include <cstdlib>

#include "board/Services.h"
#include "engine/boot/options/BootOptions.h"
#include "engine/setup/Languages.h"
#include "engine/variables/Variables.h"
#include "platform/base/Protocol.h"
#include "platform/services/KeyCode.h"
#include "tests/support/Driver.h"

namespace Host {

Bytes Join(std::initializer_list<Bytes> Pieces) {
  Bytes All;
  for (const Bytes& Piece : Pieces) All.insert(All.end(), Piece.begin(), Piece.end());
  return All;
}

Bytes BytesOfNumbers(const Numbers& Values) { return ToBytes(BytesAt(Values.data(), Values.size() * sizeof(UINT16))); }

Numbers NumbersOfBytes(ByteView Value) {
  Numbers Values(Value.size() / sizeof(UINT16));
  CopyBytes({reinterpret_cast<UINT8*>(Values.data()), Values.size() * sizeof(UINT16)}, Value);
  return Values;
}

// The header gives the length of the path alone, which must fit 16 bits; whatever follows the path
// is Data.
Bytes LoadOption::Value() const {
  return Join({ToBytes(BytesOf(EFI_LOAD_OPTION{Attributes, static_cast<UINT16>(Path.size())})),
               ToBytes(BytesAt(Description.c_str(), TextSize(Description.c_str()))), Path, Data});
}

std::u16string OptionName(std::u16string_view Kind, UINT16 Number) {
  std::u16string Name{Kind};
  // Four digits from the highest down, in capitals: Boot with 0x1A gives Boot001A.
  for (int Shift = 12; Shift >= 0; Shift -= 4) Name += u"0123456789ABCDEF"[Number >> Shift & 0xF];
  return Name;
}

void PutBootOption(UINT16 Number, const LoadOption& Option) {
  PutVariable(OptionName(u"Boot", Number), EFI_GLOBAL_VARIABLE, Option.Value());
}

Bytes PutProgram(Drive& Disk, const Program& Loader) {
  // Widened character by character, so the name must be plain ASCII.
  const std::u16string File = u"\\" + std::u16string(Loader.Name.begin(), Loader.Name.end());
  Disk.PutFile(File, ProgramFile(Loader));
  return MakePath({PathOf(Disk.Handle), FileNode(File)});
}

void PutOrder(const Numbers& Order, std::u16string_view Name) {
  PutVariable(Name, EFI_GLOBAL_VARIABLE, BytesOfNumbers(Order));
}

Numbers StoredOrder(std::u16string_view Name) { return NumbersOfBytes(VariableBytes(Name, EFI_GLOBAL_VARIABLE)); }

Numbers CachedNumbers(UINT32 VariableIndex) { return NumbersOfBytes(CachedBytes(gVariableCache, VariableIndex)); }

EFI_STATUS ChooseAt(UINTN Place, UINT16 Choice, UINT32 VariableIndex) {
  // Place counts entries and the cache wants bytes: place 2 starts at byte 4.
  return SetCachedVariableData(VariableIndex, Place * sizeof Choice, sizeof Choice, &Choice);
}

void Enumerate() {
  if (!IsProtocolInstalled(KEY_CODE_PROTOCOL::Guid)) Board::InstallKeyCode();
  // An empty variable list means that the driver has yet to start, so repeated calls start it
  // once.
  if (gVariableList.Empty() && EFI_ERROR(StartDriver())) abort();
  StartedPrograms().clear();
  if (EFI_ERROR(EnumerateBootOptions())) abort();
  InitializeLanguageTable();
}

SignalCounter::SignalCounter(const EFI_GUID& Guid) {
  // The callback keeps the address of Count, so the counter must stay where it is while it
  // watches.
  Watch.WatchProtocol(
      Guid, [](EFI_EVENT, void* Counted) EFIAPI { ++*static_cast<int*>(Counted); }, &Count);
}

}  // namespace Host
