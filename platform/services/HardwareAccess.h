// Lets a board stand in for hardware that its machine lacks.
#pragma once

#include "platform/uefi/Base.h"

enum class HardwareSpace : UINT32 { Port, Memory, Msr, TimeStamp };

struct CPUID_RESULT {
  UINT32 Eax;
  UINT32 Ebx;
  UINT32 Ecx;
  UINT32 Edx;
};

// Every access is offered to each instance, the newest first. An instance answers true when it served the access, and
// may leave a member null. What nobody serves goes to the real instruction. Width is in bytes.
struct HARDWARE_ACCESS_PROTOCOL {
  static constexpr EFI_GUID Guid = "6C1B7E52-94D3-4F0A-8B67-2E5A0D9C41F3"_guid;

  BOOLEAN(EFIAPI* Read)
  (HARDWARE_ACCESS_PROTOCOL* This, HardwareSpace Space, UINT64 Address, UINTN Width, UINT64* Value);
  BOOLEAN(EFIAPI* Write)
  (HARDWARE_ACCESS_PROTOCOL* This, HardwareSpace Space, UINT64 Address, UINTN Width, UINT64 Value);
  BOOLEAN(EFIAPI* Cpuid)(HARDWARE_ACCESS_PROTOCOL* This, UINT32 Leaf, CPUID_RESULT* Result);
  // Returns only to leave the halt to the processor.
  BOOLEAN(EFIAPI* Halt)(HARDWARE_ACCESS_PROTOCOL* This);
};
