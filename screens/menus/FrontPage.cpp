/*
 * Builds a page of five tiles in an order read from an NVRAM variable, shows it, and writes the
 * order back on request. The fixed rows are built first, then the tiles are appended one by one in
 * the order that TileList read when it was made. That item reports its order as an id list and
 * takes over the new one when the list is activated. A changed order therefore reaches NVRAM only
 * when SaveFrontPageOrder runs.
 */
#include "screens/menus/FrontPage.h"

#include "artwork/Menus.h"
#include "engine/boot/launch/Launch.h"
#include "platform/base/Nvram.h"
#include "screens/Theme.h"
#include "screens/run/GraphicalSetup.h"
#include "screens/run/SetupPointer.h"
#include "screens/tree/MenuTemplate.h"
#include "strings/Menus.h"

namespace {

constexpr EFI_GUID SHELL_FILE_GUID = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

void LaunchShell() {
  {
    // The inner block ends the loan before ReturnToCurrentPage runs.
    const ScreenLoan Loan;
    if (EFI_ERROR(LaunchFirmwareFile(SHELL_FILE_GUID))) LaunchFileFromAnyVolume(u"shell.efi");
  }
  ReturnToCurrentPage();
}

// NODE_SETUP to NODE_BBS_MENU come out as 5 to 9, the same numbers that the stored order uses for
// the tiles. An id put in before NODE_SETUP would part the two.
enum : NODE_ID {
  NODE_PAGE = 1,
  NODE_TITLE,
  NODE_HINT,
  NODE_TILES,
  NODE_SETUP,
  NODE_CONTINUE,
  NODE_SHELL,
  NODE_BOOT_ORDER,
  NODE_BBS_MENU,
};

// A tile's place in this table is its stored number less 5, so moving a row would give saved
// orders another meaning. A new row also needs a new number in the default order below.
constexpr MenuItemTemplate TileRows[] = {
    {NODE_SETUP, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_TILE_SETUP, StartSetup)},
    {NODE_CONTINUE, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_TILE_CONTINUE, QuitGraphicalSetup)},
    {NODE_SHELL, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_TILE_SHELL, LaunchShell)},
    {NODE_BOOT_ORDER, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_MENU_BOOT_ORDER, OpenBootOrderPage)},
    {NODE_BBS_MENU, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_MENU_BBS, OpenBbsMenu)},
};

// From left to right, the tiles' numbers. These run on from the five other elements of the page.
struct FRONT_PAGE_ORDER {
  static constexpr CHAR16 Name[] = u"FPLayoutOrder";
  static constexpr EFI_GUID Guid = "4DB88A62-6721-47A0-9082-280B00323594"_guid;
  static constexpr UINT16 FirstTile = 5;

  std::array<UINT16, std::size(TileRows)> Tiles = {FirstTile, FirstTile + 1, FirstTile + 2, FirstTile + 3,
                                                   FirstTile + 4};

  // Holds when 5 to 9 each occur exactly once. This keeps the index into TileRows in range.
  bool IsPermutation() const { return std::ranges::is_permutation(Tiles, FRONT_PAGE_ORDER{}.Tiles); }
};

// Any operating system can write the variable. An order that counts the tiles from 0 is understood too.
FRONT_PAGE_ORDER ReadFrontPageOrder() {
  FRONT_PAGE_ORDER Order;
  const ByteBuffer Stored = ReadNvramVariable(FRONT_PAGE_ORDER::Name, FRONT_PAGE_ORDER::Guid);
  // Five 16-bit numbers make 10 bytes; a value of any other length, an empty one too, gives the
  // default order.
  if (Stored.Size() != sizeof Order) return {};
  CopyBytes(WritableBytesOf(Order), Stored.Span());
  if (Order.IsPermutation()) return Order;
  // So 0, 2, 1, 3, 4 becomes 5, 7, 6, 8, 9 and is accepted. A number near 65535 wraps round to 0
  // to 4, which the second check refuses, as it does duplicates.
  for (UINT16& Tile : Order.Tiles) Tile += FRONT_PAGE_ORDER::FirstTile;
  return Order.IsPermutation() ? Order : FRONT_PAGE_ORDER{};
}

