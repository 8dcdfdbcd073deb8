// What the driver told the firmware: status codes, debug text and ACPI tables.
#pragma once

#include <string>

#include "platform/uefi/StatusCode.h"
#include "tests/host/Variables.h"

namespace Host {

struct StatusCode {
  EFI_STATUS_CODE_TYPE Type;
  EFI_STATUS_CODE_VALUE Value;

  bool operator==(const StatusCode&) const = default;
};

// In order, without the debug codes, whose texts are joined in DebugText. A test may clear either.
std::vector<StatusCode>& StatusCodes();
std::string& DebugText();

// The installed tables with this four-letter signature, oldest first.
std::vector<Bytes> AcpiTables(std::string_view Signature);

}  // namespace Host
