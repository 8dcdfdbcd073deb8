// The two menus behind the front page: one orders the boot options, the other boots an entry.
#include "artwork/Menus.h"
#include "engine/Variables.h"
#include "engine/boot/BootEntries.h"
#include "engine/boot/BootOrder.h"
#include "platform/base/Nvram.h"
#include "platform/uefi/LegacyBios.h"
#include "screens/Theme.h"
#include "screens/dialogs/BootMenuPopup.h"
#include "screens/dialogs/MessageBox.h"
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
  NODE_DRIVE,
  NODE_FLOPPY,
  NODE_OPTICAL,
  NODE_USB,
};

constexpr auto EntryStyle =
    Join(Theme::RowButton, Size(530, 50), Font(Theme::BodySize), With(Attribute::TextX, 10),
         With(Attribute::ContentX, 12), With(Attribute::IconSize, 24), With(Attribute::IconPlacement, 1));

constexpr LayoutRun BootPageLayout[] = {
    {NODE_PAGE, Theme::Page},
    {NODE_BACK, Theme::Button, At(40, 80), Size(48, 48), Image(PICTURE_BACK_ARROW)},
    {NODE_TITLE, Theme::Reading, At(100, 72), Size(820, 56), Font(40)},
    {NODE_HEADING, Theme::Title, At(40, 148), Size(280, 40), TextColor(Theme::Accent)},
    {NODE_HINT, Theme::Note, At(40, 192), Width(270), FitHeight()},
    {NODE_LIST, At(340, 130), Size(580, 568), With(Attribute::Orientation, Axis::Vertical),
     With(Attribute::ListStart, 10), With(Attribute::ItemGap, 10)},
    {NODE_DRIVE, EntryStyle, With(Attribute::IconImage, PICTURE_ENTRY_DRIVE)},
    {NODE_FLOPPY, EntryStyle, With(Attribute::IconImage, PICTURE_ENTRY_FLOPPY)},
    {NODE_OPTICAL, EntryStyle, With(Attribute::IconImage, PICTURE_ENTRY_OPTICAL)},
    {NODE_USB, EntryStyle, With(Attribute::IconImage, PICTURE_ENTRY_USB)},
};

// Esc does what the arrow does.
class BootPageRoot final : public SetupItem {
  void OnCancelled() override { FindItemById(Node, NODE_BACK)->Command(); }
};

SetupPage gBootPriorityPage, gBbsMenu;

bool AppendEntry(SetupTreeNode* List, NODE_ID Kind, PoolPtr<SetupItem> Item, const CHAR16* Name) {
  SetupTreeNode* Entry = AppendMenuItem(List, Kind, WIDGET_TYPE_BUTTON, std::move(Item), BootPageLayout);
  if (Entry) Entry->Item->SetText(ViewOf(Name));
  return Entry != nullptr;
}

// ---- The boot order

NODE_ID GetBootOptionKind(const BOOT_OPTION_ENTRY& Option) {
  if (!Option.IsLegacyGroup())
    return Option.FilePath()->Is(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP) ? NODE_OPTICAL : NODE_DRIVE;
  switch (Option.BbsDeviceType()) {
    case BBS_FLOPPY: return NODE_FLOPPY;
    case BBS_CDROM: return NODE_OPTICAL;
    case BBS_USB: return NODE_USB;
    default: return NODE_DRIVE;
  }
}

// Hidden and unknown options have no row, and keep their places in the order.
class BootPriorityList final : public SetupItem {
 public:
  VALUE_KIND GetValueKind() const override { return VALUE_KIND_ID_LIST; }
  TypedValue GetValue() override { return TypedValue::FromBytes(BytesAt(Rows.Data(), Rows.Span().size_bytes())); }

  void OnActivated(WidgetEvent& Event) override {
    if (Event.Value.Ids().size() == Rows.Size()) std::ranges::copy(Event.Value.Ids(), Rows.begin());
  }

  void Build() {
    Stored = ReadNvramVariable(u"BootOrder", EFI_GLOBAL_VARIABLE);
    for (UINT16 Place = 0; Place < NumbersOf(Stored).size(); ++Place) {
      const BOOT_OPTION_ENTRY* Option = FindBootOption(NumbersOf(Stored)[Place]);
      if (!Option || Option->IsHidden()) continue;
      if (!Rows.Append(Place)) return;
      if (!AppendEntry(Node, GetBootOptionKind(*Option), PoolPtr<SetupItem>{new SetupItem}, GetBootOptionName(*Option)))
        return Rows.Truncate(Rows.Size() - 1);
    }
  }

  EFI_STATUS Save() {
    if (std::ranges::is_sorted(Rows)) return EFI_SUCCESS;
    ByteBuffer Order;
    if (!Order.Assign(Stored.Span())) return EFI_OUT_OF_RESOURCES;
    for (UINT16 Place = 0, Row = 0; Row < Rows.Size(); ++Place) {
      if (Rows.Contains(Place)) NumbersOf(Order)[Place] = NumbersOf(Stored)[Rows[Row++]];
    }
    // The cache follows, or the next save of the setup pages would bring the old order back.
    RETURN_IF_ERROR(SetVariableByIndex(VARIABLE_INDEX_BOOT_ORDER, Order.Data(), Order.Size()));
    MaskDisabledOptions(VARIABLE_INDEX_BOOT_ORDER, CachedBytes(gVariableCache, VARIABLE_INDEX_BOOT_ORDER));
    return EFI_SUCCESS;
  }

 private:
  static std::span<UINT16> NumbersOf(ByteBuffer& Order) {
    return {reinterpret_cast<UINT16*>(Order.Data()), Order.Size() / sizeof(UINT16)};
  }

  ByteBuffer Stored;
  Vector<UINT16> Rows;  // from the top down, the place in Stored that each row came from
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
  FindItemById<BootPriorityList>(gBootPriorityPage, NODE_LIST)->Build();
  ShowBootPriorityPage();
}

void OpenBbsMenu() {
  if (!BuildSetupPage(gBbsMenu, BbsMenuRows, BootPageLayout)) return;
  SetupTreeNode* List = FindNodeById(gBbsMenu, NODE_LIST);
  for (UINT16 Index = 0; Index < GetBootEntryCount(); ++Index) {
    if (const CHAR16* Name = GetBootEntryName(Index))
      AppendEntry(List, NODE_DRIVE, PoolPtr<SetupItem>{new BbsEntry{Index}}, Name);
  }
  ShowSetupPage(gBbsMenu);
}
