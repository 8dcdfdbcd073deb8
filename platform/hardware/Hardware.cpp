/*
 * Performs port, memory, MSR, CPUID, time stamp and halt operations, giving installed providers
 * the first chance. Each public function goes through Offer, directly or by way of OfferRead and
 * OfferWrite, and falls back to the processor instruction or a volatile access when no provider
 * returns true. Nothing is cached, so providers are looked up again on each call.
 */
#include "platform/hardware/Hardware.h"

#include "platform/base/Protocol.h"

namespace {

constexpr UINTN MAX_PROVIDERS = 16;

// Allocates nothing: hardware must stay reachable when the pool is exhausted.
template <class Member, class... Arguments>
bool Offer(Member HARDWARE_ACCESS_PROTOCOL::*Operation, Arguments... Args) {
  // LocateHandle reports more handles than fit here as an error, which counts as no provider.
  EFI_HANDLE Handles[MAX_PROVIDERS];
  UINTN Size = sizeof(Handles);
  if (EFI_ERROR(gBS->LocateHandle(ByProtocol, &HARDWARE_ACCESS_PROTOCOL::Guid, nullptr, &Size, Handles))) return false;
  // Size now holds the bytes really filled in. The walk goes from the last handle to the first,
  // and the first provider to return true ends it; one that lacks the operation is passed over.
  for (UINTN Index = Size / sizeof(EFI_HANDLE); Index-- > 0;) {
    auto* Provider = ProtocolOn<HARDWARE_ACCESS_PROTOCOL>(Handles[Index]);
    if (Provider && Provider->*Operation && (Provider->*Operation)(Provider, Args...)) return true;
  }
  return false;
}

template <class T>
bool OfferRead(HardwareSpace Space, UINT64 Address, T& Value) {
  // Providers fill 64 bits whatever the width, and the cast keeps the low part. Value is written
  // even when nobody served the read, so callers must look at the result first.
  UINT64 Wide = 0;
  const bool Served = Offer(&HARDWARE_ACCESS_PROTOCOL::Read, Space, Address, sizeof(T), &Wide);
  Value = static_cast<T>(Wide);
  return Served;
}

template <class T>
bool OfferWrite(HardwareSpace Space, UINT64 Address, T Value) {
  return Offer(&HARDWARE_ACCESS_PROTOCOL::Write, Space, Address, sizeof(T), Value);
}

template <class T>
void IoWrite(UINT16 Port, T Value) {
  // The type of Value selects al, ax or eax. The memory clobber keeps the compiler from moving
  // earlier stores past the port write, which matters when a device then reads them.
  if (!OfferWrite(HardwareSpace::Port, Port, Value)) asm volatile("out %0, %1" : : "a"(Value), "d"(Port) : "memory");
}

template <class T>
T MmioRead(UINT64 Address) {
  T Value;
  // volatile makes the compiler perform the read each time, as a register may change by itself.
  return OfferRead(HardwareSpace::Memory, Address, Value) ? Value : *reinterpret_cast<volatile T*>(Address);
}

}  // namespace

UINT8 IoRead8(UINT16 Port) {
  UINT8 Value;
  if (!OfferRead(HardwareSpace::Port, Port, Value)) asm volatile("in %1, %0" : "=a"(Value) : "d"(Port));
  return Value;
}

void IoWrite8(UINT16 Port, UINT8 Value) { IoWrite(Port, Value); }
void IoWrite16(UINT16 Port, UINT16 Value) { IoWrite(Port, Value); }
void IoWrite32(UINT16 Port, UINT32 Value) { IoWrite(Port, Value); }

UINT8 MmioRead8(UINT64 Address) { return MmioRead<UINT8>(Address); }
UINT16 MmioRead16(UINT64 Address) { return MmioRead<UINT16>(Address); }
UINT32 MmioRead32(UINT64 Address) { return MmioRead<UINT32>(Address); }

void MmioWrite32(UINT64 Address, UINT32 Value) {
  if (!OfferWrite(HardwareSpace::Memory, Address, Value)) *reinterpret_cast<volatile UINT32*>(Address) = Value;
}

UINT64 ReadMsr(UINT32 Index) {
  if (UINT64 Value; OfferRead(HardwareSpace::Msr, Index, Value)) return Value;
  UINT32 Low, High;
  asm volatile("rdmsr" : "=a"(Low), "=d"(High) : "c"(Index));
  // The instruction returns its result in two 32-bit halves: High 1 and Low 2 make 0x100000002.
  return UINT64{High} << 32 | Low;
}

void WriteMsr(UINT32 Index, UINT64 Value) {
  if (OfferWrite(HardwareSpace::Msr, Index, Value)) return;
  asm volatile("wrmsr"
               :
               : "c"(Index), "a"(static_cast<UINT32>(Value)), "d"(static_cast<UINT32>(Value >> 32))
               : "memory");
}

CPUID_RESULT Cpuid(UINT32 Leaf) {
  CPUID_RESULT Result{};
  if (Offer(&HARDWARE_ACCESS_PROTOCOL::Cpuid, Leaf, &Result)) return Result;
  // ECX is set to 0, so leaves that have subleaves report their first one.
  asm volatile("cpuid" : "=a"(Result.Eax), "=b"(Result.Ebx), "=c"(Result.Ecx), "=d"(Result.Edx) : "a"(Leaf), "c"(0));
  return Result;
}

UINT64 ReadTsc() {
  UINT64 Value;
  return OfferRead(HardwareSpace::TimeStamp, 0, Value) ? Value : __builtin_ia32_rdtsc();
}

void HaltMachine() {
  Offer(&HARDWARE_ACCESS_PROTOCOL::Halt);
  // An interrupt wakes the processor from hlt, so it has to be halted again. The loop also catches
  // a provider that returns.
  for (;;) asm volatile("hlt");
}
