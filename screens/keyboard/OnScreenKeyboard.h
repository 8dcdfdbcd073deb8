// Connects the board's on-screen keyboard, if it has one, to the graphical setup: its drawing lands in a window, and it
// has the pointer only while that is over its keys.
#pragma once

#include "gui/core/base/Point.h"

// From now on a click into an edit box shows the keyboard.
void OfferKeyboardToEditBoxes();
void HideOnScreenKeyboard();
// After a page has been put on top.
void RaiseOnScreenKeyboard();
// For each sample of the pointer. True when the keyboard takes it.
bool RoutePointerToKeyboard(Point Where);
