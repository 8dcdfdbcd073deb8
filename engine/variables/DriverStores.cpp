#include "engine/variables/DriverStores.h"

#include <algorithm>
#include <utility>

#include "engine/variables/Variables.h"
#include "forms/tables/Tables.h"
#include "forms/values/Question.h"
#include "platform/uefi/SystemTable.h"

namespace {

VARIABLE_CACHE gDriverHeld;

struct QUESTION_PLACE {
  UINT32 Index;
  UINT32 Offset;
  bool operator==(const QUESTION_PLACE&) const = default;
};
Vector<QUESTION_PLACE> gUsersChanges;

EFI_HII_HANDLE gUsersCallbackHandle;
// The package lists rebuilt during the user's callback. A driver that only shows something anew, or keeps it for this
// boot, stores no variable meanwhile.
Vector<EFI_HII_HANDLE> gRebuiltInCallback;
Vector<EFI_HII_HANDLE> gChangedByTheirDrivers;

decltype(EFI_RUNTIME_SERVICES::SetVariable) gForwardedSetVariable;
UINTN gWatchDepth;
UINT64 gStoredCount;

EFI_STATUS EFIAPI CountStoredVariable(const CHAR16* Name, const EFI_GUID* Guid, UINT32 Attributes, UINTN Size,
                                      const void* Data) {
  const EFI_STATUS Status = gForwardedSetVariable(Name, Guid, Attributes, Size, Data);
  if (Status == EFI_SUCCESS && ((Attributes & EFI_VARIABLE_NON_VOLATILE) || Size == 0)) ++gStoredCount;
  return Status;
}

void RouteSetVariable(decltype(EFI_RUNTIME_SERVICES::SetVariable) SetVariable) {
  gRT->SetVariable = SetVariable;
  gRT->Hdr.CRC32 = 0;
  gBS->CalculateCrc32(gRT, gRT->Hdr.HeaderSize, &gRT->Hdr.CRC32);
}

void MarkChangedByItsDriver(EFI_HII_HANDLE Handle) {
  if (!gChangedByTheirDrivers.Contains(Handle)) static_cast<void>(gChangedByTheirDrivers.Append(Handle));
}

void NoteRebuiltAndStored(bool Stored) {
  if (Stored) {
    for (const EFI_HII_HANDLE Handle : gRebuiltInCallback) MarkChangedByItsDriver(Handle);
  }
  gRebuiltInCallback.Clear();
}

void MarkUsersChange(const CONTROL_DESCRIPTOR& Control) {
  const QUESTION_PLACE Place{Control.VariableIndex, Control.Offset};
  if (!gUsersChanges.Contains(Place)) static_cast<void>(gUsersChanges.Append(Place));
}

bool IsDriverStore(UINT32 Index) {
  const VARIABLE_DESCRIPTOR* Variable = GetVariableDescriptor(Index);
  return Variable && Variable->HiiHandle && !IsLiveVariable(Index) &&
         !(Variable->Flags & (VARIABLE_FLAG_CACHE_ONLY | VARIABLE_FLAG_ABANDONED));
}

// The bytes of the question, when both images hold them all.
bool QuestionBytes(const CONTROL_DESCRIPTOR& Control, ByteView Image, ByteView& Bytes) {
  const UINTN Width = GetQuestionWidth(Control);
  if (Width == 0 || Control.Offset + Width > Image.size()) return false;
  Bytes = Image.subspan(Control.Offset, Width);
  return true;
}

// Marks the bytes of the questions that hold an edit of the user's which the driver has not touched.
void MarkPendingEdits(UINT32 Index, ByteView Cached, ByteView Held, ByteView Fresh, ByteSpan Pending) {
  ForEachLiveControl([&](const CONTROL_DESCRIPTOR& Control) {
    ByteView Edit, Before, Now;
    if (Control.VariableIndex != Index || !QuestionBytes(Control, Cached, Edit) ||
        !QuestionBytes(Control, Held, Before) || !QuestionBytes(Control, Fresh, Now))
      return;
    if (SameBytes(Edit, Before) || !SameBytes(Now, Before)) return;
    std::fill_n(Pending.begin() + Control.Offset, Edit.size(), 1);
  });
}

}  // namespace

void NoteDriverHolds(UINT32 Index, ByteView Held) {
  if (!IsDriverStore(Index) || Held.empty()) return;
  if (Index >= gDriverHeld.Size() && !gDriverHeld.Resize(GetVariableCount())) return;
  if (!gDriverHeld[Index].Assign(Held)) gDriverHeld[Index] = {};
}

