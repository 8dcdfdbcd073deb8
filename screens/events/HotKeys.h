// The function keys of the graphical setup.
#pragma once

#include "platform/services/KeyCode.h"

// Runs the handler of every row of gHotKeyTable that matches, and tells whether one did. While a modal dialog is open
// only the screenshot key acts.
bool DispatchFunctionKey(const EXTENDED_KEY_DATA& Key);
// For a page on which no other hot key acts: the same with the last key, if that is the screenshot key.
bool DispatchScreenshotKey();
