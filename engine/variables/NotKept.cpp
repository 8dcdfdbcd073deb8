#include "engine/variables/NotKept.h"

#include <algorithm>
#include <limits>

#include "engine/FrontEnd.h"
#include "engine/lib/HiiString.h"
#include "engine/variables/Variables.h"
#include "forms/conditions/Conditions.h"
#include "forms/tables/Tables.h"
#include "forms/values/Question.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Nvram.h"
#include "strings/Save.h"

static_assert(SETTING_STORE_NAME_LENGTH == VARIABLE_NAME_LENGTH);

namespace {

bool IsOfStore(const SETTING_NOT_KEPT& Setting, const VARIABLE_DESCRIPTOR& Store) {
  return Setting.StoreGuid == Store.VendorGuid && SameText(Setting.StoreName, Store.Name);
}

bool IsSetting(const SETTING_NOT_KEPT& Setting, const VARIABLE_DESCRIPTOR& Store, UINTN Offset,
               WRITTEN_AND_KEPT Value) {
  return IsOfStore(Setting, Store) && Setting.Offset == Offset &&
         SameBytes(BytesAt(Setting.Written, Setting.Width), Value.Written) &&
         SameBytes(BytesAt(Setting.Kept, Setting.Width), Value.Kept);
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

}  // namespace

bool IsKnownNotKept(const CONTROL_DESCRIPTOR& Control, WRITTEN_AND_KEPT Value) {
  if (Control.VariableIndex >= GetVariableCount()) return false;
  const Vector<SETTING_NOT_KEPT> Known = ReadSettingsNotKept();
  return std::ranges::any_of(Known, [&](const SETTING_NOT_KEPT& Setting) {
    return IsSetting(Setting, gVariableList[Control.VariableIndex], Control.Offset, Value);
  });
}

NotKeptValues::NotKeptValues() : Known{ReadSettingsNotKept()} {}

void NotKeptValues::NoteReadBack(UINT32 Index) {
  // Without memory the store's earlier records stay.
  static_cast<void>(StoresReadBack.Append(Index));
}

NotKeptValues::FOUND NotKeptValues::Remember(const VARIABLE_DESCRIPTOR& Store, UINTN Offset, WRITTEN_AND_KEPT Value) {
  SETTING_NOT_KEPT Setting{.StoreGuid = Store.VendorGuid,
                           .Offset = static_cast<UINT16>(Offset),
                           .Width = static_cast<UINT16>(Value.Written.size())};
  if (Offset > std::numeric_limits<UINT16>::max() || Value.Written.size() > sizeof Setting.Written)
    return FOUND::TOO_WIDE;
  const auto Same = [&](const SETTING_NOT_KEPT& Noted) { return IsSetting(Noted, Store, Offset, Value); };
  // A question that stands on two pages.
  if (std::ranges::any_of(Found, Same)) return FOUND::AGAIN;
  std::ranges::copy(TextView{Store.Name}.substr(0, std::size(Setting.StoreName) - 1), Setting.StoreName);
  std::ranges::copy(Value.Written, Setting.Written);
  std::ranges::copy(Value.Kept, Setting.Kept);
  return Found.Append(Setting) ? FOUND::NEW : FOUND::NO_MEMORY;
}

bool NotKeptValues::NameOnce(const CONTROL_DESCRIPTOR& Control) {
  PoolString Prompt = TrimmedPrompt(Control);
  if (!Prompt) return true;
  const auto SamePrompt = [&](const PoolString& Noted) { return SameText(Noted.Get(), Prompt.Get()); };
  return std::ranges::any_of(Prompts, SamePrompt) || Prompts.Append(std::move(Prompt));
}

void NotKeptValues::NoteNotKept(UINT32 Index, ByteView Written) {
  const ByteView Kept = CachedBytes(gVariableCache, Index);
  const VARIABLE_DESCRIPTOR& Store = gVariableList[Index];
  for (const PAGE_DESCRIPTOR& Page : gPageList) {
    for (const CONTROL_DESCRIPTOR& Control : Page.Controls) {
      const UINTN Start = Control.Offset, Width = GetQuestionWidth(Control);
      if (Control.VariableIndex != Index || !Control.QuestionIfr || Width == 0) continue;
      if (Start + Width > Written.size() || Start + Width > Kept.size()) continue;
      const WRITTEN_AND_KEPT Value{.Written = Written.subspan(Start, Width), .Kept = Kept.subspan(Start, Width)};
      if (SameBytes(Value.Written, Value.Kept)) continue;
      if (Remember(Store, Start, Value) == FOUND::NO_MEMORY) return;
      // The user has been told of it at an earlier save, and the save page no longer lists it.
      const auto Same = [&](const SETTING_NOT_KEPT& Noted) { return IsSetting(Noted, Store, Start, Value); };
      if (std::ranges::any_of(Known, Same)) continue;
      // The hidden ones are not listed before a save either.
      if (IsShown(Control) && !NameOnce(Control)) return;
    }
  }
}

void NotKeptValues::Store() {
  const auto IsReadBack = [&](const SETTING_NOT_KEPT& Noted) {
    return std::ranges::any_of(StoresReadBack, [&](UINT32 Index) { return IsOfStore(Noted, gVariableList[Index]); });
  };
  Known.RemoveIf(IsReadBack);
  if (!Known.AppendAll(Found.Span())) return;
  const ByteBuffer Stored = ReadNvramVariable(SETTING_NOT_KEPT::Name, SETTING_NOT_KEPT::Guid);
  const ByteView Records = BytesAt(Known.Data(), Known.Size() * sizeof(SETTING_NOT_KEPT));
  if (!SameBytes(Stored.Span(), Records))
    WriteNvramVariable(SETTING_NOT_KEPT::Name, SETTING_NOT_KEPT::Guid, VARIABLE_NV_BS, Records);
}

// The user is told which settings a save did not change after all, rather than have them look saved.
void NotKeptValues::Tell() {
  if (Prompts.Empty()) return;
  const PoolString Title = GetHiiString(STR_SETTINGS_NOT_KEPT), Intro = GetHiiString(STR_SETTINGS_NOT_KEPT_TEXT);
  PoolString Text = DuplicateText(ViewOf(Intro));
  for (const PoolString& Prompt : Prompts) Text = JoinText({ViewOf(Text), u"\n", ViewOf(Prompt)});
  UINT8 Choice;
  if (Title && Text) ShowMessageBoxTexts(Title.Get(), Text.Get(), MESSAGE_BOX_OK, &Choice);
}

void NotKeptValues::Conclude() {
  Store();
  Tell();
}
