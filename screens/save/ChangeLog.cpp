#include "screens/save/ChangeLog.h"

#include <algorithm>

#include "engine/lib/Print.h"
#include "forms/tables/Tables.h"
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

bool IsLoggedPage(const PAGE_DESCRIPTOR& Page) {
  return Page.IsLive() && Page.FormId != 0 && (!Page.Has(PAGE_FLAG_ATTACH) || Page.FormId == LOGGED_ATTACHED_FORM) &&
         std::ranges::count(gChangeLogFormSets, Page.PageId().FormSetGuid) != 0 &&
         std::ranges::count(gChangeLogExcludedForms, Page.FormId) == 0;
}

// A question that is on two pages gives one line.
bool AppendChangeLine(const CONTROL_DESCRIPTOR& Control, Vector<PoolString>& Lines) {
  const PoolString Old = GetSettingText(Control, gSetupEntryValues), New = GetSettingText(Control);
  if (!Old || !New || ViewOf(Old) == ViewOf(New) || !IsPlainSetting(Control)) return true;

  CHAR16 Line[MAX_LINE_LENGTH + 1];
  WideSPrint(Line, u"%s [%s]->[%s]", GetTrimmedPrompt(Control), Old, New);
  if (std::ranges::any_of(Lines, [&](const PoolString& Logged) { return SameText(Logged.Get(), Line); })) return true;
  PoolString Copy = DuplicateText(Line);
  return Copy && Lines.Append(std::move(Copy));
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
  for (const PAGE_DESCRIPTOR& Page : gPageList) {
    if (!IsLoggedPage(Page)) continue;
    for (const CONTROL_DESCRIPTOR& Control : Page.Controls) {
      if (!AppendChangeLine(Control, Lines)) return false;
    }
  }
  if (!Lines.Empty()) gPendingChangeLog = BuildLogBlock(Lines);
  return true;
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
