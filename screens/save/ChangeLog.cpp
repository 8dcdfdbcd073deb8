#include "screens/save/ChangeLog.h"

#include <algorithm>

#include "engine/lib/Print.h"
#include "engine/variables/Save.h"
#include "forms/tables/Tables.h"
#include "forms/values/Question.h"
#include "platform/base/Nvram.h"
#include "platform/services/ChangeLog.h"
#include "screens/run/GraphicalSetup.h"
#include "screens/save/SettingText.h"

namespace {

constexpr EFI_GUID gChangeLogFormSets[] = {MAIN_FORMSET_GUID, "B04535E3-3004-4946-9EB7-149428983053"_guid};
// The only form that is logged although it hangs itself under another page.
constexpr EFI_FORM_ID LOGGED_ATTACHED_FORM = 0x7000;

constexpr UINTN MAX_LINE_LENGTH = 99;

ByteBuffer gPendingChangeLog;
const AtSetupEnd ForgetPendingLog{[] { gPendingChangeLog.Clear(); }};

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

// The bytes of the question's value, as far as the cache has them.
ByteSpan PlaceOf(const VARIABLE_CACHE& Cache, const CONTROL_DESCRIPTOR& Control) {
  const ByteSpan Whole = CachedBytes(Cache, Control.VariableIndex);
  const UINTN Start = std::min<UINTN>(Control.Offset, Whole.size());
  return Whole.subspan(Start, std::min<UINTN>(GetQuestionWidth(Control), Whole.size() - Start));
}

// A question that is on two pages gives one line. Of another driver's forms, only what the save writes is changed.
bool AppendChangeLine(const CONTROL_DESCRIPTOR& Control, FORMS Kind, Vector<PoolString>& Lines) {
  VARIABLE_CACHE* EntryValues = GetEntryValues(Control, Kind);
  if (!EntryValues) return false;
  // The same bytes read as the same text, so most questions need none: a long form costs little.
  if (std::ranges::equal(PlaceOf(*EntryValues, Control), PlaceOf(gVariableCache, Control))) return true;
  const PoolString Old = GetSettingText(Control, *EntryValues), New = GetSettingText(Control);
  if (!Old || !New || ViewOf(Old) == ViewOf(New) || !IsPlainSetting(Control)) return true;
  if (Kind == FORMS::OF_OTHER_DRIVERS && !WillSaveVariable(Control.VariableIndex)) return true;

  CHAR16 Line[MAX_LINE_LENGTH + 1];
  WideSPrint(Line, u"%s [%s]->[%s]", GetTrimmedPrompt(Control), Old, New);
  if (std::ranges::any_of(Lines, [&](const PoolString& Logged) { return SameText(Logged.Get(), Line); })) return true;
  PoolString Copy = DuplicateText(Line);
  return Copy && Lines.Append(std::move(Copy));
}

bool GatherChanges(FORMS Kind, Vector<PoolString>& Lines) {
  for (const PAGE_DESCRIPTOR& Page : gPageList) {
    if (!IsCompared(Page, Kind)) continue;
    for (const CONTROL_DESCRIPTOR& Control : Page.Controls) {
      if (!AppendChangeLine(Control, Kind, Lines)) return false;
    }
  }
  return true;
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
  if (!GatherChanges(FORMS::LOGGED, Lines)) return false;
  if (!Lines.Empty()) gPendingChangeLog = BuildLogBlock(Lines);
  return true;
}

bool GatherChangesToSave(Vector<PoolString>& Lines) {
  return GatherSettingChanges(Lines) && GatherChanges(FORMS::OF_OTHER_DRIVERS, Lines);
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
