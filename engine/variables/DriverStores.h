// What each driver's store held when setup last read or wrote it, so that setup can tell the user's pending edits from
// the values that the driver changed on its own: in a callback, in a form of its own, or when it acted on a submit.
#pragma once

#include "forms/tables/Control.h"
#include "platform/base/Vector.h"
#include "platform/uefi/Hii.h"

// The driver gave the store these bytes, or was given them.
void NoteDriverHolds(UINT32 Index, ByteView Held);

// Reads the store from its driver again. A question that the user has changed since and its driver has not keeps the
// user's value; every other question, and every byte outside the questions, takes what the driver holds now. Stores
// that setup keeps itself, and NVRAM variables, are left alone.
void FollowDriverStore(UINT32 Index);
// The same for every store of the package list's forms.
void FollowDriverStores(EFI_HII_HANDLE Handle);

// Forgets what the drivers held, as when the cache is loaded anew.
void ForgetDriverStores();

// The user's own changes, as opposed to what drivers changed on their own: a question whose driver heard of an edit
// (and may have stored it at once), and one whose edit setup wrote to its driver, are marked for the rest of the boot.
void NoteToldEdit(const CONTROL_DESCRIPTOR& Control);
void NoteWrittenToDriver(UINT32 Index, ByteView Written);
// Marked, or an edit that a save would write. True for a store that is not a driver's.
bool IsUsersChange(const CONTROL_DESCRIPTOR& Control);
