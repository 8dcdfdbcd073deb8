/*
 * Runs a function on a stack mapped for it and switches between that stack and the caller's. The
 * constructor lays a FIRST_FRAME at the top, so the first Resume lands in Enter, which runs the
 * body. After that Resume and Yield take turns, each saving its stack pointer where the other
 * picks it up. Resume must not follow once the code has returned, as Enter would then return to a
 * null address.
 */
#include "tests/host/services/Fiber.h"

#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#include <sys/mman.h>

#include <algorithm>

#include "tests/host/services/Services.h"

// The benchmarks link without the sanitizers.
#pragma weak __sanitizer_start_switch_fiber
#pragma weak __sanitizer_finish_switch_fiber
#pragma weak __asan_unpoison_memory_region
#pragma weak __lsan_register_root_region
#pragma weak __lsan_unregister_root_region

// swapcontext would do, but AddressSanitizer forgets a stack's red zones at each call of it.
extern "C" void HostSwitchStack(void** SavedStackPointer, void* NewStackPointer);
asm(R"(
  .pushsection .text
HostSwitchStack:
  .irp register, rbp, rbx, r12, r13, r14, r15
  push %\register
  .endr
  mov %rsp, (%rdi)
  mov %rsi, %rsp
  .irp register, r15, r14, r13, r12, rbx, rbp
  pop %\register
  .endr
  ret
  .popsection
)");

namespace Host {
namespace {

constexpr UINTN STACK_SIZE = 2 << 20;
// The stack grows down towards these inaccessible 64 KiB, so running past its end faults instead
// of overwriting other memory.
constexpr UINTN GUARD_SIZE = 64 << 10;

// What HostSwitchStack finds on a stack that has not run yet.
struct FIRST_FRAME {
  // Zeros for the six registers that HostSwitchStack pops before its ret takes Entry. Of the 64
  // bytes 56 are then used up, which leaves the stack pointer 8 below a page boundary, as after a
  // call.
  void* SavedRegisters[6];
  void (*Entry)();
  void* ReturnAddress;
};

Fiber* gEntering;

bool IsSanitized() { return __sanitizer_start_switch_fiber != nullptr; }

}  // namespace

Fiber::Fiber(std::function<void()> Code) : Body(std::move(Code)) {
  void* Mapping = mmap(nullptr, GUARD_SIZE + STACK_SIZE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (Mapping == MAP_FAILED) Abort("No memory for a stack");
  mprotect(Mapping, GUARD_SIZE, PROT_NONE);
  Stack = static_cast<char*>(Mapping) + GUARD_SIZE;
  OwnStackPointer = new (Stack + STACK_SIZE - sizeof(FIRST_FRAME)) FIRST_FRAME{.Entry = Enter};
  // What code that stopped half-way still points to is no leak.
  if (IsSanitized()) __lsan_register_root_region(Stack, STACK_SIZE);
}

Fiber::~Fiber() {
  if (IsSanitized()) {
    __lsan_unregister_root_region(Stack, STACK_SIZE);
    // Code that stopped half-way leaves red zones behind, which would otherwise apply to whatever
    // is mapped here next.
    __asan_unpoison_memory_region(Stack, STACK_SIZE);
  }
  munmap(Stack - GUARD_SIZE, GUARD_SIZE + STACK_SIZE);
}

void Fiber::Resume() {
  void* FakeStack = nullptr;
  gEntering = this;
  Current = true;
  if (IsSanitized()) __sanitizer_start_switch_fiber(&FakeStack, Stack, STACK_SIZE);
  HostSwitchStack(&CallerStackPointer, OwnStackPointer);
  if (IsSanitized()) __sanitizer_finish_switch_fiber(FakeStack, nullptr, nullptr);
  Current = false;
}

void Fiber::Yield() {
  void* FakeStack = nullptr;
  // On the last switch the null tells the sanitizer to free this stack's fake frames.
  if (IsSanitized()) __sanitizer_start_switch_fiber(Returned ? nullptr : &FakeStack, CallerStack, CallerStackSize);
  HostSwitchStack(&OwnStackPointer, CallerStackPointer);
  if (IsSanitized()) __sanitizer_finish_switch_fiber(FakeStack, &CallerStack, &CallerStackSize);
}

// A stack starts as zeros.
std::size_t Fiber::DeepestStack() const {
  return Stack + STACK_SIZE - std::find_if(Stack, Stack + STACK_SIZE, [](char Byte) { return Byte != 0; });
}

void Fiber::Enter() {
  Fiber& Self = *gEntering;
  if (IsSanitized()) __sanitizer_finish_switch_fiber(nullptr, &Self.CallerStack, &Self.CallerStackSize);
  Self.Body();
  Self.Returned = true;
  Self.Yield();
}

}  // namespace Host
