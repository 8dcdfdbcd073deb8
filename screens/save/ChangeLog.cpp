#include "screens/save/ChangeLog.h"

#include <algorithm>

#include "engine/board/BoardSetup.h"
#include "engine/boot/options/BootOrder.h"
#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "engine/setup/Languages.h"
#include "engine/variables/Defaults.h"
#include "engine/variables/DriverStores.h"
#include "engine/variables/NotKept.h"
#include "engine/variables/Save.h"
#include "forms/tables/FormSets.h"
#include "forms/tables/Tables.h"
#include "forms/values/Question.h"
#include "platform/base/Nvram.h"
#include "platform/services/ChangeLog.h"
#include "platform/services/SetupPassword.h"
#include "platform/services/SetupVariable.h"
#include "screens/run/GraphicalSetup.h"
#include "screens/save/SettingText.h"
#include "strings/Dashboard.h"
#include "strings/Save.h"

namespace {

constexpr EFI_GUID gChangeLogFormSets[] = {MAIN_FORMSET_GUID, "B04535E3-3004-4946-9EB7-149428983053"_guid};
// The only form that is logged although it hangs itself under another page.
constexpr EFI_FORM_ID LOGGED_ATTACHED_FORM = 0x7000;

constexpr UINTN MAX_LINE_LENGTH = 99;

ByteBuffer gPendingChangeLog;
const AtSetupEnd ForgetPendingLog{[] { gPendingChangeLog.Clear(); }};
const AtSetupEnd ForgetDriversChanges{[] { ForgetChangesByTheirDrivers(); }};

// The stores that came with forms after setup started: their values when first compared.
VARIABLE_CACHE gLaterEntryValues;
const AtSetupEnd ForgetLaterEntryValues{[] { gLaterEntryValues.Clear(); }};

bool IsOfLoggedFormSet(const PAGE_DESCRIPTOR& Page) {
  return std::ranges::count(gChangeLogFormSets, Page.PageId().FormSetGuid) != 0;
}

bool IsLoggedPage(const PAGE_DESCRIPTOR& Page) {
  return Page.IsLive() && Page.FormId != 0 && (!Page.Has(PAGE_FLAG_ATTACH) || Page.FormId == LOGGED_ATTACHED_FORM) &&
         IsOfLoggedFormSet(Page) && std::ranges::count(gChangeLogExcludedForms, Page.FormId) == 0;
}

// The log leaves out the forms of other drivers, but the save writes their stores too.
enum class FORMS { LOGGED, OF_OTHER_DRIVERS };

bool IsCompared(const PAGE_DESCRIPTOR& Page, FORMS Kind) {
  return Kind == FORMS::LOGGED ? IsLoggedPage(Page) : Page.IsLive() && !IsOfLoggedFormSet(Page);
}

// Null without memory.
VARIABLE_CACHE* GetEntryValues(const CONTROL_DESCRIPTOR& Control, FORMS Kind) {
  const UINT32 Index = Control.VariableIndex;
  if (Kind == FORMS::LOGGED || Index < gSetupEntryValues.Size() || Index >= GetVariableCount())
    return &gSetupEntryValues;
  if (Index >= gLaterEntryValues.Size() && !gLaterEntryValues.Resize(GetVariableCount())) return nullptr;
  if (gLaterEntryValues[Index].Size == 0) gLaterEntryValues[Index].Adopt(GetStoredOrDefaultValue(Index));
  return &gLaterEntryValues;
}

PoolString FormatLine(const CHAR16* Name, const CHAR16* Old, const CHAR16* New) {
  CHAR16 Line[MAX_LINE_LENGTH + 1];
  WideSPrint(Line, u"%s [%s]->[%s]", Name, Old, New);
  return DuplicateText(Line);
}

bool AppendLine(PoolString Line, Vector<PoolString>& Lines) {
  if (!Line) return false;
  if (std::ranges::any_of(Lines, [&](const PoolString& Logged) { return SameText(Logged.Get(), Line.Get()); }))
    return true;
  return Lines.Append(std::move(Line));
}

// The bytes of the question's value, as far as the cache has them.
ByteSpan PlaceOf(const VARIABLE_CACHE& Cache, const CONTROL_DESCRIPTOR& Control) {
  const ByteSpan Whole = CachedBytes(Cache, Control.VariableIndex);
  const UINTN Start = std::min<UINTN>(Control.Offset, Whole.size());
  return Whole.subspan(Start, std::min<UINTN>(GetQuestionWidth(Control), Whole.size() - Start));
}

// A question of another driver's forms without a store of its own lives in its driver, which acted on the change at its
// callback, for good or for this boot only: a save neither writes it nor can make it.
bool IsKeptByItsDriverAlone(const CONTROL_DESCRIPTOR& Control) {
  const VARIABLE_DESCRIPTOR* Store = GetVariableDescriptor(Control.VariableIndex);
  return !Store || (Store->Flags & VARIABLE_FLAG_CACHE_ONLY);
}

// The changes of the page, and the prompts of those that it leaves out because their drivers did not keep them at the
// last save: the save writes those still.
struct CHANGES {
  Vector<PoolString>& Lines;
  Vector<PoolString> NotKeptBefore;
};

// A question that is on two pages gives one line. Of another driver's forms, every change of the user's since setup
// started is listed, whether its driver has stored it already or the save will write it, but neither what the driver
// changed on its own nor what it did not keep.
bool AppendChangeLine(const CONTROL_DESCRIPTOR& Control, FORMS Kind, CHANGES& Changes) {
  Vector<PoolString>& Lines = Changes.Lines;
  VARIABLE_CACHE* EntryValues = GetEntryValues(Control, Kind);
  if (!EntryValues) return false;
  // The same bytes read as the same text, so most questions need none: a long form costs little.
  if (std::ranges::equal(PlaceOf(*EntryValues, Control), PlaceOf(gVariableCache, Control))) return true;
  const PoolString Old = GetSettingText(Control, *EntryValues), New = GetSettingText(Control);
  if (!Old || !New || ViewOf(Old) == ViewOf(New) || !IsPlainSetting(Control)) return true;
  if (Kind == FORMS::OF_OTHER_DRIVERS && (IsKeptByItsDriverAlone(Control) || !IsUsersChange(Control))) return true;
  if (Kind == FORMS::OF_OTHER_DRIVERS &&
      IsKnownNotKept(Control, {.Written = PlaceOf(gVariableCache, Control), .Kept = PlaceOf(*EntryValues, Control)}))
    return AppendLine(GetTrimmedPrompt(Control), Changes.NotKeptBefore);
  return AppendLine(FormatLine(GetTrimmedPrompt(Control).Get(), Old.Get(), New.Get()), Lines);
}

// What a save writes that no question gives a line of values, each compared with what is stored. The boot order and
// the passwords are named only; the language, which is stored as soon as it is chosen, is kept by the save.
using CHANGE_LINE = PoolString (*)();

PoolString NameIf(bool IsChanged, EFI_STRING_ID Name) { return IsChanged ? GetHiiString(Name) : nullptr; }

PoolString BootOrderLine() { return NameIf(IsBootOrderEdited(), STR_SAVES_BOOT_ORDER); }

template <UINTN Offset, EFI_STRING_ID Name>
PoolString PasswordLine() {
  constexpr UINTN Size = sizeof(SETUP_PASSWORD_RECORD::AdminPassword);
  const auto Field = [](ByteView Record) {
    return Record.size() < Offset + Size ? ByteView{} : Record.subspan(Offset, Size);
  };
  const ByteView Cached = CachedBytes(gVariableCache, VARIABLE_INDEX_SETUP_PASSWORD);
  ByteBuffer Stored = GetStoredOrDefaultValue(VARIABLE_INDEX_SETUP_PASSWORD);
  const bool IsChanged = !Cached.empty() && !SameBytes(Field(Cached), Field(Stored.Span()));
  WipeBytes(Stored.Data(), Stored.Size());
  return NameIf(IsChanged, Name);
}

const CHAR16* LanguageName(ByteView StoredCode) {
  const std::optional<UINT16> Index = FindLanguage(StoredCode);
  if (!Index) return nullptr;
  const LANGUAGE_ENTRY& Language = Languages()[*Index];
  return Language.LanguageName ? Language.LanguageName.Get() : Language.UnicodeCode.Get();
}

PoolString LanguageLine() {
  const ByteBuffer Chosen = GetVariableByIndex(VARIABLE_INDEX_LANGUAGE);
  const CHAR16 *Old = LanguageName(gLanguageValueAtEntry.Span()), *New = LanguageName(Chosen.Span());
  if (!Old || !New || SameText(Old, New)) return nullptr;
  return FormatLine(GetHiiString(STR_SAVES_LANGUAGE).Get(), Old, New);
}

// Chosen on the dashboard, where its name is shown.
PoolString TuningModeLine() {
  constexpr EFI_STRING_ID MODE_NAMES[] = {STR_DASH_MODE_POWER_SAVING, STR_DASH_MODE_NORMAL, STR_DASH_MODE_OPTIMAL,
                                          STR_DASH_MODE_CUSTOMIZED};
  const auto Index = FindVariableByName(SETUP_DATA::Name, SETUP_DATA::Guid);
  const auto* Cached = FindCachedVariable<SETUP_DATA>();
  if (!Index || !Cached) return nullptr;
  const ByteBuffer Stored = GetStoredOrDefaultValue(*Index);
  if (Stored.Size() < sizeof(SETUP_DATA)) return nullptr;
  const auto NameOf = [&](TUNING_MODE Mode) {
    return GetHiiString(MODE_NAMES[std::min<UINTN>(static_cast<UINTN>(Mode), std::size(MODE_NAMES) - 1)]);
  };
  const TUNING_MODE Old = reinterpret_cast<const SETUP_DATA*>(Stored.Data())->TuningMode, New = Cached->TuningMode;
  if (std::min(Old, TUNING_MODE::Customized) == std::min(New, TUNING_MODE::Customized)) return nullptr;
  return FormatLine(GetHiiString(STR_DASH_TUNING).Get(), NameOf(Old).Get(), NameOf(New).Get());
}

// A form set whose driver changed what it holds outside the values, acting on the user's edit or press there.
bool AppendDriversChangeLines(Vector<PoolString>& Lines) {
  for (const EFI_HII_HANDLE Handle : GetHandlesChangedByTheirDrivers()) {
    const HII_FORMSET_ENTRY* FormSet = FindFormSet(Handle);
    if (!FormSet || !FormSet->Package || std::ranges::count(gChangeLogFormSets, FormSet->Id.FormSetGuid) != 0) continue;
    const PoolString Format = GetHiiString(STR_SAVES_CHANGED_BY_DRIVER);
    const PoolString Title = GetHiiString(Handle, FormSet->Header().FormSetTitle);
    if (!Format || !Title) return false;
    CHAR16 Line[MAX_LINE_LENGTH + 1];
    WideSPrint(Line, Format.Get(), Title.Get());
    if (!AppendLine(DuplicateText(Line), Lines)) return false;
  }
  return true;
}

constexpr CHANGE_LINE UNLISTED_CHANGES[] = {
    BootOrderLine,
    PasswordLine<offsetof(SETUP_PASSWORD_RECORD, AdminPassword), STR_SAVES_ADMIN_PASSWORD>,
    PasswordLine<offsetof(SETUP_PASSWORD_RECORD, UserPassword), STR_SAVES_USER_PASSWORD>,
    LanguageLine,
    TuningModeLine,
};

bool GatherUnlistedChanges(Vector<PoolString>& Lines) {
  for (const CHANGE_LINE Line : UNLISTED_CHANGES) {
    PoolString Text = Line();
    if (Text && !AppendLine(std::move(Text), Lines)) return false;
  }
  return AppendDriversChangeLines(Lines);
}

bool GatherChanges(FORMS Kind, CHANGES& Changes) {
  // Without setup's start there is nothing to compare with.
  if (Kind == FORMS::LOGGED && gSetupEntryValues.Empty()) return true;
  for (const PAGE_DESCRIPTOR& Page : gPageList) {
    if (!IsCompared(Page, Kind)) continue;
    for (const CONTROL_DESCRIPTOR& Control : Page.Controls) {
      if (!AppendChangeLine(Control, Kind, Changes)) return false;
    }
  }
  return true;
}

// One line, without values: a driver may keep them this time, as when a setting they depend on changed since.
PoolString NotKeptBeforeLine(const Vector<PoolString>& Prompts) {
  PoolString Names = DuplicateText(ViewOf(Prompts[0]));
  for (UINTN Position = 1; Names && Position < Prompts.Size(); ++Position)
    Names = JoinText({ViewOf(Names), u", ", ViewOf(Prompts[Position])});
  const PoolString Format = GetHiiString(STR_SAVES_NOT_KEPT_BEFORE);
  if (!Names || !Format) return nullptr;
  CHAR16 Line[MAX_LINE_LENGTH + 1];
  WideSPrint(Line, Format.Get(), Names.Get());
  return DuplicateText(Line);
}

// Empty without memory.
ByteBuffer BuildLogBlock(const Vector<PoolString>& Lines) {
  EFI_TIME Now{};
  gRT->GetTime(&Now, nullptr);
  const PoolString Stamp =
      WideFormat(u"[%02d/%02d/%02d %02d:%02d:%02d]", Now.Year, Now.Month, Now.Day, Now.Hour, Now.Minute, Now.Second);

  ByteBuffer Block;
  const auto Append = [&](const PoolString& Line) {
    return Block.AppendAll(BytesAt(Line.Get(), TextSize(Line.Get())));
  };
  if (!Stamp || !Append(Stamp) || !std::ranges::all_of(Lines, Append)) Block.Clear();
  return Block;
}

}  // namespace

