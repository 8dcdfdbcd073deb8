#include "gui/core/loop/Application.h"

#include <algorithm>

#include "forms/parser/DynamicPages.h"
#include "gui/core/render/Compositor.h"
#include "gui/core/time/Animation.h"
#include "gui/core/time/Clock.h"
#include "gui/core/time/EventHandler.h"
#include "gui/core/time/Timer.h"
#include "platform/base/Protocol.h"

bool gModalRunOnce;

namespace {

// The most of a pause between two passes that the pointer's clock counts.
constexpr UINT64 LONGEST_PASS_MS = 100;

}  // namespace

void CPointerHook::Hook() { CApplication::Instance().PointerHooks.Append(Node); }

CApplication& CApplication::Instance() {
  static CApplication Application;
  return Application;
}

void CApplication::Start(CPointerSource* Pointer, CView& Pages) {
  KeyCode = ProtocolOn<KEY_CODE_PROTOCOL>(gST->ConsoleInHandle);
  TextInputEx = ProtocolOn<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle);
  PointerDevice = Pointer;
  Dispatcher.SetRoot(&Pages);
  LastKey = {};
  PointerPosition = {};
  BacklogLength = 0;
  PointerClock = 0;
  LastTick = NowMs();
  PendingPageSwitch = {};
  Quit = ModalQuit = gModalRunOnce = PrimaryHeld = SecondaryHeld = false;
  CTimerManager::Instance().Restart();
}

void CApplication::Stop() {
  KeyCode = nullptr;
  TextInputEx = nullptr;
  PointerDevice = nullptr;
}

void CApplication::Run() {
  Quit = false;
  do {
    RunPass();
  } while (!Quit);
}

void CApplication::RunPass() {
  PumpScreenAndInput();
  std::exchange(PendingPageSwitch, {})();
  ProcessPendingFormChanges();
  CEventHandlerRegistry::Instance().InvokeMarked();
  if (PointerDevice) PointerDevice->Service();
  CView::FreeDead();
}

void CApplication::RunModal() {
  const UINT64 FirstOwnView = CView::NextSerial();
  ModalQuit = false;
  do {
    PumpScreenAndInput();
    CEventHandlerRegistry::Instance().InvokeMarked();
    CView::FreeDead(FirstOwnView);
    if (gModalRunOnce) ModalQuit = true;
  } while (!ModalQuit);
}

void CApplication::PumpScreenAndInput() {
  CCompositor::Instance().Update();
  CAnimationScheduler::Instance().Tick();
  PumpKeys();
  PumpPointer();
  CTimerManager::Instance().Pump();
}

// A key pressed after a pointer sample that still waits for a transition waits behind it: a click and the typing after
// it keep their order.
void CApplication::PumpKeys() {
  EXTENDED_KEY_DATA Key;
  if (!ReadKey(Key)) return;
  if (BacklogLength > 0) return Defer({.At = PointerClock, .Key = Key});
  TakeKey(Key);
}

bool CApplication::ReadKey(EXTENDED_KEY_DATA& Key) {
  if (KeyCode) {
    EXTENDED_KEY_DATA TypedAhead;
    if (!ReadKeyCode(Key)) return false;
    while (ReadKeyCode(TypedAhead)) continue;
    return true;
  }
  EFI_KEY_DATA Data;
  if (!TextInputEx || EFI_ERROR(TextInputEx->ReadKeyStrokeEx(TextInputEx, &Data))) return false;
  Key = {Data.Key.ScanCode, Data.Key.UnicodeChar, Data.KeyState.KeyShiftState, Data.KeyState.KeyToggleState};
  return true;
}

void CApplication::TakeKey(const EXTENDED_KEY_DATA& Key) {
  LastKey = Key;
  Dispatcher.BreakDoubleClick();
  DispatchKey();
}

bool CApplication::ReadKeyCode(EXTENDED_KEY_DATA& Key) {
  return !EFI_ERROR(KeyCode->ReadKeyStrokeEx(KeyCode, &Key)) && !Key.IsPartial();
}

void CApplication::DispatchKey() { FocusList.HandleKey(GetActionForKey(LastKey)); }