class TileList final : public SetupItem {
 public:
  VALUE_KIND GetValueKind() const override { return VALUE_KIND_ID_LIST; }
  TypedValue GetValue() override { return TypedValue::FromBytes(BytesOf(Order)); }
  void OnActivated(WidgetEvent& Event) override { CopyBytes(WritableBytesOf(Order), Event.Value.Bytes()); }

  FRONT_PAGE_ORDER Order = ReadFrontPageOrder();
};

constexpr MenuItemTemplate FrontPageRows[] = {
    {NODE_PAGE, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_TITLE, NODE_PAGE, WIDGET_TYPE_LABEL, Caption(STR_FRONT_PAGE_TITLE)},
    {NODE_HINT, NODE_PAGE, WIDGET_TYPE_LABEL, Caption(STR_FRONT_PAGE_HINT)},
    {NODE_TILES, NODE_PAGE, WIDGET_TYPE_SCROLL_CONTAINER, ItemOf<TileList>()},
};

// The face is lifted, so that the title at its foot keeps clear of the frame.
constexpr auto Tile =
    Join(Theme::Button, Size(160, 160), With(Attribute::TextVAlign, Alignment::End), With(Attribute::ContentY, -24));

// The tiles have their runs here too, since BuildFrontPage passes the same table when it appends
// them. Five tiles of 160 with four gaps of 10 take 840 of the list's 844.
constexpr LayoutRun FrontPageLayout[] = {
    {NODE_PAGE, Theme::Page},
    {NODE_TITLE, Theme::Reading, At(90, 50), Width(844), FitHeight(), Font(50)},
    {NODE_HINT, Theme::Note, At(90, 705), Width(844), FitHeight()},
    {NODE_TILES, At(90, 296), Size(844, 176), With(Attribute::Orientation, Axis::Horizontal),
     With(Attribute::ItemGap, 10)},
    {NODE_SETUP, Tile, Image(PICTURE_TILE_SETUP)},
    {NODE_CONTINUE, Tile, Image(PICTURE_TILE_CONTINUE)},
    {NODE_SHELL, Tile, Image(PICTURE_TILE_SHELL)},
    {NODE_BOOT_ORDER, Tile, Image(PICTURE_TILE_BOOT_ORDER)},
    {NODE_BBS_MENU, Tile, Image(PICTURE_TILE_BBS_MENU)},
};

SetupPage gFrontPage;

void BuildFrontPage() {
  if (!BuildSetupPage(gFrontPage, FrontPageRows, FrontPageLayout)) return;
  const TileList& List = *FindItemById<TileList>(gFrontPage, NODE_TILES);
  for (const UINT16 Number : List.Order.Tiles) {
    // A page that lacks a tile is not kept: the whole tree is freed, and ShowFrontPage then leaves
    // graphical setup.
    if (!AppendMenuItems(List.Node, {&TileRows[Number - FRONT_PAGE_ORDER::FirstTile], 1}, FrontPageLayout))
      return FreeSetupSubtree(gFrontPage);
  }
}

}  // namespace

void ShowFrontPage() {
  if (!gFrontPage) BuildFrontPage();
  // Without this page the user would have no way on.
  gFrontPage ? MakePageCurrent(gFrontPage) : QuitGraphicalSetup();
}

void SaveFrontPageOrder() {
  // Without a built page the stored order is read and passed on again, by then in its checked form
  // that counts from 5.
  const TileList* List = FindItemById<TileList>(gFrontPage, NODE_TILES);
  WriteNvramValue(FRONT_PAGE_ORDER::Name, FRONT_PAGE_ORDER::Guid, VARIABLE_NV_BS_RT,
                  List ? List->Order : ReadFrontPageOrder());
}
