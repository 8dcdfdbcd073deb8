#include "forms/controls/popups/ListBox.h"

#include <algorithm>

#include "engine/lib/Glyphs.h"
#include "engine/lib/HiiString.h"
#include "engine/text/TextLayout.h"
#include "forms/controls/base/Drawing.h"
#include "forms/values/Question.h"

namespace {

constexpr UINTN EntryInset = 2;  // the frame and a blank
constexpr UINTN TitlePadding = 7;
constexpr UINTN LegendPadding = 4;

// What the list leaves free of the screen.
constexpr UINTN ColumnsBesideEntries = 6;
constexpr UINTN ColumnsBesideTitle = 9;
constexpr UINTN RowsOutside = 10;

}  // namespace

EFI_STATUS ListBox::Initialize(const CONTROL_DESCRIPTOR& Source) {
  RETURN_IF_ERROR(Memo::Initialize(Source));
  CONTROL_OPTIONS Options;
  RETURN_IF_ERROR(GetControlOptions(Descriptor, Options));
  for (const CONTROL_OPTION& Option : Options.Options) {
    if (!Items.Append({.PromptToken = Option.Token})) return EFI_OUT_OF_RESOURCES;
  }
  HiiHandle = Options.HiiHandle;
  FetchTitle(Descriptor.HiiHandle, Descriptor.Prompt);
  LayOut();
  return EFI_SUCCESS;
}

void ListBox::InitializeListBoxItems(EFI_HII_HANDLE Strings, EFI_STRING_ID TitleToken, EFI_STRING_ID LegendToken,
                                     Vector<POST_MENU_ITEM> NewItems) {
  LegendMode = true;
  HiiHandle = Strings;
  Items = std::move(NewItems);
  FetchTitle(Strings, TitleToken);
  Legend = LegendToken ? GetHiiString(Strings, LegendToken) : nullptr;
  LayOut();
}

void ListBox::FetchTitle(EFI_HII_HANDLE Strings, EFI_STRING_ID Token) {
  Title = Token ? StripAnsiEscapes(GetHiiString(Strings, Token).Get()) : nullptr;
}

void ListBox::LayOut() {
  ShownCount =
      std::count_if(Items.begin(), Items.end(), [](const POST_MENU_ITEM& Item) { return !IsHiddenItem(Item); });
  UINTN Inner = 0;
  for (const POST_MENU_ITEM& Item : Items.Span().first(ShownCount)) {
    Inner = std::max(Inner, GetHiiStringColumns(HiiHandle, Item.PromptToken));
  }
  if (Title)
    Inner = std::max(Inner, std::min(GetStringColumns(Title.Get()), gMaxCols - ColumnsBesideTitle) + TitlePadding);
  if (Legend) Inner = std::max(Inner, WidestLine(Legend.Get()) + LegendPadding);

  Height = std::min(ShownCount + 2, gMaxRows - RowsOutside);
  Width = std::min(Inner, gMaxCols - ColumnsBesideEntries) + 2 * EntryInset + Scrolls();
  Selected = FirstShown = 0;
  SaveScreen();
}

bool ListBox::IsSelectable(UINTN Index) const {
  return Index < ShownCount && Items[Index].Kind != POST_MENU_DISABLED && !IsSeparator(Index);
}

void ListBox::FollowSelection() {
  const UINTN End = FirstShown + VisibleRows();
  if (Selected == End) {
    ++FirstShown;
  } else if (Selected < FirstShown || Selected > End) {
    FirstShown = std::min(Selected, ShownCount - VisibleRows());
  }
}

EFI_STATUS ListBox::Draw() {
  Memo::Draw();
  if (Scrolls()) {
    FollowSelection();
    DrawScrollBar();
  }
  for (UINTN Row = 0; Row < VisibleRows() && FirstShown + Row < ShownCount; ++Row) {
    DrawEntry(FirstShown + Row, Top + 1 + Row);
  }
  return EFI_SUCCESS;
}

void ListBox::DrawScrollBar() const {
  const UINTN Column = Left + Width - 2, First = Top + 1, Last = Top + Height - 2;
  const auto RowOf = [&](UINTN Entry) { return First + 1 + VisibleRows() * Entry / ShownCount; };
  const UINTN ThumbStart = RowOf(FirstShown), ThumbEnd = RowOf(FirstShown + VisibleRows() - 1);
  for (UINTN Row = First + 1; Row < Last; ++Row) {
    DrawRepeated(Column, Row, Row >= ThumbStart && Row < ThumbEnd ? GLYPH_FULL_BLOCK : GLYPH_LIGHT_SHADE, 1, 0);
  }
  DrawRepeated(Column, First, GLYPH_UP_TRIANGLE, 1, 0);
  DrawRepeated(Column, Last, GLYPH_DOWN_TRIANGLE, 1, 0);
}

void ListBox::DrawEntry(UINTN Index, UINTN Row) const {
  if (IsSeparator(Index)) return DrawSeparator(Left, Row, Width, !Scrolls());
  UINT8 Colors = Index == Selected ? HIGHLIGHT_ATTRIBUTE : Attribute();
  if (Items[Index].Kind == POST_MENU_DISABLED) Colors = EFI_LIGHTGRAY | Background;
  const PoolString Text =
      CutText(GetHiiString(HiiHandle, Items[Index].PromptToken).Get(), Width - 2 * EntryInset - Scrolls());
  if (Text) DrawString(Left + EntryInset, Row, Text.Get(), Colors);
}

void ListBox::MoveSelection(bool Down) {
  for (UINTN Steps = 1; Steps <= ShownCount; ++Steps) {
    const UINTN Index = (Selected + (Down ? Steps : ShownCount - Steps)) % ShownCount;
    if (!IsSelectable(Index)) continue;
    Selected = Index;
    return;
  }
}

void ListBox::ChooseByHotKey(const EXTENDED_KEY_DATA& Key) {
  if (Key.IsEmpty()) return;  // or it would match every item without a hot key
  for (UINTN Steps = 0; Steps < Items.Size(); ++Steps) {
    const UINTN Index = (Selected + Steps) % Items.Size();
    const POST_MENU_ITEM& Item = Items[Index];
    if ((Item.Kind != POST_MENU_NORMAL && Item.Kind != POST_MENU_HIDDEN) || !MatchKey(Key, Item.Key)) continue;
    if (Item.Kind == POST_MENU_NORMAL) Selected = Index;
    return Notify({.Kind = ORV_NOTIFY_BUTTON, .Index = Index});
  }
}

EFI_STATUS ListBox::HandleAction(ORV_INPUT_EVENT& Event) {
  if (!Event.IsKey()) return EFI_UNSUPPORTED;
  switch (const ORV_ACTION Action = Event.Action()) {
    case ORV_ACTION_UP:
    case ORV_ACTION_DOWN: MoveSelection(Action == ORV_ACTION_DOWN); break;
    case ORV_ACTION_PAGE_UP:
      if (!LegendMode) Selected = CellsLeft(Selected, VisibleRows() - 1);
      break;
    case ORV_ACTION_PAGE_DOWN:
      if (!LegendMode && ShownCount > 0) Selected = std::min(Selected + VisibleRows(), ShownCount) - 1;
      break;
    case ORV_ACTION_SELECT:
      if (IsSelectable(Selected)) Notify({.Kind = ORV_NOTIFY_BUTTON, .Index = Selected});
      break;
    case ORV_ACTION_ABORT: NotifyCancelled(); break;
    default: ChooseByHotKey(Event.Key);
  }
  return EFI_SUCCESS;
}
