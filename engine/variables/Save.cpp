#include "engine/variables/Save.h"

#include <algorithm>
#include <limits>

#include "engine/FrontEnd.h"
#include "engine/boot/legacy/LegacyGroups.h"
#include "engine/boot/options/BootOrder.h"
#include "engine/hooks/Hooks.h"
#include "engine/lib/HiiString.h"
#include "engine/post/boxes/Boxes.h"
#include "engine/variables/Defaults.h"
#include "engine/variables/DriverStores.h"
#include "engine/variables/Variables.h"
#include "forms/browser/Callbacks.h"
#include "forms/conditions/Conditions.h"
#include "forms/controls/runner/Application.h"
#include "forms/tables/Tables.h"
#include "forms/values/Question.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Firmware.h"
#include "platform/base/FirstFailure.h"
#include "platform/base/Nvram.h"
#include "platform/services/SettingsNotKept.h"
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

// The prompts of the questions whose bytes a driver did not keep, once each.
Vector<PoolString> gSettingsNotKept;
// Those of the last saves, and those of this one; the stores that this save wrote and read back.
Vector<SETTING_NOT_KEPT> gKnownNotKept, gFoundNotKept;
Vector<UINT32> gStoresReadBack;
// The package lists whose drivers' stores this save wrote.
Vector<EFI_HII_HANDLE> gDriversWritten;

bool IsOfStore(const SETTING_NOT_KEPT& Setting, const VARIABLE_DESCRIPTOR& Store) {
  return Setting.StoreGuid == Store.VendorGuid && SameText(Setting.StoreName, Store.Name);
}

bool IsSetting(const SETTING_NOT_KEPT& Setting, const VARIABLE_DESCRIPTOR& Store, UINTN Offset, ByteView Written,
               ByteView Kept) {
  return IsOfStore(Setting, Store) && Setting.Offset == Offset &&
         SameBytes(BytesAt(Setting.Written, Setting.Width), Written) &&
         SameBytes(BytesAt(Setting.Kept, Setting.Width), Kept);
}

// Only the settings whose values fit are remembered; the others are named at each save.
bool RememberNotKept(const VARIABLE_DESCRIPTOR& Store, UINTN Offset, ByteView Written, ByteView Kept) {
  SETTING_NOT_KEPT Setting{.StoreGuid = Store.VendorGuid,
                           .Offset = static_cast<UINT16>(Offset),
                           .Width = static_cast<UINT16>(Written.size())};
  if (Offset > std::numeric_limits<UINT16>::max() || Written.size() > sizeof Setting.Written) return true;
  const auto Same = [&](const SETTING_NOT_KEPT& Known) { return IsSetting(Known, Store, Offset, Written, Kept); };
  if (std::ranges::any_of(gFoundNotKept, Same)) return true;
  std::ranges::copy(TextView{Store.Name}.substr(0, std::size(Setting.StoreName) - 1), Setting.StoreName);
  std::ranges::copy(Written, Setting.Written);
  std::ranges::copy(Kept, Setting.Kept);
  return gFoundNotKept.Append(Setting);
}

// The variable has no run-time access, yet it is outside bytes after a power-on: a record that does not parse is none.
Vector<SETTING_NOT_KEPT> ReadSettingsNotKept() {
  const ByteBuffer Stored = ReadNvramVariable(SETTING_NOT_KEPT::Name, SETTING_NOT_KEPT::Guid);
  ByteReader Records{Stored.Span()};
  Vector<SETTING_NOT_KEPT> Settings;
  while (!Records.Empty()) {
    const auto Setting = Records.Read<SETTING_NOT_KEPT>();
    const bool IsNamed = std::ranges::count(Setting.StoreName, u'\0') != 0;
    if (Records.Failed() || !IsNamed || Setting.Width == 0 || Setting.Width > sizeof Setting.Written ||
        !Settings.Append(Setting))
      return {};
  }
  return Settings;
}

// A store that this save read back replaces its records; the others stay.
void StoreSettingsNotKept() {
  const auto IsReadBack = [](const SETTING_NOT_KEPT& Known) {
    return std::ranges::any_of(gStoresReadBack, [&](UINT32 Index) { return IsOfStore(Known, gVariableList[Index]); });
  };
  gKnownNotKept.RemoveIf(IsReadBack);
  if (!gKnownNotKept.AppendAll(gFoundNotKept.Span())) return;
  const ByteBuffer Stored = ReadNvramVariable(SETTING_NOT_KEPT::Name, SETTING_NOT_KEPT::Guid);
  const ByteView Records = BytesAt(gKnownNotKept.Data(), gKnownNotKept.Size() * sizeof(SETTING_NOT_KEPT));
  if (!SameBytes(Stored.Span(), Records))
    WriteNvramVariable(SETTING_NOT_KEPT::Name, SETTING_NOT_KEPT::Guid, VARIABLE_NV_BS, Records);
}

