#include "engine/variables/Save.h"

#include <algorithm>
#include <optional>

#include "engine/FrontEnd.h"
#include "engine/boot/legacy/LegacyGroups.h"
#include "engine/boot/options/BootOrder.h"
#include "engine/hooks/Hooks.h"
#include "engine/lib/HiiString.h"
#include "engine/post/boxes/Boxes.h"
#include "engine/variables/Defaults.h"
#include "engine/variables/DriverStores.h"
#include "engine/variables/NotKept.h"
#include "engine/variables/Variables.h"
#include "forms/browser/Callbacks.h"
#include "forms/conditions/Conditions.h"
#include "forms/controls/runner/Application.h"
#include "forms/tables/Tables.h"
#include "forms/values/Question.h"
#include "platform/base/Firmware.h"
#include "platform/base/FirstFailure.h"
#include "platform/base/Nvram.h"
#include "platform/services/SetupDefaults.h"
#include "strings/Save.h"

namespace {

const MESSAGE_BOX_PARAMS SAVE_AND_RESET_QUESTION{.TitleToken = STR_SAVE_AND_RESET,
                                                 .TextToken = STR_SAVE_AND_RESET_QUESTION};
const MESSAGE_BOX_PARAMS EXIT_QUESTION{.TitleToken = STR_EXIT_WITHOUT_SAVING,
                                       .TextToken = STR_EXIT_WITHOUT_SAVING_QUESTION};
const MESSAGE_BOX_PARAMS PREVIOUS_VALUES_QUESTION{.TitleToken = STR_LOAD_PREVIOUS_VALUES,
                                                  .TextToken = STR_LOAD_PREVIOUS_VALUES_QUESTION};

void RaiseChangeFlag() {
  constexpr UINT16 Raised = 1;
  if (const auto Index = FindVariableByVarStoreId(CHANGE_FLAG_VARSTORE_ID))
    SetCachedVariableData(*Index, 0, sizeof Raised, &Raised);
}

// Such a store is not written: some drivers act on every write, by adding a boot option, say, and others refuse them
// all. When a driver refuses reads too, the cache holds the forms' defaults.
bool IsUneditedDriverStore(UINT32 Index) {
  if (IsLiveVariable(Index) || (gVariableList[Index].Flags & VARIABLE_FLAG_DRIVER_TOLD)) return false;
  const ByteBuffer Stored = GetStoredOrDefaultValue(Index);
  return SameBytes(CachedBytes(gVariableCache, Index), Stored.Span());
}

// The questions that keep their values only in setup have a store without forms of its own.
EFI_HII_HANDLE DriverOf(UINT32 Index) {
  if (gVariableList[Index].HiiHandle) return gVariableList[Index].HiiHandle;
  EFI_HII_HANDLE Driver = nullptr;
  ForEachLiveControl([&](const CONTROL_DESCRIPTOR& Control) {
    if (!Driver && Control.VariableIndex == Index) Driver = Control.HiiHandle;
  });
  return Driver;
}

// The package lists whose drivers' stores one save wrote. Told once the save is done, as a form browser does once the
// questions are submitted: a driver may apply a setting only when it hears this.
class SubmittedDrivers {
 public:
  void Note(UINT32 Index, EFI_STATUS Status) {
    if (EFI_ERROR(Status) || IsLiveVariable(Index)) return;
    const EFI_HII_HANDLE Driver = DriverOf(Index);
    if (Driver && !Drivers.Contains(Driver)) static_cast<void>(Drivers.Append(Driver));
  }
  void Tell() const {
    for (const EFI_HII_HANDLE Handle : Drivers) InvokeSubmittedCallbacks(Handle);
  }