void FollowDriverStore(UINT32 Index) {
  if (!IsDriverStore(Index)) return;
  const ByteSpan Cached = CachedBytes(gVariableCache, Index);
  const ByteBuffer Fresh = GetVariableByIndex(Index);
  if (Cached.empty() || Fresh.Size() != Cached.size()) return;
  // Without an earlier reading, no edit can be told from the driver's own change.
  const ByteView Held = CachedBytes(gDriverHeld, Index);
  if (Held.size() != Cached.size()) return NoteDriverHolds(Index, Fresh.Span());

  ByteBuffer Pending;
  if (!Pending.Resize(Cached.size())) return;
  MarkPendingEdits(Index, Cached, Held, Fresh.Span(), Pending.Span());
  bool Changed = false;
  for (UINTN At = 0; At < Cached.size(); ++At) {
    if (Pending[At] || Cached[At] == Fresh[At]) continue;
    Cached[At] = Fresh[At];
    Changed = true;
  }
  NoteDriverHolds(Index, Fresh.Span());
  if (Changed) gVariablesChanged = true;
}

void FollowDriverStores(EFI_HII_HANDLE Handle) {
  if (!Handle) return;
  for (UINT32 Index = 0; Index < GetVariableCount(); ++Index) {
    if (gVariableList[Index].HiiHandle == Handle) FollowDriverStore(Index);
  }
}

void ForgetDriverStores() { gDriverHeld.Clear(); }

void NoteToldEdit(const CONTROL_DESCRIPTOR& Control) {
  if (IsDriverStore(Control.VariableIndex)) MarkUsersChange(Control);
}

void NoteWrittenToDriver(UINT32 Index, ByteView Written) {
  if (!IsDriverStore(Index)) return;
  const ByteView Held = CachedBytes(gDriverHeld, Index);
  ForEachLiveControl([&](const CONTROL_DESCRIPTOR& Control) {
    ByteView Given, Before;
    if (Control.VariableIndex != Index || !QuestionBytes(Control, Written, Given)) return;
    if (!QuestionBytes(Control, Held, Before) || !SameBytes(Given, Before)) MarkUsersChange(Control);
  });
  NoteDriverHolds(Index, Written);
}

bool IsUsersChange(const CONTROL_DESCRIPTOR& Control) {
  if (!IsDriverStore(Control.VariableIndex)) return true;
  if (gUsersChanges.Contains(QUESTION_PLACE{Control.VariableIndex, Control.Offset})) return true;
  ByteView Cached, Held;
  if (!QuestionBytes(Control, CachedBytes(gVariableCache, Control.VariableIndex), Cached) ||
      !QuestionBytes(Control, CachedBytes(gDriverHeld, Control.VariableIndex), Held))
    return true;
  return !SameBytes(Cached, Held);
}

VariableWrites::VariableWrites() : Start{gStoredCount} {
  if (gWatchDepth++ > 0) return;
  gForwardedSetVariable = gRT->SetVariable;
  RouteSetVariable(CountStoredVariable);
}

VariableWrites::~VariableWrites() {
  if (--gWatchDepth == 0) RouteSetVariable(gForwardedSetVariable);
}

bool VariableWrites::Any() const { return gStoredCount != Start; }

UsersCallback::UsersCallback(EFI_HII_HANDLE Handle, Press Kind)
    : Handle{Handle}, Outer{std::exchange(gUsersCallbackHandle, Handle)}, Kind{Kind} {}

UsersCallback::~UsersCallback() {
  gUsersCallbackHandle = Outer;
  if (Outer) return;
  if (Kind == Press::Link && Handle && Writes.Any()) MarkChangedByItsDriver(Handle);
  NoteRebuiltAndStored(Writes.Any());
}

void NotePackageUpdated(EFI_HII_HANDLE Handle) {
  if (!Handle || Handle != gUsersCallbackHandle || gRebuiltInCallback.Contains(Handle)) return;
  static_cast<void>(gRebuiltInCallback.Append(Handle));
}

const Vector<EFI_HII_HANDLE>& GetHandlesChangedByTheirDrivers() { return gChangedByTheirDrivers; }

void ForgetChangesByTheirDrivers() { gChangedByTheirDrivers.Clear(); }
