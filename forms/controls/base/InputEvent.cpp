#include "forms/controls/base/InputEvent.h"

namespace {

constexpr UINT64 TickPeriod = TimerMilliseconds(100);

void EFIAPI CountTick(EFI_EVENT, void* Ticks) { ++*static_cast<UINT32*>(Ticks); }

}  // namespace

ORV_ACTION ORV_INPUT_EVENT::Action() const {
  if (IsKey()) return GetActionForKey(Key);
  return IsMouse() ? GetActionForMouse(Mouse) : ORV_ACTION_NONE;
}

ActionReader::ActionReader() { TickTimer.StartTimer(TimerPeriodic, TickPeriod, CountTick, &PendingTicks); }

bool ActionReader::GetAction() {
  if (Kind != KIND::None) return true;
  if (PendingTicks > 0) {
    Ticks = std::exchange(PendingTicks, 0);
    Kind = KIND::Tick;
  } else if (!EFI_ERROR(ReadKeyWithTimeout(Key))) {
    Kind = KIND::Key;
  }
  return Kind != KIND::None;
}
