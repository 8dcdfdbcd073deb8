// The two menus behind the front page: one orders the boot options, the other boots an entry.
#include "artwork/Menus.h"
#include "engine/boot/menus/BootEntries.h"
#include "engine/boot/options/BootOrder.h"
#include "engine/boot/options/OptionKind.h"
#include "engine/variables/Variables.h"
#include "platform/base/Nvram.h"
#include "screens/Theme.h"
#include "screens/dialogs/BootMenuPopup.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/menus/BootOrderList.h"
#include "screens/menus/FrontPage.h"
#include "screens/tree/MenuTemplate.h"
#include "strings/Boxes.h"
#include "strings/Exit.h"
#include "strings/Menus.h"

namespace {

enum : NODE_ID {
  NODE_PAGE = 1,
  NODE_BACK,
  NODE_TITLE,
  NODE_HEADING,
  NODE_HINT,
  NODE_LIST,
  NODE_BBS_ENTRY,
};

constexpr auto EntryStyle = Join(BootOptionRow, Size(530, 50), Font(Theme::BodySize));

constexpr LayoutRun BootPageLayout[] = {
    {NODE_PAGE, Theme::Page},
    {NODE_BACK, Theme::Button, At(40, 80), Size(48, 48), Image(PICTURE_BACK_ARROW)},
    {NODE_TITLE, Theme::Reading, At(100, 72), Size(820, 56), Font(40)},
    {NODE_HEADING, Theme::Title, At(40, 148), Size(280, 40), TextColor(Theme::Accent)},
    {NODE_HINT, Theme::Note, At(40, 192), Width(270), FitHeight()},
    {NODE_LIST, At(340, 130), Size(580, 568), With(Attribute::Orientation, Axis::Vertical),
     With(Attribute::ListStart, 10), With(Attribute::ItemGap, 10), With(Attribute::AccentColor, Theme::Greyed)},
    {NODE_BOOT_OPTION, EntryStyle},
    {NODE_BBS_ENTRY, EntryStyle, With(Attribute::IconImage, PICTURE_ENTRY_DRIVE)},
};

// Esc does what the arrow does.
class BootPageRoot final : public SetupItem {
  void OnCancelled() override { FindItemById(Node, NODE_BACK)->Command(); }
};

SetupPage gBootPriorityPage, gBbsMenu;

void AppendEntry(SetupTreeNode* List, PoolPtr<SetupItem> Item, const CHAR16* Name) {
  SetupTreeNode* Entry = AppendMenuItem(List, NODE_BBS_ENTRY, WIDGET_TYPE_BUTTON, std::move(Item), BootPageLayout);
  if (Entry) Entry->Item->SetText(ViewOf(Name));
}

// ---- The boot order

// It works on the stored order, which it writes itself.
class BootPriorityList final : public BootOrderList {
 public:
  void Load() {
    Stored = ReadNvramVariable(u"BootOrder", EFI_GLOBAL_VARIABLE);
    Build(AsNumbers(Stored.Span()), BootPageLayout);
  }

  EFI_STATUS Save() {
    const ByteView Dragged = AsBytes(GetOrder());
    if (Dragged.empty() || SameBytes(Dragged, Stored.Span())) return EFI_SUCCESS;
    // The cache follows, or the next save of the setup pages would bring the old order back.
    RETURN_IF_ERROR(SetVariableByIndex(VARIABLE_INDEX_BOOT_ORDER, Dragged.data(), Dragged.size()));
    MaskDisabledOptions(VARIABLE_INDEX_BOOT_ORDER, CachedBytes(gVariableCache, VARIABLE_INDEX_BOOT_ORDER));
    return EFI_SUCCESS;
  }

 private:
  ByteBuffer Stored;
};

void ShowBootPriorityPage() { ShowSetupPage(gBootPriorityPage); }

void SaveBootPriority() {
  BootPriorityList* List = FindItemById<BootPriorityList>(gBootPriorityPage, NODE_LIST);
  if (!List || !EFI_ERROR(List->Save())) return ShowFrontPage();
  ShowBootPriorityPage();
  ShowMessageBoxById(STR_ERROR, STR_SAVE_FAILED, MESSAGE_BOX_OK);
}

void ConfirmExitFromBootOrderPage() {
  ShowConfirmDialog(STR_SAVE_AND_EXIT, STR_SAVE_AND_EXIT_QUESTION, {SaveBootPriority, ShowBootPriorityPage});
}

constexpr MenuItemTemplate BootOrderRows[] = {
    {NODE_PAGE, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER, ItemOf<BootPageRoot>()},
    {NODE_BACK, NODE_PAGE, WIDGET_TYPE_BUTTON, Command(ConfirmExitFromBootOrderPage)},
    {NODE_TITLE, NODE_PAGE, WIDGET_TYPE_LABEL, Caption(STR_MENU_BOOT)},
    {NODE_HEADING, NODE_PAGE, WIDGET_TYPE_LABEL, Caption(STR_MENU_BOOT_ORDER)},
    {NODE_HINT, NODE_PAGE, WIDGET_TYPE_LABEL, Caption(STR_BOOT_ORDER_HINT)},
    {NODE_LIST, NODE_PAGE, WIDGET_TYPE_SCROLL_CONTAINER, ItemOf<BootPriorityList>()},
};

// ---- The BBS menu

class BbsEntry final : public SetupItem {
 public:
  explicit BbsEntry(UINT16 Index) : EntryIndex(Index) {}
  void OnActivated(WidgetEvent& /*Event*/) override { BootEntryFromSetup(EntryIndex); }

 private:
  const UINT16 EntryIndex;
};

void ConfirmExitFromBbsMenu() {
  ShowConfirmDialog(STR_SAVE_AND_EXIT, STR_SAVE_AND_EXIT_QUESTION, {ShowFrontPage, OpenBbsMenu});
}

constexpr MenuItemTemplate BbsMenuRows[] = {
    {NODE_PAGE, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER, ItemOf<BootPageRoot>()},
    {NODE_BACK, NODE_PAGE, WIDGET_TYPE_BUTTON, Command(ConfirmExitFromBbsMenu)},
    {NODE_TITLE, NODE_PAGE, WIDGET_TYPE_LABEL, Caption(STR_MENU_BBS)},
    {NODE_LIST, NODE_PAGE, WIDGET_TYPE_VERTICAL_LIST},
};

}  // namespace

void OpenBootOrderPage() {
  if (!BuildSetupPage(gBootPriorityPage, BootOrderRows, BootPageLayout)) return;
  FindItemById<BootPriorityList>(gBootPriorityPage, NODE_LIST)->Load();
  ShowBootPriorityPage();
}

void OpenBbsMenu() {
  if (!BuildSetupPage(gBbsMenu, BbsMenuRows, BootPageLayout)) return;
  SetupTreeNode* List = FindNodeById(gBbsMenu, NODE_LIST);
  for (UINT16 Index = 0; Index < GetBootEntryCount(); ++Index) {
    const CHAR16* Name = GetBootEntryName(Index);
    if (Name && !IsBootEntryHidden(Index)) AppendEntry(List, PoolPtr<SetupItem>{new BbsEntry{Index}}, Name);
  }
  ShowSetupPage(gBbsMenu);
}