void NoteSettingsNotKept(UINT32 Index, ByteView Written) {
  const ByteView Kept = CachedBytes(gVariableCache, Index);
  const VARIABLE_DESCRIPTOR& Store = gVariableList[Index];
  for (const PAGE_DESCRIPTOR& Page : gPageList) {
    for (const CONTROL_DESCRIPTOR& Control : Page.Controls) {
      const UINTN Start = Control.Offset, Width = GetQuestionWidth(Control);
      if (Control.VariableIndex != Index || !Control.QuestionIfr || Width == 0) continue;
      if (Start + Width > Written.size() || Start + Width > Kept.size()) continue;
      const ByteView WrittenValue = Written.subspan(Start, Width), KeptValue = Kept.subspan(Start, Width);
      if (SameBytes(WrittenValue, KeptValue)) continue;
      if (!RememberNotKept(Store, Start, WrittenValue, KeptValue)) return;
      // The user has been told of it at an earlier save, and the save page no longer lists it.
      const auto Same = [&](const SETTING_NOT_KEPT& Known) {
        return IsSetting(Known, Store, Start, WrittenValue, KeptValue);
      };
      if (std::ranges::any_of(gKnownNotKept, Same)) continue;
      // The hidden ones are not listed before a save either.
      if (const CONDITION_STATE State = EvaluateControlCondition(Control); State != COND_NONE && State != COND_GRAYOUT)
        continue;
      const PoolString Shown = GetHiiString(Control.HiiHandle, Control.Prompt);
      TextView Trimmed = ViewOf(Shown);
      Trimmed.remove_prefix(std::min(Trimmed.find_first_not_of(u' '), Trimmed.size()));
      PoolString Prompt = DuplicateText(Trimmed);
      const auto SamePrompt = [&](const PoolString& Noted) { return SameText(Noted.Get(), Prompt.Get()); };
      if (Prompt && !std::ranges::any_of(gSettingsNotKept, SamePrompt) && !gSettingsNotKept.Append(std::move(Prompt)))
        return;
    }
  }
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

void NoteDriverWritten(UINT32 Index, EFI_STATUS Status) {
  if (EFI_ERROR(Status) || IsLiveVariable(Index)) return;
  const EFI_HII_HANDLE Driver = DriverOf(Index);
  if (Driver && !gDriversWritten.Contains(Driver)) static_cast<void>(gDriversWritten.Append(Driver));
}

// As a form browser does once the questions are submitted; a driver may apply a setting only when it hears this.
void TellDriversSubmitted() {
  for (const EFI_HII_HANDLE Handle : gDriversWritten) InvokeSubmittedCallbacks(Handle);
  gDriversWritten.Clear();
}

EFI_STATUS SaveVariable(UINT32 Index) {
  if (Index == VARIABLE_INDEX_BOOT_ORDER) return SaveBootOrder();
  if (Index == VARIABLE_INDEX_DRIVER_ORDER) return SaveDriverOrder();
  if (Index == VARIABLE_INDEX_LEGACY_DEV_ORDER) return SaveLegacyDevOrder();
  // What the driver changed itself is not written back over with the cached copy.
  FollowDriverStore(Index);
  if (!WillSaveVariable(Index)) return EFI_SUCCESS;
  ByteBuffer Written;
  if (!Written.Assign(CachedBytes(gVariableCache, Index))) return EFI_OUT_OF_RESOURCES;
  const EFI_STATUS Status = SetVariableByIndex(Index, Written.Data(), Written.Size());
  // Without memory the store's earlier records stay.
  if (!EFI_ERROR(Status) && !IsLiveVariable(Index)) static_cast<void>(gStoresReadBack.Append(Index));
  NoteDriverWritten(Index, Status);
  if (Status == EFI_WARN_WRITE_FAILURE) NoteSettingsNotKept(Index, Written.Span());
  return Status;
}

// The user is told which settings a save did not change after all, rather than have them look saved.
void TellSettingsNotKept() {
  if (gSettingsNotKept.Empty()) return;
  const PoolString Title = GetHiiString(STR_SETTINGS_NOT_KEPT), Intro = GetHiiString(STR_SETTINGS_NOT_KEPT_TEXT);
  PoolString Text = DuplicateText(ViewOf(Intro));
  for (const PoolString& Prompt : gSettingsNotKept) Text = JoinText({ViewOf(Text), u"\n", ViewOf(Prompt)});
  UINT8 Choice;
  if (Title && Text) ShowMessageBoxTexts(Title.Get(), Text.Get(), MESSAGE_BOX_OK, &Choice);
  gSettingsNotKept.Clear();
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

bool IsKnownNotKept(const CONTROL_DESCRIPTOR& Control, ByteView Kept, ByteView Written) {
  if (Control.VariableIndex >= GetVariableCount()) return false;
  const Vector<SETTING_NOT_KEPT> Known = ReadSettingsNotKept();
  return std::ranges::any_of(Known, [&](const SETTING_NOT_KEPT& Setting) {
    return IsSetting(Setting, gVariableList[Control.VariableIndex], Control.Offset, Written, Kept);
  });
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
  gKnownNotKept = ReadSettingsNotKept();
  for (UINT32 Index = 0; Index < GetVariableCount(); ++Index) Result.Note(SaveVariable(Index));
  if (!EFI_ERROR(Result.Status())) WritePendingChangeLog();
  TellDriversSubmitted();
  StoreSettingsNotKept();
  TellSettingsNotKept();
  gKnownNotKept.Clear();
  gFoundNotKept.Clear();
  gStoresReadBack.Clear();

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
