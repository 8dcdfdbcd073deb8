#include "engine/board/Processor.h"

#include <array>

#include "platform/hardware/Hardware.h"
#include "platform/services/ProcessorSocket.h"

namespace {

constexpr UINT32 FAMILY_AND_EXTENDED_MODEL = 0x0FFF0F00;

// From generation 1 on.
constexpr UINT32 SIGNATURES[] = {0x660F00, 0x800F00, 0x810F00, 0x820F00, 0x870F00};

}  // namespace

UINT8 GetProcessorGeneration() {
  const CPUID_RESULT Id = Cpuid(CPUID_EXTENDED_SIGNATURE);
  if (Id.Ebx >> PACKAGE_TYPE_SHIFT != PACKAGE_OF_SOCKET) return PROCESSOR_GENERATION_UNKNOWN;
  for (UINT8 Index = 0; Index < std::size(SIGNATURES); ++Index) {
    if ((Id.Eax & FAMILY_AND_EXTENDED_MODEL) == SIGNATURES[Index]) return Index + 1;
  }
  return PROCESSOR_GENERATION_UNKNOWN;
}
