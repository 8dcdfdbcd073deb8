/*
 * Collects what the code under test reports: status codes, debug text and ACPI tables.
 * InstallReports offers the two protocols, whose functions fill one shared record, and the
 * accessors at the end let tests read it.
 */
#include "tests/host/Reports.h"

#include <map>

#include "platform/uefi/AcpiTable.h"
#include "tests/host/services/Services.h"

namespace Host {
namespace {

struct Received {
  std::vector<StatusCode> Codes;
  std::string Debug;
  std::map<UINTN, Bytes> Tables;
  // Only ever counts up, so the first key is 1 and the key of a removed table is not given to
  // another.
  UINTN LastTableKey = 0;
};

EFI_STATUS EFIAPI Report(EFI_STATUS_CODE_TYPE Type, EFI_STATUS_CODE_VALUE Value, UINT32, const EFI_GUID*,
                         const EFI_STATUS_CODE_DATA* Data) {
  if (Type != EFI_DEBUG_CODE) {
    StatusCodes().push_back({Type, Value});
  } else if (Data && Data->Type == EFI_STATUS_CODE_STRING_DATA::TypeGuid) {
    // The type GUID checked above is what allows the data to be read as a string record.
    const auto& Text = *reinterpret_cast<const EFI_STATUS_CODE_STRING_DATA*>(Data);
    constexpr UINTN KeptBytes = 64 << 20;  // only a fuzz run logs this much
    // The check comes before the append, so the text can pass the limit by one message and is
    // dropped at the next.
    if (DebugText().size() > KeptBytes) DebugText().clear();
    if (Text.StringType == EfiStringAscii) DebugText() += Text.String.Ascii;
  }
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI InstallTable(EFI_ACPI_TABLE_PROTOCOL*, const void* Table, UINTN Size, UINTN* Key) {
  // The length in the table's header must match Size exactly. The null checks stand first because
  // the header is read through Table.
  if (!Table || !Key || ByteReader{Table, Size}.Read<ACPI_TABLE_HEADER>().Length != Size) return EFI_INVALID_PARAMETER;
  *Key = ++The<Received>().LastTableKey;
  The<Received>().Tables[*Key] = ToBytes(BytesAt(Table, Size));
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI UninstallTable(EFI_ACPI_TABLE_PROTOCOL*, UINTN Key) {
  return The<Received>().Tables.erase(Key) > 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS_CODE_PROTOCOL gStatusCodes{Report};
EFI_ACPI_TABLE_PROTOCOL gAcpiTables{InstallTable, UninstallTable};

}  // namespace

void InstallReports() {
  Install(nullptr, &gStatusCodes);
  Install(nullptr, &gAcpiTables);
}

std::vector<StatusCode>& StatusCodes() { return The<Received>().Codes; }
std::string& DebugText() { return The<Received>().Debug; }

// Gives copies in the order of installation, since the map is sorted by the rising keys.
std::vector<Bytes> AcpiTables(std::string_view Signature) {
  std::vector<Bytes> Found;
  for (const auto& [Key, Table] : The<Received>().Tables)
    if (SameBytes(ByteReader{Table}.Take(Signature.size()), BytesIn(Signature))) Found.push_back(Table);
  return Found;
}

}  // namespace Host
