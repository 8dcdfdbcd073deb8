/*
 * Shows help while the pointer is over a button, either in the desktop's one tooltip or in a card
 * of its own, and finds buttons and the places below them for popups. Each crossing first removes
 * what was shown, then shows help only on entering and only for a button of the shown page.
 */
#include "screens/popups/HoverButtons.h"

#include "artwork/Helpers.h"
#include "engine/lib/HiiString.h"
#include "gui/core/Desktop.h"
#include "gui/core/Tooltip.h"
#include "gui/core/loop/Application.h"
#include "gui/core/render/Display.h"
#include "screens/Theme.h"

namespace {

constexpr INT32 POPUP_GAP = 3;
// A tooltip is as high as its text needs.
constexpr INT32 TOOLTIP_WIDTH = 115, TOOLTIP_HEIGHT = 25, BELOW_POINTER = 32, EDGE_MARGIN = 10;
constexpr INT32 WIDE_TOOLTIP_WIDTH = 295, WIDE_TOOLTIP_SHIFT = 300;

// Unscaled, on a screen of 1024 by 768 with the pointer at (500, 740), a tooltip 40 high does not
// fit. AtPointerIfItFits then gives no place, while AtPointer gives X = 1024 - 125 = 899 and Y =
// 740 - 16 - 40 = 684. Too little room at the bottom alone thus also moves it to the right edge.
std::optional<Point> PlaceAtPointer(TooltipPlace Place, INT32 Height) {
  const Point Pointer = CApplication::Instance().GetPointer();
  const bool Fits =
      Pointer.X + ScaleX(TOOLTIP_WIDTH) < gScreenWidth && Pointer.Y + BELOW_POINTER + TOOLTIP_HEIGHT < gScreenHeight;
  if (!Fits && Place == TooltipPlace::AtPointerIfItFits) return std::nullopt;
  const bool RoomBelow = Pointer.Y + BELOW_POINTER + Height <= gScreenHeight;
  return Point{Fits ? Pointer.X : gScreenWidth - ScaleX(TOOLTIP_WIDTH + EDGE_MARGIN),
               RoomBelow ? Pointer.Y + BELOW_POINTER : Pointer.Y - BELOW_POINTER / 2 - Height};
}

Point PlaceUnderButton(const CView& Button) {
  const Point Under = GetPlaceUnder(Button);
  // The wide tooltip begins well to the left of its button, but not beyond the screen's left edge.
  return {std::max(Under.X - ScaleX(WIDE_TOOLTIP_SHIFT), 0), Under.Y};
}

enum : NODE_ID { NODE_CARD = 1, NODE_PICTURE, NODE_TEXT };

constexpr MenuItemTemplate FaqRows[] = {
    {NODE_CARD, NO_PARENT, WIDGET_TYPE_SLIDING_PAGE_CONTAINER},
    {NODE_PICTURE, NODE_CARD, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_TEXT, NODE_CARD, WIDGET_TYPE_LABEL, Caption(STR_FAQ_HINT)},
};

constexpr LayoutRun FaqLayout[] = {
    {NODE_CARD, Theme::Card, At(700, 603), Size(300, 100)},
    {NODE_PICTURE, At(10, 10), Size(81, 81), Image(PICTURE_FAQ)},
    {NODE_TEXT, Theme::Small, At(101, 10), Size(190, 81)},
};

// It lies over the shown page and never takes the keys.
SetupPage gFaqPopup;

}  // namespace

void HoverButton::OnPointerCrossed(bool Entered) {
  CTooltip& Tooltip = *CDesktop::Instance()->GetTooltip();
  CView& Box = *Tooltip.GetView();
  // Hidden before anything is decided, so that each early return leaves no old tooltip standing.
  Box.SetVisible(false);
  if (!Entered || Node->GetRoot() != gShownPage) return;

  const bool Wide = Place == TooltipPlace::UnderButton;
  // The width and then the text are set before the height is read, as the height follows from
  // both.
  Box.SetWidth(ScaleX(Wide ? WIDE_TOOLTIP_WIDTH : TOOLTIP_WIDTH));
  Tooltip.SetText(GetHiiString(Help).Get());
  const std::optional<Point> Where = Wide ? PlaceUnderButton(*Node->GetView()) : PlaceAtPointer(Place, Box.GetHeight());
  if (!Where) return;
  Box.SetPosition(*Where);
  Box.SetVisible(true);
}

void FaqButton::OnPointerCrossed(bool Entered) {
  // Freed on entering as well, so that activating the button while its card is up replaces the
  // card.
  FreeSetupSubtree(gFaqPopup);
  if (Entered && Node->GetRoot() == gShownPage && BuildSetupPage(gFaqPopup, FaqRows, FaqLayout))
    RefreshSetupTree(gFaqPopup);
}

SetupTreeNode* FindShownButton(void (*Command)()) {
  // Nodes without a widget are passed over, so a button that is in the tree but not built on the
  // screen does not count.
  const auto Runs = [Command](const SetupTreeNode& Node) { return Node.Widget && Node.Item->Command == Command; };
  return gShownPage ? gShownPage->Find(Runs) : nullptr;
}

Point GetPlaceUnder(const CView& Button) { return Button.GetAbsPosition() + Point{0, Button.GetHeight() + POPUP_GAP}; }
