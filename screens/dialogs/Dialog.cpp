#include "screens/dialogs/Dialog.h"

#include "gui/core/loop/Application.h"
#include "gui/core/render/Display.h"
#include "gui/widgets/base/Surroundings.h"
#include "platform/base/Scope.h"
#include "screens/run/GraphicalSetup.h"

namespace {

constexpr INT32 TOP_EDGE_HEIGHT = 2;

constexpr LayoutRun FrameLayout[] = {
    {NODE_DIALOG, Theme::FullScreen},
    {NODE_DIALOG_VEIL, Theme::Veil},
    {NODE_DIALOG_BAND, Width(DESIGN_WIDTH), Background(Theme::Band)},
    {NODE_DIALOG_TOP_EDGE, Size(DESIGN_WIDTH, TOP_EDGE_HEIGHT), Background(Theme::Accent)},
    {NODE_DIALOG_BOTTOM_EDGE, Theme::Rule, Size(DESIGN_WIDTH, 1)},
};

// The flags are put back, so that the end of this loop is not taken for the end of one beneath it.
void RunModalLoop(bool Once) {
  CApplication& Application = CApplication::Instance();
  const ScopedValue Open{gDialogOpen, true}, SinglePass{gModalRunOnce, Once}, Quit{Application.ModalQuit, false};
  Application.PrimaryHeld = false;
  Application.RunModal();
}

}  // namespace

bool BuildDialog(SetupPage& Page, DIALOG_BAND Band, MenuTemplate Rows, LayoutTable Layout, ItemTemplate RootItem) {
  const MenuItemTemplate FrameRows[] = {
      {NODE_DIALOG, NO_PARENT, WIDGET_TYPE_SLIDING_PAGE_CONTAINER, RootItem},
      {NODE_DIALOG_VEIL, NODE_DIALOG, WIDGET_TYPE_IMAGE_ITEM},
      {NODE_DIALOG_BAND, NODE_DIALOG, WIDGET_TYPE_IMAGE_ITEM},
      {NODE_DIALOG_TOP_EDGE, NODE_DIALOG, WIDGET_TYPE_IMAGE_ITEM},
      {NODE_DIALOG_BOTTOM_EDGE, NODE_DIALOG, WIDGET_TYPE_IMAGE_ITEM},
  };
  if (!IsGraphicalSetupRunning() || !BuildSetupPage(Page, FrameRows, FrameLayout)) return false;
  if (!AppendMenuItems(Page, Rows, Layout)) {
    FreeSetupSubtree(Page);
    return false;
  }
  PlaceDialogBand(Page, Band);
  return true;
}

void PlaceDialogBand(SetupTreeNode* Dialog, DIALOG_BAND Band) {
  if (SetupTreeNode* Node = FindNodeById(Dialog, NODE_DIALOG_BAND)) Node->AddLayout(Height(Band.Height));
  PlaceDialogNode(Dialog, NODE_DIALOG_BAND, Band.Top);
  PlaceDialogNode(Dialog, NODE_DIALOG_TOP_EDGE, Band.Top - TOP_EDGE_HEIGHT);
  PlaceDialogNode(Dialog, NODE_DIALOG_BOTTOM_EDGE, Band.Top + Band.Height - 1);
}

void PlaceDialogNode(SetupTreeNode* Dialog, NODE_ID Id, INT32 Y) {
  if (SetupTreeNode* Node = FindNodeById(Dialog, Id)) Node->AddLayout(With(Attribute::Y, Y));
}

INT32 FillDialogLabel(SetupTreeNode* Dialog, NODE_ID Id, TextView Text) {
  SetupTreeNode* Label = FindNodeById(Dialog, Id);
  if (!Label) return 0;
  Label->Item->SetText(Text);
  RefreshSetupTree(Dialog);
  return Label->GetView() ? Label->GetView()->GetHeight() * DESIGN_HEIGHT / gScreenHeight : 0;
}

void CoveredPage::Remember() {
  const SetupTreeNode* Focused = GetFocusedNode();
  Page = gShownPage;
  FocusItem = Focused ? Focused->Item.Get() : nullptr;
}

void CoveredPage::Uncover(SetupTreeNode* Dialog) const {
  FreeSetupSubtree(Dialog);
  Page ? ShowSetupPage(Page, FocusItem) : ReturnToCurrentPage();
}

void RunDialog(SetupTreeNode* Dialog, SetupItem* FocusItem) {
  if (!Dialog) return;
  const SetupPage Shown = Dialog;
  CoveredPage Covered;
  Covered.Remember();
  ShowSetupPage(Dialog, FocusItem);
  // Without memory for its widgets nothing could end the loop.
  if (Shown && gShownPage.Get() == Shown.Get() && Shown->GetView()) RunModalLoop(false);
  Covered.Uncover(Shown);
}

void EndDialog() { CApplication::Instance().ModalQuit = true; }

void RunDialogPass() { RunModalLoop(true); }
