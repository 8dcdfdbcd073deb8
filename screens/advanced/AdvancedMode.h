// The advanced page: a tab for each top-level form, one form page at a time, and the help of the focused question.
#pragma once

#include "engine/FrontEnd.h"
#include "forms/tables/Tables.h"
#include "screens/tree/Pages.h"

// The nodes of the advanced page that others look for. Their ids lie above those of any tree that is put under them.
enum : NODE_ID {
  NODE_ADVANCED_CLOCK = 0x7000,
  NODE_ADVANCED_LANGUAGE,
  NODE_ADVANCED_FAVOURITES,
  NODE_ADVANCED_FANS,
  NODE_ADVANCED_SEARCH,
  NODE_ADVANCED_LIGHTING,
  NODE_ADVANCED_LAST_MODIFIED,
  NODE_ADVANCED_MODE,
  NODE_ADVANCED_HOT_KEYS,
  NODE_ADVANCED_FAQ,
  NODE_ADVANCED_MONITOR,  // the hardware monitor fills it, title and all
  NODE_ADVANCED_TAB_BAR,
  NODE_ADVANCED_FORM_PAGES,
  NODE_ADVANCED_HELP,
  NODE_ADVANCED_FIRST_PRIVATE,
};
constexpr INT32 MONITOR_PANEL_WIDTH = 187, MONITOR_PANEL_HEIGHT = 616;

extern SetupPage gAdvancedPage;
// The form page that the advanced page shows, and its form. Its number is gActiveFormPage.
extern Weak<SetupTreeNode> gCurrentFormPage;
extern EFI_FORM_ID gActiveFormId;
// The tab that was used last.
extern Weak<SetupItem> gLastTabItem;

// Set while the form pages were entered from the favourites tab, to which the way back then leads.
extern bool gFavouriteNavigation;
extern UINT8 gFavouriteDepth;

// False without memory.
bool BuildAdvancedMode();
// Shows it on the form that setup starts with.
void OpenStartForm();
// Makes it the current page, with fresh values and the focus where it last was.
void ShowAdvancedMode();
// While it is shown: gives the focus back to the forms, to the question or tab that last had it.
void FocusAdvancedForms();

// On the advanced page: goes to the control's tab and page, and focuses it.
void OpenAdvancedQuestion(const CONTROL_DESCRIPTOR& Control);
// Puts the control's help into the help panel; null empties it.
void ShowQuestionHelp(const CONTROL_DESCRIPTOR* Control);
