// Inflates the option "deflated" again and again under a running timer, and holds each result against "plain".

#include <zlib.h>

#include "platform/base/Event.h"
#include "platform/base/LibraryGuard.h"
#include "tests/vm/programs/Guest.h"

namespace {

constexpr UINTN TICKS_WANTED = 400;
constexpr UINTN STEP_BYTES = 32 * 1024;

volatile UINTN gTicks;

void EFIAPI Tick(EFI_EVENT, void*) { gTicks = gTicks + 1; }

template <class Call>
int Guarded(Call Step) {
  LibraryGuard Guard;
  return Step();
}

bool Inflate(ByteSpan Input, ByteSpan Output) {
  z_stream Stream{.next_in = Input.data(), .avail_in = static_cast<uInt>(Input.size()), .next_out = Output.data()};
  int Result = Guarded([&] { return inflateInit(&Stream); });
  while (Result == Z_OK) {
    Stream.avail_out = std::min(STEP_BYTES, Output.size() - Stream.total_out);
    Result = Guarded([&] { return inflate(&Stream, Z_NO_FLUSH); });
  }
  Guarded([&] { return inflateEnd(&Stream); });
  return Result == Z_STREAM_END;
}

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  auto Deflated = ReadOption("deflated"), Plain = ReadOption("plain");
  if (!Deflated || !Plain) return EFI_NOT_FOUND;
  ScopedEvent Timer;
  RETURN_IF_ERROR(Timer.StartTimer(TimerPeriodic, TimerMilliseconds(10), Tick));
  while (gTicks < TICKS_WANTED) {
    ByteBuffer Output;
    CHECK(Output.Resize(Plain->Size()) && Inflate(Deflated->Span(), Output.Span()));
    CHECK(SameBytes(Output.Span(), Plain->Span()));
  }
  return ChecksDone();
}