bool GatherSettingChanges(Vector<PoolString>& Lines) {
  gPendingChangeLog.Clear();
  CHANGES Changes{.Lines = Lines};
  if (!GatherChanges(FORMS::LOGGED, Changes) || !GatherUnlistedChanges(Lines)) return false;
  if (!Lines.Empty()) gPendingChangeLog = BuildLogBlock(Lines);
  return true;
}

bool GatherChangesToSave(Vector<PoolString>& Lines) {
  CHANGES Changes{.Lines = Lines};
  if (!GatherSettingChanges(Lines) || !GatherChanges(FORMS::OF_OTHER_DRIVERS, Changes)) return false;
  return Changes.NotKeptBefore.Empty() || AppendLine(NotKeptBeforeLine(Changes.NotKeptBefore), Lines);
}

void GatherChangeLog() {
  Vector<PoolString> Lines;
  if (!GatherSettingChanges(Lines)) gPendingChangeLog.Clear();
}

void WritePendingChangeLog() {
  if (gPendingChangeLog.Empty()) return;
  WriteNvramVariable(CHANGE_LOG::Name, CHANGE_LOG::Guid, VARIABLE_NV_BS_RT, gPendingChangeLog.Span());
  gPendingChangeLog.Clear();
}

bool ReadChangeLog(Vector<PoolString>& Lines) {
  const ByteBuffer Stored = ReadNvramVariable(CHANGE_LOG::Name, CHANGE_LOG::Guid);
  std::span Rest{reinterpret_cast<const CHAR16*>(Stored.Data()), Stored.Size() / sizeof(CHAR16)};
  while (!Rest.empty()) {
    const TextView Line = ViewOfField(Rest);
    if (!Lines.Append(DuplicateText(Line))) return false;
    Rest = Rest.subspan(std::min(Line.size() + 1, Rest.size()));
  }
  return true;
}