 private:
  Vector<EFI_HII_HANDLE> Drivers;
};

EFI_STATUS SaveVariable(UINT32 Index, NotKeptValues& NotKept, SubmittedDrivers& Submitted) {
  if (Index == VARIABLE_INDEX_BOOT_ORDER) return SaveBootOrder();
  if (Index == VARIABLE_INDEX_DRIVER_ORDER) return SaveDriverOrder();
  if (Index == VARIABLE_INDEX_LEGACY_DEV_ORDER) return SaveLegacyDevOrder();
  // What the driver changed itself is not written back over with the cached copy.
  FollowDriverStore(Index);
  if (!WillSaveVariable(Index)) return EFI_SUCCESS;
  ByteBuffer Written;
  if (!Written.Assign(CachedBytes(gVariableCache, Index))) return EFI_OUT_OF_RESOURCES;
  std::optional<VariableWrites> DriversWrites;
  if (!IsLiveVariable(Index)) DriversWrites.emplace();
  const EFI_STATUS Status = SetVariableByIndex(Index, Written.Data(), Written.Size());
  // A driver that stored a variable as it took the write acted on it, by keeping what it was given elsewhere or making
  // something of it, as a boot option: the fields that it cleared then were not lost.
  const bool ActedOn = DriversWrites && DriversWrites->Any();
  DriversWrites.reset();
  if (!EFI_ERROR(Status) && !IsLiveVariable(Index)) NotKept.NoteReadBack(Index);
  Submitted.Note(Index, Status);
  if (Status == EFI_WARN_WRITE_FAILURE && !ActedOn) NotKept.NoteNotKept(Index, Written.Span());
  return Status;
}

}  // namespace

bool gResetRequired;
bool gChangesSaved;

bool IsConfirmed(const MESSAGE_BOX_PARAMS* Question) {
  return !Question || ShowIfrMessageBox(*Question, MESSAGE_BOX_YES_NO) == MESSAGE_BOX_ACCEPTED;
}

ByteBuffer GetStoredOrDefaultValue(UINT32 Index) {
  ByteBuffer Stored = GetVariableByIndex(Index);
  if (Stored.Empty() && !Stored.Assign(CachedBytes(gStdDefaultCache, Index))) return {};
  return Stored;
}

bool WillSaveVariable(UINT32 Index) {
  return !CachedBytes(gVariableCache, Index).empty() && !IsUneditedDriverStore(Index);
}

EFI_STATUS SaveAllVariables() {
  if (CheckNoSubmitConditions()) return EFI_ABORTED;
  SignalProtocolEvent(BEFORE_SAVE_SIGNAL);
  if (gResetRequired) RaiseChangeFlag();

  GatherChangeLog();
  FirstFailure Result;
  NotKeptValues NotKept;
  SubmittedDrivers Submitted;
  for (UINT32 Index = 0; Index < GetVariableCount(); ++Index) Result.Note(SaveVariable(Index, NotKept, Submitted));
  if (!EFI_ERROR(Result.Status())) {
    WritePendingChangeLog();
    ForgetChangesByTheirDrivers();
  }
  Submitted.Tell();
  NotKept.Conclude();

  InvokeHooks(ORV_HOOK_CHANGES_SAVED);
  SignalProtocolEvent(AFTER_SAVE_SIGNAL);
  return Result.Status();
}

EFI_STATUS SaveSetupChanges(const MESSAGE_BOX_PARAMS* Confirmation) {
  return IsConfirmed(Confirmation) && !CheckActivePageInconsistency() ? SaveAllVariables() : EFI_ABORTED;
}

bool SaveAndReset() {
  if (EFI_ERROR(SaveSetupChanges(&SAVE_AND_RESET_QUESTION))) return false;
  gChangesSaved = gResetRequired = true;
  return true;
}

bool ExitWithoutSaving() {
  if (!IsConfirmed(&EXIT_QUESTION)) return false;
  LoadPreviousValues(false);
  gChangesSaved = false;
  return true;
}

EFI_STATUS LoadPreviousValues(bool Confirm) {
  if (Confirm && !IsConfirmed(&PREVIOUS_VALUES_QUESTION)) return EFI_ABORTED;
  RestoreDeletedOptions();
  FreeInitialValues();
  const EFI_STATUS Status = LoadVariableCache();
  // A chosen language is stored at once, so reloading alone does not take it back.
  if (!gLanguageValueAtEntry.Empty())
    SetVariableByIndex(VARIABLE_INDEX_LANGUAGE, gLanguageValueAtEntry.Data(), gLanguageValueAtEntry.Size());

  InvokeHooks(ORV_HOOK_PREVIOUS_VALUES_LOADED);
  PublishSelectedLegacyGroupSize();
  gResetRequired = gResetRequired && gChangesSaved;
  InvokeAllControlCallbacks(EFI_BROWSER_ACTION_RETRIEVE);
  RequestPageRedraw();
  SignalProtocolEvent(PREVIOUS_VALUES_LOADED_SIGNAL);
  return Status;
}
