// Which tree is on the screen, and where a dialog returns to.
#pragma once

#include "screens/tree/SetupTree.h"

// The root of a page, a dialog or a popup. Null before it is built and once setup has ended.
using SetupPage = Weak<SetupTreeNode>;

// Has the keys. Only ShowSetupPage writes it.
extern SetupPage gShownPage;
// The page that dialogs return to, and the item on it that last had the focus.
extern SetupPage gCurrentPage;
extern Weak<SetupItem> gCurrentItem;

// Refreshes the page, puts it on top and gives it the keys. The focus goes to FocusItem, if that is on the page and can
// take it; else it stays, or goes to the first widget. A root with an opaque background over the whole screen hides the
// other pages; any other lies over them.
void ShowSetupPage(SetupTreeNode* Page, SetupItem* FocusItem = nullptr);
// Shows the page as the one that dialogs return to.
void MakePageCurrent(SetupTreeNode* Page, SetupItem* FocusItem = nullptr);
void ReturnToCurrentPage();

// After the language or many values have changed: the shown and the current page ask their items again now, every other
// page when it is next shown.
void RefreshFixedTreeTexts();
// After one question has changed: the question rows of the current page follow.
void RefreshAfterValueChange();
// Grows with each of them: a page whose rows were read since it last grew shows the values as they are.
UINT64 CountValueChanges();
// What the page registered in the focus list when it was last shown no longer holds: it registers anew when shown.
void ForgetParkedFocus(const SetupTreeNode* Page);