// The cursor follows at once. What the sample does waits while a transition runs, so that it reaches the views that
// stand there afterwards, and not those that are going.
void CApplication::PumpPointer() {
  TickPointerClock();
  PointerState State;
  if (PointerDevice && !EFI_ERROR(PointerDevice->GetState(State))) {
    CView* Cursor = CCompositor::Instance().CursorView;
    if (Cursor && !State.WheelUp && !State.WheelDown) Cursor->SetPosition(State.Position);
    Defer({State, PointerClock});
  }
  if (BacklogLength == 0 || CAnimationScheduler::Instance().HoldsPointer()) return;
  const Sample Next = Backlog[0];
  std::copy(Backlog + 1, Backlog + BacklogLength--, Backlog);
  Next.Key ? TakeKey(*Next.Key) : DispatchPointer(Next);
}

void CApplication::TickPointerClock() {
  const UINT64 Now = NowMs();
  PointerClock += std::min(Now - std::exchange(LastTick, Now), LONGEST_PASS_MS);
}

// Moves collapse into the last one before a change of buttons, so every press, release and wheel step keeps its place.
// A full backlog keeps the newest sample in place of the one before.
void CApplication::Defer(const Sample& Taken) {
  const auto Moves = [](const Sample& Earlier, const Sample& Later) {
    const PointerState &From = Earlier.State, &To = Later.State;
    return !Earlier.Key && !Later.Key && !From.WheelUp && !From.WheelDown && !To.WheelUp && !To.WheelDown &&
           From.Primary == To.Primary && From.Secondary == To.Secondary && From.Third == To.Third;
  };
  const bool Collapses = BacklogLength >= 2 && Moves(Backlog[BacklogLength - 2], Backlog[BacklogLength - 1]) &&
                         Moves(Backlog[BacklogLength - 1], Taken);
  if (Collapses || BacklogLength == BACKLOG_LENGTH) --BacklogLength;
  Backlog[BacklogLength++] = Taken;
}

void CApplication::DispatchPointer(const Sample& Taken) {
  const PointerState& State = Taken.State;
  if (State.WheelUp || State.WheelDown) {
    LastKey = {.ScanCode = State.WheelUp ? SCAN_UP : SCAN_DOWN};
    return DispatchKey();
  }
  PointerPosition = State.Position;
  DispatchButtons(Taken);
}

// Of several buttons only the first counts. The latches are set first, since a handler may run a dialog's loop.
void CApplication::DispatchButtons(const Sample& Taken) {
  const PointerState& State = Taken.State;
  const bool WasPrimary = std::exchange(PrimaryHeld, State.Primary);
  const bool WasSecondary = std::exchange(SecondaryHeld, State.Secondary && !State.Primary);
  if (State.Primary) {
    WasPrimary ? DispatchMove() : Dispatcher.OnLeftDown(PointerPosition, Taken.At);
    if (WasSecondary) Dispatcher.OnRightUp();
  } else if (State.Secondary) {
    WasSecondary ? DispatchMove() : Dispatcher.OnRightDown(PointerPosition);
    if (WasPrimary) Dispatcher.OnLeftUp(PointerPosition);
  } else if (State.Third) {
    Dispatcher.OnMiddleDown(PointerPosition);
    if (WasSecondary) Dispatcher.OnRightUp();
  } else {
    if (WasPrimary) Dispatcher.OnLeftUp(PointerPosition);
    if (WasSecondary) Dispatcher.OnRightUp();
    UnhookTrackers();  // the view that was pressed may have died, and then no release has stopped its tracker
    DispatchMove();
  }
}

void CApplication::DispatchMove() {
  Dispatcher.OnPointerMove(PointerPosition);
  PointerHooks.ForEach([this](CPointerHook& Tracker) { Tracker.Move(PointerPosition); });
}

void CApplication::CancelPointerCapture() {
  Dispatcher.CancelPress();
  UnhookTrackers();
}

void CApplication::UnhookTrackers() {
  PointerHooks.ForEach([](CPointerHook& Tracker) { Tracker.Unhook(); });
}
