// The strips above and below a full-screen page.
#pragma once

#include "screens/tree/SetupTree.h"

// In design units. Between them the page is the caller's.
constexpr INT32 PAGE_HEADER_HEIGHT = 40, PAGE_FOOTER_TOP = 740;

// Appends the banner with the page's title, and the version line.
void AppendPageFrame(SetupTreeNode* Page, EFI_STRING_ID Title);
