// Finds and names the engine's pages as the screens speak of them.
#pragma once

#include "forms/tables/Tables.h"
#include "platform/services/SetupForms.h"

// In the board's main form set; null when it has no such form.
PAGE_DESCRIPTOR* FindPageByFormId(EFI_FORM_ID FormId);
// False for freed pages and for the forms that are never shown, such as the root form.
bool IsShownPage(const PAGE_DESCRIPTOR& Page);
// Whether the page has a tab.
bool IsTabPage(const PAGE_DESCRIPTOR& Page);
// The page at the top of the parents' chain; the page itself when it is a top one.
const PAGE_DESCRIPTOR& GetTopPage(const PAGE_DESCRIPTOR& Page);
// Null for a top page.
const PAGE_DESCRIPTOR* GetParentPage(const PAGE_DESCRIPTOR& Page);
// The titles from the top page down, as "Advanced\Storage".
PoolString BuildPagePath(const PAGE_DESCRIPTOR& Page);
// Of the page alone.
PoolString GetPageTitle(const PAGE_DESCRIPTOR& Page);

// Hangs the form sets of other drivers under the page that lists them, which becomes gFormSetParentPage.
void AttachDriverFormSets();
// A driver's form may be linked from several others. This makes the way back lead to where the link is.
void AdoptLinkTarget(const CONTROL_DESCRIPTOR& Link);
