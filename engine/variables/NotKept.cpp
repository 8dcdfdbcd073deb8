#include "engine/variables/NotKept.h"

#include <algorithm>
#include <limits>

#include "engine/FrontEnd.h"
#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "engine/variables/Variables.h"
#include "forms/browser/DriverCall.h"
#include "forms/conditions/Conditions.h"
#include "forms/tables/Tables.h"
#include "forms/values/Question.h"
#include "platform/base/ByteReader.h"
#include "platform/base/DevicePath.h"
#include "platform/base/Nvram.h"
#include "strings/Save.h"

static_assert(SETTING_STORE_NAME_LENGTH == VARIABLE_NAME_LENGTH);

namespace {

using RECORD = NotKeptValues::RECORD;

// Names past this many are counted, so that the box fits the smallest screen.
constexpr UINTN MAX_NAMED_SETTINGS = 8;

// Borrowed from the forms' handle; empty when it has none.
ByteView StorePath(const VARIABLE_DESCRIPTOR& Store) {
  EFI_DEVICE_PATH_PROTOCOL* Path;
  if (EFI_ERROR(GetHiiHandleDevicePath(Store.HiiHandle, &Path))) return {};
  return BytesAt(Path, GetDevicePathLength(Path));
}

bool IsOfStore(const RECORD& Record, const VARIABLE_DESCRIPTOR& Store, ByteView Path) {
  return Record.Setting.StoreGuid == Store.VendorGuid && SameText(Record.Setting.StoreName, Store.Name) &&
         SameBytes(Record.Path.Span(), Path);
}

bool IsSetting(const RECORD& Record, const VARIABLE_DESCRIPTOR& Store, ByteView Path, UINTN Offset,
               WRITTEN_AND_KEPT Value) {
  const SETTING_NOT_KEPT& Setting = Record.Setting;
  return IsOfStore(Record, Store, Path) && Setting.Offset == Offset &&
         SameBytes(BytesAt(Setting.Written, Setting.Width), Value.Written) &&
         SameBytes(BytesAt(Setting.Kept, Setting.Width), Value.Kept);
}

// The variable is outside bytes after a power-on: a record that does not parse is none. One that an operating system
// could have written (any other attributes than setup gives it) is none either. Empty without memory.
Vector<RECORD> ReadSettingsNotKept(bool* IsTrusted = nullptr) {
  UINT32 Attributes = 0;
  const ByteBuffer Stored = ReadNvramVariable(SETTING_NOT_KEPT::Name, SETTING_NOT_KEPT::Guid, &Attributes);
  const bool Trusted = Stored.Empty() || Attributes == VARIABLE_NV_BS;
  if (IsTrusted) *IsTrusted = Trusted;
  Vector<RECORD> Records;
  if (!Trusted) return Records;
  ByteReader Reader{Stored.Span()};
  while (!Reader.Empty()) {
    RECORD Record{.Setting = Reader.Read<SETTING_NOT_KEPT>()};
    const SETTING_NOT_KEPT& Setting = Record.Setting;
    const ByteView Path = Reader.Take(Setting.PathSize);
    const bool IsNamed = std::ranges::count(Setting.StoreName, u'\0') != 0;
    if (Reader.Failed() || !IsNamed || Setting.Width == 0 || Setting.Width > sizeof Setting.Written ||
        !Record.Path.Assign(Path) || !Records.Append(std::move(Record)))
      return {};
  }
  return Records;
}

bool IsShown(const CONTROL_DESCRIPTOR& Control) {
  const CONDITION_STATE State = EvaluateControlCondition(Control);
  return State == COND_NONE || State == COND_GRAYOUT;
}

PoolString TrimmedPrompt(const CONTROL_DESCRIPTOR& Control) {
  const PoolString Shown = GetHiiString(Control.HiiHandle, Control.Prompt);
  TextView Trimmed = ViewOf(Shown);
  Trimmed.remove_prefix(std::min(Trimmed.find_first_not_of(u' '), Trimmed.size()));
  return DuplicateText(Trimmed);
}

// The intro, a line for each name up to the limit, and a count of the others. Null without memory.
PoolString NotKeptText(const Vector<PoolString>& Prompts) {
  const PoolString Intro = GetHiiString(STR_SETTINGS_NOT_KEPT_TEXT);
  PoolString Text = DuplicateText(ViewOf(Intro));
  const UINTN Named = Prompts.Size() > MAX_NAMED_SETTINGS ? MAX_NAMED_SETTINGS - 1 : Prompts.Size();
  for (UINTN Position = 0; Text && Intro && Position < Named; ++Position)
    Text = JoinText({ViewOf(Text), u"\n", ViewOf(Prompts[Position])});
  if (Text && Named < Prompts.Size()) {
    const PoolString Others = GetHiiString(STR_SETTINGS_NOT_KEPT_OTHERS);
    const PoolString Count = Others ? WideFormat(Others.Get(), static_cast<UINTN>(Prompts.Size() - Named)) : nullptr;
    Text = Count ? JoinText({ViewOf(Text), u"\n", ViewOf(Count)}) : nullptr;
  }
  return Intro ? std::move(Text) : nullptr;
}

}  // namespace

bool IsKnownNotKept(const CONTROL_DESCRIPTOR& Control, WRITTEN_AND_KEPT Value) {
  if (Control.VariableIndex >= GetVariableCount()) return false;
  const VARIABLE_DESCRIPTOR& Store = gVariableList[Control.VariableIndex];
  const ByteView Path = StorePath(Store);
  const Vector<RECORD> Known = ReadSettingsNotKept();
  return std::ranges::any_of(
      Known, [&](const RECORD& Record) { return IsSetting(Record, Store, Path, Control.Offset, Value); });
}

