// The main and modal loops of the graphical setup. Everything happens inside one of their passes; nothing waits.
#pragma once

#include <optional>
#include <utility>

#include "gui/core/base/Callback.h"
#include "gui/core/loop/PointerDispatcher.h"
#include "gui/core/loop/PointerSource.h"

// While it is set, RunModal makes a single pass: long work uses that to bring the screen up to date.
extern bool gModalRunOnce;

class CApplication {
 public:
  static CApplication& Instance();

  // For CDesktop. Start finds the keyboard and forgets all that an earlier run left; Stop lets go of the devices.
  void Start(CPointerSource* Pointer, CView& Pages);
  void Stop();

  // Makes passes until Quit is set.
  void Run();
  // Screen, animations, keys, pointer, timers; then the page switch, the engine's pending work and marked handlers.
  void RunPass();
  // Makes passes until ModalQuit is set, and leaves it set. It ignores Quit, switches no page and runs no engine work.
  void RunModal();

  // Has the main loop call Switch after this pass's input. A later request replaces an earlier one.
  void RequestPageSwitch(Callback<> Switch) { PendingPageSwitch = Switch; }

  CFocusList& GetFocusList() { return FocusList; }
  void AddFocusable(CView* View, bool Enabled) { FocusList.Add(View, Enabled); }
  void SetFocus(CView* View) { FocusList.SetFocus(View); }
  void FocusFirst() { FocusList.FocusFirst(); }
  void ClearFocusLists() { FocusList.Clear(); }

  // The key whose action is being handled.
  const EXTENDED_KEY_DATA& GetLastKey() const { return LastKey; }

  Point GetPointer() const { return PointerPosition; }
  // Whether pointer samples, and the keys pressed after them, wait for a transition to end.
  bool HasWaitingInput() const { return BacklogLength > 0; }
  void ResetPointerHover() { Dispatcher.ResetHover(); }
  // Ends every gesture, without a click.
  void CancelPointerCapture();

  bool Quit = false;
  bool ModalQuit = false;
  bool PrimaryHeld = false;  // a dialog clears it, so that a button still held presses anew

 private:
  friend class CPointerHook;

  void PumpScreenAndInput();
  void PumpKeys();
  bool ReadKey(EXTENDED_KEY_DATA& Key);
  bool ReadKeyCode(EXTENDED_KEY_DATA& Key);
  void TakeKey(const EXTENDED_KEY_DATA& Key);
  void DispatchKey();
  // A pointer sample, or a key that came while samples before it waited.
  struct Sample {
    PointerState State;
    UINT64 At;  // on the pointer's clock
    std::optional<EXTENDED_KEY_DATA> Key;
  };

  void PumpPointer();
  void TickPointerClock();
  void Defer(const Sample& Taken);
  void DispatchPointer(const Sample& Taken);
  void DispatchButtons(const Sample& Taken);
  void DispatchMove();
  void UnhookTrackers();

  KEY_CODE_PROTOCOL* KeyCode = nullptr;
  EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* TextInputEx = nullptr;
  EXTENDED_KEY_DATA LastKey = {};
  CFocusList FocusList;

  CPointerSource* PointerDevice = nullptr;
  // The samples that wait while a transition holds the pointer back, oldest first, with the keys pressed after them.
  static constexpr UINTN BACKLOG_LENGTH = 32;
  Sample Backlog[BACKLOG_LENGTH];
  UINTN BacklogLength = 0;
  // Runs with the loops' passes and leaves out the time that one of them spends on work, such as building a page.
  // Samples taken just after such a pause were mostly made during it, as close together as the user made them.
  UINT64 PointerClock = 0, LastTick = 0;
  Point PointerPosition;  // of the last sample dispatched
  bool SecondaryHeld = false;
  CPointerDispatcher Dispatcher{FocusList};
  List<CPointerHook> PointerHooks;

  Callback<> PendingPageSwitch;
};
