// The settings that differ from their values at setup entry, and the stored log of them.
#pragma once

#include "engine/FrontEnd.h"
#include "platform/base/Text.h"
#include "platform/base/Vector.h"

// Appends a line "prompt [old]->[new]" for each setting of the logged form sets, then a line for each change that the
// save writes without a question's line (the boot order, a password, the language, the tuning mode), and makes them
// the pending log. False without memory.
[[nodiscard]] bool GatherSettingChanges(Vector<PoolString>& Lines);

// Those lines, then the same for the forms of other drivers whose stores the save writes: all that a save changes.
// Only the first ones are logged.
[[nodiscard]] bool GatherChangesToSave(Vector<PoolString>& Lines);

// Appends the stored lines, time stamps included. False without memory.
[[nodiscard]] bool ReadChangeLog(Vector<PoolString>& Lines);
