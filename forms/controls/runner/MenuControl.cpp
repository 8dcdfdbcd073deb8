#include "forms/controls/runner/MenuControl.h"

#include "engine/lib/Glyphs.h"
#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "engine/text/TextScreen.h"
#include "forms/controls/base/Drawing.h"
#include "forms/controls/runner/Application.h"
#include "forms/tables/Tables.h"

namespace {

constexpr UINTN Margins = 2;  // a cell on either side, of the bar as of an entry

bool IsTopLevelPage(const PAGE_DESCRIPTOR& Page) {
  return Page.IsLive() && Page.PageNumber != 0 && Page.ParentPage == 0 && !Page.Has(PAGE_FLAG_FORMSET_ROOT);
}

}  // namespace

EFI_STATUS MenuControl::Initialize(const CONTROL_DESCRIPTOR& Source) {
  RETURN_IF_ERROR(InitializeWithoutStatement(Source));
  if (!ListEntries()) return EFI_OUT_OF_RESOURCES;
  SelectOwnEntry();
  return EFI_SUCCESS;
}

bool MenuControl::ListEntries() {
  const auto AddEach = [this](auto IsWanted) {
    for (const PAGE_DESCRIPTOR& Page : gPageList) {
      if (IsTopLevelPage(Page) && IsWanted(Page) && !Entries.Append(Page.PageNumber)) return false;
    }
    return true;
  };
  if (gMenuOrder.Forms.empty()) return AddEach([](const PAGE_DESCRIPTOR&) { return true; });
  for (const EFI_FORM_ID Form : gMenuOrder.Forms) {
    const auto IsThatForm = [Form](const PAGE_DESCRIPTOR& Page) {
      return Page.FormId == Form && Page.PageId().FormSetGuid == gMenuOrder.FormSetGuid;
    };
    if (!AddEach(IsThatForm)) return false;
  }
  return true;
}

void MenuControl::SelectOwnEntry() {
  UINT16 Ancestor = Descriptor.PageIndex;
  // Bounded, since a page may be its own parent.
  for (UINTN Steps = 0; Steps < gPageList.Size(); ++Steps) {
    const PAGE_DESCRIPTOR* Page = GetPageByIndex(Ancestor);
    if (!Page || Page->ParentPage == 0) break;
    Ancestor = Page->ParentPage;
    InSubPage = true;
  }
  Selected = Entries.Contains(Ancestor) ? Entries.IndexOf(Ancestor) : 0;
}

EFI_STATUS MenuControl::SetFocus(bool Focus) {
  HasFocus = Focus;
  return EFI_SUCCESS;
}

void MenuControl::SetDimensions(UINTN NewWidth, UINTN NewHeight) {
  ORV_CONTROL::SetDimensions(CellsLeft(NewWidth, Margins), NewHeight);
}

PoolString MenuControl::EntryText(UINTN Index) const {
  const PAGE_DESCRIPTOR& Page = gPageList[Entries[Index]];
  const PoolString Title = GetHiiString(Page.HiiHandle, Page.Title);
  return WideFormat(u" %s ", ShortenText(Title.Get(), CellsLeft(Width, 2 * Margins)));
}

MenuControl::SCREEN MenuControl::FindSelectedScreen() const {
  SCREEN Screen{};
  for (UINTN Used = 0; Screen.End < Entries.Size(); ++Screen.End) {
    const UINTN Cells = GetStringColumns(EntryText(Screen.End).Get());
    Used += Cells;
    if (Used + Margins < Width || Screen.End == Screen.First) continue;
    if (Screen.End > Selected) break;
    Screen.First = Screen.End;
    Used = Cells;
  }
  return Screen;
}

EFI_STATUS MenuControl::Draw() {
  DrawRepeated(Left, Top, u' ', Width, Attribute());
  const SCREEN Screen = FindSelectedScreen();
  UINTN Column = Left + 1;
  for (UINTN Index = Screen.First; Index < Screen.End; ++Index) {
    const PoolString Text = EntryText(Index);
    if (Index == Selected) {
      DrawString(Column, Top, Text.Get(), Colors.TextForeground | Colors.TextBackground);
    } else if (!InSubPage) {
      DrawString(Column, Top, Text.Get(), Attribute());
    }
    Column += GetStringColumns(Text.Get());
  }
  if (!InSubPage && Screen.First > 0) DrawRepeated(Left, Top, GLYPH_LEFT_TRIANGLE, 1, Attribute());
  if (!InSubPage && Screen.End < Entries.Size()) DrawRepeated(gMaxCols - 1, Top, GLYPH_RIGHT_TRIANGLE, 1, Attribute());
  MarkDirty();
  return EFI_SUCCESS;
}

EFI_STATUS MenuControl::HandleAction(ORV_INPUT_EVENT& Event) {
  if (!Event.IsKey() || !AcceptsGlobalInput()) return EFI_UNSUPPORTED;
  const ORV_ACTION Action = Event.Action();
  if (Action != ORV_ACTION_LEFT && Action != ORV_ACTION_RIGHT) return EFI_UNSUPPORTED;
  if (InSubPage || Entries.Empty()) return EFI_SUCCESS;
  const UINTN Neighbour = (Selected + (Action == ORV_ACTION_RIGHT ? 1 : Entries.Size() - 1)) % Entries.Size();
  Notify({.Kind = ORV_NOTIFY_MENU, .Index = Entries[Neighbour]});
  return EFI_SUCCESS;
}
