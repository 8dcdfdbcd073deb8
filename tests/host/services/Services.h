// What the files of the host firmware need of each other. Tests use the headers one folder up.
#pragma once

#include <string>
#include <utility>

#include "platform/base/ByteReader.h"
#include "tests/host/Machine.h"
#include "tests/host/Variables.h"

namespace Host {

// Each fills its slots of the service tables or installs its protocols.
void InstallMemoryServices(EFI_BOOT_SERVICES& Services);
void InstallEventServices(EFI_BOOT_SERVICES& Services);
void InstallHandleServices(EFI_BOOT_SERVICES& Services);
void InstallImageServices(EFI_BOOT_SERVICES& Services);
void InstallVariableServices(EFI_RUNTIME_SERVICES& Services);
void InstallTimeServices(EFI_RUNTIME_SERVICES& Services);
void InstallKeyboard();
void InstallTextConsole();
void InstallDisplay();
void InstallRegisters();
void InstallHiiDatabase();
void InstallHiiStrings();
void InstallHiiFont();
void InstallConfigRouting();
void InstallVolumes();
void InstallCollation();
void InstallPathText();
void InstallReports();

// The image that the test's own code counts as.
EFI_HANDLE AddOwnImage();

// Fires the timers due in the next Time and moves the clock, without handing control to the test.
void MoveClock(Duration Time);

// Counts a read of the time, a register or a variable, so that a loop of nothing else still gets on.
void NoteBusyRead();

// True for the first few polls of a notification. They are free, or a fast timer that polls would starve all else.
bool TakeFreePoll();

// Forgets the task priority and the notifications of a run that will never go on.
void AbandonEvents();

void UninstallDisplay();
void ForgetProtocolWatches(EFI_EVENT Event);

[[noreturn]] void EndRun(RunState End);
[[noreturn]] void ResetMachine(EFI_RESET_TYPE Type);
[[noreturn]] void Abort(const std::string& Message);

// A value for a handle or an event that is never given twice and that nobody can read through.
void* NewOpaqueValue();

// A copy in pool memory for a caller to free; null when the pool fails.
void* CopyToPool(ByteView Data);
CHAR16* CopyToPool(const std::u16string& Text);

// The protocol of a caller's buffer: sets Size, and copies Data if it fits.
EFI_STATUS CopyToCaller(ByteView Data, UINTN* Size, void* Buffer);

template <class Container>
ByteView BytesIn(const Container& Items) {
  return BytesAt(Items.data(), Items.size() * sizeof(*Items.data()));
}

template <class Char>
ByteView BytesWithTerminator(const std::basic_string<Char>& Text) {
  return BytesAt(Text.c_str(), (Text.size() + 1) * sizeof(Char));
}

inline void Append(Bytes& Whole, ByteView More) { Whole.insert(Whole.end(), More.begin(), More.end()); }

// Up to a terminator.
template <class Char>
std::basic_string<Char> ReadText(ByteReader& Reader) {
  std::basic_string<Char> Text;
  while (const Char Next = Reader.Read<Char>()) Text += Next;
  return Text;
}

// Null when the map has no such key.
template <class Map>
auto* ValueAt(Map& Values, const typename Map::key_type& Key) {
  const auto Found = Values.find(Key);
  return Found == Values.end() ? nullptr : &Found->second;
}

// Keeps notifications back until a table is whole again.
class NotificationHold {
 public:
  NotificationHold() : Previous(gBS->RaiseTPL(CurrentTpl() > TPL_NOTIFY ? CurrentTpl() : TPL_NOTIFY)) {}
  ~NotificationHold() { gBS->RestoreTPL(Previous); }

 private:
  EFI_TPL Previous;
};

void Uninstall(EFI_HANDLE Handle, const EFI_GUID& Guid);

// A null Handle gets a new one. Gives the handle.
EFI_HANDLE Install(EFI_HANDLE Handle, const EFI_GUID& Guid, void* Interface);

template <class Protocol>
EFI_HANDLE Install(EFI_HANDLE Handle, Protocol* Interface) {
  return Install(Handle, Protocol::Guid, Interface);
}

// The one State of the process. It is never destroyed, since the driver's globals may outlive any other global.
template <class State>
State& The() {
  static State* const Instance = new State{};
  return *Instance;
}

// Lets some calls pass and then fails some.
struct FailurePlan {
  UINTN Successes = 0;
  UINTN Failures = 0;

  bool FailsNow() {
    if (Successes > 0) {
      --Successes;
      return false;
    }
    if (Failures == 0) return false;
    --Failures;
    return true;
  }
};

}  // namespace Host
