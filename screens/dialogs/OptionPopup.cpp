#include "screens/dialogs/OptionPopup.h"

#include "engine/lib/HiiString.h"
#include "gui/core/render/Display.h"
#include "gui/widgets/base/Surroundings.h"
#include "platform/base/Scope.h"
#include "screens/dialogs/Dialog.h"
#include "screens/dialogs/MessageBox.h"
#include "strings/Boxes.h"
#include "strings/Dialogs.h"

namespace {

struct OPTION_POPUP_MENU {
  EFI_HII_HANDLE HiiHandle;
  std::span<const POST_MENU_ITEM> Items;
  Vector<UINT16> Shown;  // for each row of the list, its position among the items
};

class OptionList final : public ListSource {
 public:
  const OPTION_POPUP_MENU* Menu = nullptr;

 protected:
  bool Fill(Vector<PoolString>& Rows) override {
    return std::ranges::all_of(Menu->Shown, [&](UINT16 Position) {
      return Rows.Append(GetHiiString(Menu->HiiHandle, Menu->Items[Position].PromptToken));
    });
  }
};

enum : NODE_ID { NODE_TITLE = 1, NODE_LEGEND, NODE_LIST, NODE_OK, NODE_CANCEL };

// Only a row of the list makes a choice; both buttons leave without one.
constexpr MenuItemTemplate OptionPopupRows[] = {
    {NODE_TITLE, NO_PARENT, WIDGET_TYPE_LABEL},
    {NODE_LEGEND, NO_PARENT, WIDGET_TYPE_LABEL},
    {NODE_LIST, NO_PARENT, WIDGET_TYPE_LIST_BOX, ItemOf<OptionList>()},
    {NODE_OK, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_OK, EndDialog)},
    {NODE_CANCEL, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_CANCEL, EndDialog)},
};

constexpr INT32 LIST_HEIGHT = 300, BUTTON_MARGIN = 15, BUTTON_ROOM = 60, GAP = 10;

constexpr LayoutRun OptionPopupLayout[] = {
    {NODE_TITLE, Theme::DialogTitle, At(256, 0), Width(512), FitHeight()},
    {NODE_LEGEND, Theme::Note, At(256, 0), Width(512), FitHeight()},
    {NODE_LIST, Theme::DialogChoices, At(256, 0), Size(512, LIST_HEIGHT)},
    {NODE_OK, Theme::DialogButton, At(498, 0)},
    {NODE_CANCEL, Theme::DialogButton, At(638, 0)},
};

void SetOptionPopupTexts(SetupTreeNode* Popup, TextView Title, TextView Legend) {
  const INT32 LegendTop = GAP + FillDialogLabel(Popup, NODE_TITLE, Title) + GAP / 2;
  const INT32 ListTop = LegendTop + FillDialogLabel(Popup, NODE_LEGEND, Legend) + GAP;
  const INT32 Height = ListTop + LIST_HEIGHT + BUTTON_ROOM;
  const INT32 Top = std::min(DIALOG_BAND{}.Top, DESIGN_HEIGHT - Height);

  PlaceDialogBand(Popup, {Top, Height});
  PlaceDialogNode(Popup, NODE_TITLE, Top + GAP);
  PlaceDialogNode(Popup, NODE_LEGEND, Top + LegendTop);
  PlaceDialogNode(Popup, NODE_LIST, Top + ListTop);
  for (const NODE_ID Button : {NODE_OK, NODE_CANCEL})
    PlaceDialogNode(Popup, Button, Top + ListTop + LIST_HEIGHT + BUTTON_MARGIN);
}

EFI_STATUS RunOptionPopup(const OPTION_POPUP_MENU& Menu, EFI_STRING_ID Title, EFI_STRING_ID Legend, UINT16& Selection) {
  SetupPage Popup;
  if (!BuildDialog(Popup, {}, OptionPopupRows, OptionPopupLayout)) return EFI_OUT_OF_RESOURCES;
  FindItemById<OptionList>(Popup, NODE_LIST)->Menu = &Menu;
  const auto TextOf = [&](EFI_STRING_ID Id) {
    return Id == INVALID_STRING_ID ? nullptr : GetHiiString(Menu.HiiHandle, Id);
  };
  SetOptionPopupTexts(Popup, ViewOf(TextOf(Title)), ViewOf(TextOf(Legend)));

  const ScopedValue Chosen{gOptionPopupChosen, false};
  RunDialog(Popup);
  if (!gOptionPopupChosen || gOptionPopupChoice >= Menu.Shown.Size()) return EFI_UNSUPPORTED;
  Selection = Menu.Shown[gOptionPopupChoice];
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS EFIAPI ShowPostMenuPopup(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID TitleToken, EFI_STRING_ID LegendToken,
                                    POST_MENU_ITEM* Items, UINT16 Count, UINT16* Selection) {
  if (!Items || !Selection) return EFI_INVALID_PARAMETER;
  OPTION_POPUP_MENU Menu{HiiHandle, {Items, Count}, {}};
  for (UINT16 Position = 0; Position < Count; ++Position) {
    POST_MENU_ITEM& Item = Items[Position];
    if (Item.Kind == POST_MENU_HIDDEN || Item.Kind == POST_MENU_EXIT_KEY) continue;
    if (Item.PromptToken == POST_MENU_HIDDEN_TOKEN) {
      Item.Kind = POST_MENU_HIDDEN;
    } else if (!Menu.Shown.Append(Position)) {
      return EFI_OUT_OF_RESOURCES;
    }
  }
  if (!Menu.Shown.Empty()) return RunOptionPopup(Menu, TitleToken, LegendToken, *Selection);
  ShowConfirmDialog(STR_ERROR, STR_NO_VALID_FILE);
  return EFI_UNSUPPORTED;
}
