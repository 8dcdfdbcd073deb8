// Saving, discarding and loading defaults, each after a question. The other Confirm functions are in engine/FrontEnd.h.
#pragma once

#include "engine/FrontEnd.h"

void ConfirmSaveAndReset();
// Discards the edits and goes to the front page, where ConfirmExitWithoutSaving ends setup.
void ConfirmDiscardChanges();

// Saves all that leaving setup saves. After a failure the user has been told, and setup must go on with the edits.
[[nodiscard]] bool SaveBeforeLeaving();

void OnF1Key();
void OnF2Key();
void OnF5Key();
void OnF10Key();
void OnEscKey();
