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

// What a driver changed outside its questions' values while it acted on the user's own edit or press in its forms: it
// stored a variable and rebuilt its forms, as when it keeps a new entry in a variable of its own and lists it. Such a
// change has no value to list, so the save page names its form set instead. Held until a save, and never past setup.
// Counts the variables that are stored for good, or deleted, while it lasts: what a driver does when it acts on a
// value, by keeping it elsewhere or making something of it.
class [[nodiscard]] VariableWrites {
 public:
  VariableWrites();
  VariableWrites(const VariableWrites&) = delete;
  ~VariableWrites();
  bool Any() const;

 private:
  const UINT64 Start;
};

// A link that the user follows only shows a form, and its driver stores nothing then; a driver that stores a variable
// as its link is followed has taken what its form held, as a certificate enrolled at its form's Commit, and that is a
// change too, whether or not it rebuilt its forms.
class [[nodiscard]] UsersCallback {
 public:
  enum class Press { Edit, Link };

  explicit UsersCallback(EFI_HII_HANDLE Handle, Press Kind = Press::Edit);
  UsersCallback(const UsersCallback&) = delete;
  ~UsersCallback();

 private:
  const EFI_HII_HANDLE Handle, Outer;
  const Press Kind;
  const VariableWrites Writes;
};
// The HII database tells of a change to the package list; it counts only while the user's callback runs.
void NotePackageUpdated(EFI_HII_HANDLE Handle);
// The package lists that their drivers changed so, in the order first seen.
const Vector<EFI_HII_HANDLE>& GetHandlesChangedByTheirDrivers();
void ForgetChangesByTheirDrivers();
