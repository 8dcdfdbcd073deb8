// The strips above and below a full-screen page.
#pragma once

#include "screens/Theme.h"
#include "screens/tree/SetupTree.h"

// In design units. Between them the page is the caller's.
constexpr INT32 PAGE_HEADER_HEIGHT = 40, PAGE_FOOTER_TOP = 740;
// Of the bar with the clock, which both modes have under the header.
constexpr INT32 TOOL_BAR_HEIGHT = 48;

// The place of a button in the bottom bar; the rightmost is 1.
constexpr auto BottomBarPlace(INT32 FromRight) {
  constexpr INT32 ButtonWidth = 180;
  return Join(At(1024 - FromRight * (ButtonWidth + 8), 3), Size(ButtonWidth, Theme::BottomBarHeight - 6));
}

// Appends the banner with the page's title, and the version line.
void AppendPageFrame(SetupTreeNode* Page, EFI_STRING_ID Title);
