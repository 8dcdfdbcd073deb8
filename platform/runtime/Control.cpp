// Non-local jumps, and the ways in which C and C++ code gives up.

#include "platform/runtime/Abort.h"

// The buffer takes the registers that a call preserves, the stack pointer and the return address.
asm(R"(
  .text
  .globl _setjmp, longjmp, __longjmp_chk
_setjmp:
  mov %rbx, 0(%rdi)
  mov %rbp, 8(%rdi)
  mov %r12, 16(%rdi)
  mov %r13, 24(%rdi)
  mov %r14, 32(%rdi)
  mov %r15, 40(%rdi)
  lea 8(%rsp), %rdx
  mov %rdx, 48(%rdi)
  mov (%rsp), %rdx
  mov %rdx, 56(%rdi)
  xor %eax, %eax
  ret
longjmp:
__longjmp_chk:
  xor %eax, %eax
  cmp $1, %esi
  adc %esi, %eax
  mov 0(%rdi), %rbx
  mov 8(%rdi), %rbp
  mov 16(%rdi), %r12
  mov 24(%rdi), %r13
  mov 32(%rdi), %r14
  mov 40(%rdi), %r15
  mov 48(%rdi), %rsp
  jmp *56(%rdi)
)");

extern "C" {
[[noreturn]] void abort() { Abort(); }
[[noreturn]] void __stack_chk_fail() { Abort(); }
[[noreturn]] void __cxa_pure_virtual() { Abort(); }
}

// A class with a virtual destructor names these even if it is never made with new. There is no global new, so nothing
// can rightly reach them.
void operator delete(void*) noexcept { Abort(); }
void operator delete(void*, decltype(sizeof 0)) noexcept { Abort(); }

// What the standard headers call in place of throwing, as string_view::substr does.
namespace std {
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { Abort(); }
}  // namespace std
