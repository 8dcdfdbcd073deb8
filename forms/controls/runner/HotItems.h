// The keys and the areas of the screen that work on every text-mode page.
#pragma once

#include "forms/controls/base/InputEvent.h"

bool IsHotKey(const EXTENDED_KEY_DATA& Key);

// These tell whether the event was theirs.
bool RunHotKey(const ORV_INPUT_EVENT& Event);
bool RunHotClick(const ORV_INPUT_EVENT& Event);
