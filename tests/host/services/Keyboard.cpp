#include "tests/host/Keyboard.h"

#include <deque>
#include <map>

#include "tests/host/Screen.h"
#include "tests/host/services/Services.h"

namespace Host {
namespace {

// Code that empties the buffer before it listens polls in vain once or twice; code that waits does so more often.
constexpr UINTN VAIN_POLLS_OF_A_WAIT = 8;
constexpr Duration KEY_READ_LIMIT = Seconds(10);
constexpr Duration KEY_ACTION_LIMIT = Milliseconds(200);

struct KeyWatch {
  EFI_KEY_DATA Key;
  EFI_KEY_NOTIFY_FUNCTION Notify;
};

struct Keyboard {
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL Input;
  EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL InputEx;
  std::deque<EFI_KEY_DATA> Buffered;
  std::deque<Key> Scripted;
  std::map<void*, KeyWatch> Watches;
  UINTN VainPolls = 0;
  UINT8 Locks = 0;
};

bool Matches(const EFI_KEY_DATA& Watched, const EFI_KEY_DATA& Struck) {
  return SameBytes(BytesOf(Watched.Key), BytesOf(Struck.Key)) &&
         (Watched.KeyState.KeyShiftState == 0 || Watched.KeyState.KeyShiftState == Struck.KeyState.KeyShiftState);
}

bool PollForKey() {
  Keyboard& Device = The<Keyboard>();
  if (!Device.Buffered.empty()) return true;
  if (++Device.VainPolls >= VAIN_POLLS_OF_A_WAIT && !Device.Scripted.empty()) {
    const Key Next = Device.Scripted.front();
    Device.Scripted.pop_front();
    BufferKey(Next);
  }
  return false;
}

EFI_STATUS EFIAPI ReadKeyStrokeEx(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, EFI_KEY_DATA* Data) {
  if (!Data) return EFI_INVALID_PARAMETER;
  if (!PollForKey()) {
    Idle();
    *Data = Key{CHAR_NULL}.Data;
    return EFI_NOT_READY;
  }
  *Data = The<Keyboard>().Buffered.front();
  The<Keyboard>().Buffered.pop_front();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ReadKeyStroke(EFI_SIMPLE_TEXT_INPUT_PROTOCOL*, EFI_INPUT_KEY* Input) {
  EFI_KEY_DATA Data;
  RETURN_IF_ERROR(ReadKeyStrokeEx(nullptr, &Data));
  *Input = Data.Key;
  return EFI_SUCCESS;
}

template <class Protocol>
EFI_STATUS EFIAPI Reset(Protocol*, BOOLEAN) {
  The<Keyboard>().Buffered.clear();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetState(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, const UINT8* ToggleState) {
  if (!ToggleState) return EFI_INVALID_PARAMETER;
  if (!(*ToggleState & EFI_TOGGLE_STATE_VALID)) return EFI_UNSUPPORTED;
  The<Keyboard>().Locks = *ToggleState;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI RegisterKeyNotify(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, const EFI_KEY_DATA* Data,
                                    EFI_KEY_NOTIFY_FUNCTION Notify, void** Handle) {
  if (!Data || !Notify || !Handle) return EFI_INVALID_PARAMETER;
  *Handle = NewOpaqueValue();
  The<Keyboard>().Watches[*Handle] = {*Data, Notify};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI UnregisterKeyNotify(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, void* Handle) {
  return The<Keyboard>().Watches.erase(Handle) > 0 ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

void EFIAPI SignalWhenKeyWaits(EFI_EVENT Event, void*) {
  if (PollForKey()) gBS->SignalEvent(Event);
}

}  // namespace

void InstallKeyboard() {
  Keyboard& Device = The<Keyboard>();
  if (!Device.Input.WaitForKey) {
    EFI_EVENT Wait;
    gBS->CreateEvent(EVT_NOTIFY_WAIT, TPL_NOTIFY, SignalWhenKeyWaits, nullptr, &Wait);
    Device.Input = {Reset, ReadKeyStroke, Wait};
    Device.InputEx = {Reset, ReadKeyStrokeEx, Wait, SetState, RegisterKeyNotify, UnregisterKeyNotify};
    gST->ConsoleInHandle = NewOpaqueValue();
    gST->ConIn = &Device.Input;
  }
  Install(gST->ConsoleInHandle, &Device.InputEx);
  Install(gST->ConsoleInHandle, &Device.Input);
}

void BufferKey(Key Stroke) {
  Keyboard& Device = The<Keyboard>();
  Stroke.Data.KeyState.KeyToggleState |= Device.Locks;
  Device.VainPolls = 0;
  Device.Buffered.push_back(Stroke.Data);
  for (const auto& [Handle, Watch] : std::map{Device.Watches})
    if (Matches(Watch.Key, Stroke.Data)) Watch.Notify(&Stroke.Data);
}

void Press(Key Stroke) {
  const Keyboard& Device = The<Keyboard>();
  const auto RunUntilWaiting = [&] {
    const Duration End = Now() + KEY_ACTION_LIMIT;
    RunUntil([&] { return !IsRunning() || Device.VainPolls >= VAIN_POLLS_OF_A_WAIT || Now() >= End; });
  };
  // Code that has only just begun to listen may still throw type-ahead away.
  if (Device.VainPolls > 0) RunUntilWaiting();
  BufferKey(Stroke);
  if (RunUntil([&] { return Device.Buffered.empty(); }, KEY_READ_LIMIT)) RunUntilWaiting();
}

void PressKeys(std::initializer_list<Key> Strokes) {
  for (const Key& Stroke : Strokes) Press(Stroke);
}

void Type(std::u16string_view Text) {
  for (const CHAR16 Char : Text) Press(Char);
}

void ScriptKeys(std::initializer_list<Key> Strokes) {
  The<Keyboard>().VainPolls = 0;
  for (const Key& Stroke : Strokes) The<Keyboard>().Scripted.push_back(Stroke);
}

void ScriptText(std::u16string_view Text) {
  for (const CHAR16 Char : Text) ScriptKeys({Char});
}

UINTN UnreadKeyCount() { return The<Keyboard>().Buffered.size() + The<Keyboard>().Scripted.size(); }

}  // namespace Host