NotKeptValues::NotKeptValues() : Known{ReadSettingsNotKept(&IsKnownTrusted)} {}

void NotKeptValues::NoteReadBack(UINT32 Index) {
  // Without memory the store's earlier records stay.
  static_cast<void>(StoresReadBack.Append(Index));
}

// False without memory. A question that stands on two pages is remembered once.
bool NotKeptValues::Remember(const VARIABLE_DESCRIPTOR& Store, ByteView Path, UINTN Offset, WRITTEN_AND_KEPT Value,
                             bool IsNew) {
  const auto Same = [&](const RECORD& Noted) { return IsSetting(Noted, Store, Path, Offset, Value); };
  if (std::ranges::any_of(Found, Same)) return true;
  RECORD Record{.Setting = {.StoreGuid = Store.VendorGuid,
                            .Offset = static_cast<UINT16>(Offset),
                            .Width = static_cast<UINT16>(Value.Written.size()),
                            .PathSize = static_cast<UINT16>(Path.size())},
                .IsNew = IsNew};
  SETTING_NOT_KEPT& Setting = Record.Setting;
  std::ranges::copy(TextView{Store.Name}.substr(0, std::size(Setting.StoreName) - 1), Setting.StoreName);
  std::ranges::copy(Value.Written, Setting.Written);
  std::ranges::copy(Value.Kept, Setting.Kept);
  return Record.Path.Assign(Path) && Found.Append(std::move(Record));
}

bool NotKeptValues::NameOnce(const CONTROL_DESCRIPTOR& Control) {
  PoolString Prompt = TrimmedPrompt(Control);
  if (!Prompt) return false;
  const auto SamePrompt = [&](const PoolString& Noted) { return SameText(Noted.Get(), Prompt.Get()); };
  return std::ranges::any_of(Prompts, SamePrompt) || Prompts.Append(std::move(Prompt));
}

void NotKeptValues::NoteNotKept(UINT32 Index, ByteView Written) {
  const ByteView Kept = CachedBytes(gVariableCache, Index);
  const VARIABLE_DESCRIPTOR& Store = gVariableList[Index];
  const ByteView Path = StorePath(Store);
  for (const PAGE_DESCRIPTOR& Page : gPageList) {
    for (const CONTROL_DESCRIPTOR& Control : Page.Controls) {
      const UINTN Start = Control.Offset, Width = GetQuestionWidth(Control);
      if (Control.VariableIndex != Index || !Control.QuestionIfr || Width == 0) continue;
      if (Start + Width > Written.size() || Start + Width > Kept.size()) continue;
      const WRITTEN_AND_KEPT Value{.Written = Written.subspan(Start, Width), .Kept = Kept.subspan(Start, Width)};
      // Bytes that no shown question holds may move by themselves, as a clock does; the user changed none of them.
      if (SameBytes(Value.Written, Value.Kept) || !IsShown(Control)) continue;
      const bool Fits = Start <= std::numeric_limits<UINT16>::max() && Width <= sizeof SETTING_NOT_KEPT::Written;
      const auto Same = [&](const RECORD& Noted) { return IsSetting(Noted, Store, Path, Start, Value); };
      // The user has been told of it at an earlier save, and the save page no longer lists it.
      const bool IsKnown = Fits && std::ranges::any_of(Known, Same);
      if (!IsKnown && !NameOnce(Control)) return;
      if (Fits && !Remember(Store, Path, Start, Value, !IsKnown)) return;
    }
  }
}

// True when the user has been told of every value named, or there was none.
bool NotKeptValues::Tell() const {
  if (Prompts.Empty()) return true;
  const PoolString Title = GetHiiString(STR_SETTINGS_NOT_KEPT), Text = NotKeptText(Prompts);
  UINT8 Choice;
  return Title && Text && !EFI_ERROR(ShowMessageBoxTexts(Title.Get(), Text.Get(), MESSAGE_BOX_OK, &Choice));
}

void NotKeptValues::Store(bool Told) {
  const auto IsReadBack = [&](const RECORD& Noted) {
    return std::ranges::any_of(StoresReadBack, [&](UINT32 Index) {
      return IsOfStore(Noted, gVariableList[Index], StorePath(gVariableList[Index]));
    });
  };
  Known.RemoveIf(IsReadBack);
  for (RECORD& Record : Found) {
    if ((Told || !Record.IsNew) && !Known.Append(std::move(Record))) return;
  }
  ByteBuffer Records;
  for (const RECORD& Record : Known) {
    if (!Records.AppendAll(BytesOf(Record.Setting)) || !Records.AppendAll(Record.Path.Span())) return;
  }
  const ByteBuffer Stored = ReadNvramVariable(SETTING_NOT_KEPT::Name, SETTING_NOT_KEPT::Guid);
  if (IsKnownTrusted && SameBytes(Stored.Span(), Records.Span())) return;
  // A variable of other attributes cannot be written over: it goes first.
  if (!IsKnownTrusted) WriteNvramVariable(SETTING_NOT_KEPT::Name, SETTING_NOT_KEPT::Guid, 0, {});
  WriteNvramVariable(SETTING_NOT_KEPT::Name, SETTING_NOT_KEPT::Guid, VARIABLE_NV_BS, Records.Span());
}

void NotKeptValues::Conclude() { Store(Tell()); }
