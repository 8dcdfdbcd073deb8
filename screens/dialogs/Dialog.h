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

// Frees the tree that Page names and builds the root, the veil and the band, with Rows on top: those with NO_PARENT
// become children of the root, placed on the whole screen. False without memory and while setup does not run.
bool BuildDialog(SetupPage& Page, DIALOG_BAND Band, MenuTemplate Rows, LayoutTable Layout, ItemTemplate RootItem = {});
void PlaceDialogBand(SetupTreeNode* Dialog, DIALOG_BAND Band);

// Shows the dialog until EndDialog or Esc, frees it, and returns to the page that it covered. Calls may nest.
void RunDialog(SetupTreeNode* Dialog, SetupItem* FocusItem = nullptr);
void EndDialog();
