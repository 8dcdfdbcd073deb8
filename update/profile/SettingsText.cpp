#include "update/profile/SettingsText.h"

#include <algorithm>

#include "engine/lib/Print.h"
#include "engine/text/TextLayout.h"
#include "forms/tables/Tables.h"
#include "platform/base/ByteWriter.h"
#include "platform/uefi/SystemTable.h"
#include "screens/save/SettingText.h"

namespace {

constexpr CHAR16 BYTE_ORDER_MARK = 0xFEFF;
constexpr UINTN MAX_LINE_LENGTH = 99;

// Left out of the text, though the change log has them.
constexpr EFI_FORM_ID UNLISTED_FORMS[] = {10026, 10027, 10497};

constexpr CONTROL_TYPE LISTED_TYPES[] = {CONTROL_TYPE_POPUP_SEL, CONTROL_TYPE_CHECKBOX, CONTROL_TYPE_NUMERIC,
                                         CONTROL_TYPE_STRING};

bool IsListed(const PAGE_DESCRIPTOR& Page) {
  return Page.IsLive() && Page.FormId != 0 && !Page.Has(PAGE_FLAG_ATTACH) &&
         Page.PageId().FormSetGuid == MAIN_FORMSET_GUID &&
         std::ranges::count(gChangeLogExcludedForms, Page.FormId) == 0 &&
         std::ranges::count(UNLISTED_FORMS, Page.FormId) == 0;
}

bool IsListed(const CONTROL_DESCRIPTOR& Control) {
  return std::ranges::count(LISTED_TYPES, Control.ControlType) != 0 && IsPlainSetting(Control);
}

template <class... T>
void WriteLine(ByteWriter& File, const CHAR16* Format, const T&... Arguments) {
  CHAR16 Line[MAX_LINE_LENGTH + 1];
  WideSPrint(Line, Format, Arguments...);
  File.Bytes(BytesAt(Line, TextLength(Line) * sizeof(CHAR16))).U16(u'\r').U16(u'\n');
}

}  // namespace

EFI_STATUS BuildSettingsText(ByteBuffer& Text) {
  EFI_TIME Now{};
  gRT->GetTime(&Now, nullptr);
  ByteWriter File;
  File.U16(BYTE_ORDER_MARK);
  WriteLine(File, u"[%02d/%02d/%02d %02d:%02d:%02d]", Now.Year, Now.Month, Now.Day, Now.Hour, Now.Minute, Now.Second);
  const UINTN HeadSize = File.Size();

  for (const PAGE_DESCRIPTOR& Page : gPageList) {
    if (!IsListed(Page)) continue;
    for (const CONTROL_DESCRIPTOR& Control : Page.Controls) {
      if (!IsListed(Control)) continue;
      WriteLine(File, u"%s [%s]", GetTrimmedPrompt(Control), StripAnsiEscapes(GetSettingText(Control).Get()));
    }
  }
  if (File.Failed()) return EFI_OUT_OF_RESOURCES;
  if (File.Size() > HeadSize) Text = File.Finish();
  return EFI_SUCCESS;
}
