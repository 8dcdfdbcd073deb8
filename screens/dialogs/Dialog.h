// What all dialogs share: a band across the dimmed page, and the modal loop.
#pragma once

#include "screens/Theme.h"
#include "screens/tree/MenuTemplate.h"

// A dialog's own nodes are numbered from 1.
enum : NODE_ID {
  NODE_DIALOG = 0x6000,
  NODE_DIALOG_VEIL,
  NODE_DIALOG_BAND,
  NODE_DIALOG_TOP_EDGE,
  NODE_DIALOG_BOTTOM_EDGE
};

struct DIALOG_BAND {
  INT32 Top = 229;
  INT32 Height = 350;
};

namespace Theme {
inline constexpr auto DialogTitle = Join(Title, Font(18));
inline constexpr auto DialogButton = Join(Button, Size(130, 35));
inline constexpr auto DialogOkButton = Join(PrimaryButton, Size(130, 35));
// Keeps its height whatever its rows need.
inline constexpr auto DialogList = Join(List, With(Attribute::FitList, false));
// Named by the hardware or an operating system, such as boot options: a name goes on to a second line, and ends there
// in an ellipsis.
inline constexpr auto DialogChoices = Join(DialogList, With(Attribute::MaxLines, 2));
}  // namespace Theme

// Frees the tree that Page names and builds the root, the veil and the band, with Rows on top: those with NO_PARENT
// become children of the root, placed on the whole screen. False without memory and while setup does not run.
bool BuildDialog(SetupPage& Page, DIALOG_BAND Band, MenuTemplate Rows, LayoutTable Layout, ItemTemplate RootItem = {});

// For a dialog that follows the length of its texts; all in design units.
void PlaceDialogBand(SetupTreeNode* Dialog, DIALOG_BAND Band);
void PlaceDialogNode(SetupTreeNode* Dialog, NODE_ID Id, INT32 Y);
// Gives a label with FitHeight() its text, and answers the height that this takes.
INT32 FillDialogLabel(SetupTreeNode* Dialog, NODE_ID Id, TextView Text);

// The page that a dialog lies over.
class CoveredPage {
 public:
  void Remember();
  // Frees the dialog and shows the page again, or the current page if that is gone.
  void Uncover(SetupTreeNode* Dialog) const;

 private:
  SetupPage Page;
  Weak<SetupItem> FocusItem;
};

// Shows the dialog until EndDialog or Esc, frees it, and returns to the page that it covered. Calls may nest.
void RunDialog(SetupTreeNode* Dialog, SetupItem* FocusItem = nullptr);
void EndDialog();
// One pass of the modal loop over the page that is shown.
void RunDialogPass();
