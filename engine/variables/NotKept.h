// The values that other drivers took from a save and did not keep: what one save finds, and what later saves remember.
#pragma once

#include "platform/base/Pool.h"
#include "platform/base/Vector.h"
#include "platform/services/SettingsNotKept.h"

struct CONTROL_DESCRIPTOR;
struct VARIABLE_DESCRIPTOR;

// One question's bytes in a store: what a save gave its driver, and what the driver held after. Named at each call,
// since the two have the same type.
struct WRITTEN_AND_KEPT {
  ByteView Written;
  ByteView Kept;
};

// Whether the last save that read the question's store back recorded this value there. The user was told then, so the
// save page leaves such a change out: the save would not make it.
bool IsKnownNotKept(const CONTROL_DESCRIPTOR& Control, WRITTEN_AND_KEPT Value);

// The bookkeeping of one save, made at its start and concluded at its end. A store that the save wrote and read back
// replaces its records of the earlier saves with what this save found in it; the records of any other store stay. A
// store is the one of those forms: its GUID, its name and its forms' device path.
//
// Only the values of shown questions count. A value not kept is named to the user at the end unless an earlier save
// recorded the same value written and the same kept: the user was told of it then. It is recorded only once the user
// has been told, so that a record never hides a value of which the user knows nothing; without memory it is named again
// at the next save. Values of more than eight bytes are named at every save and never recorded.
class NotKeptValues {
 public:
  NotKeptValues();

  void NoteReadBack(UINT32 Index);
  // Compares what the save gave the store with what the store holds now, question by question.
  void NoteNotKept(UINT32 Index, ByteView Written);
  // Tells the user of the values not kept, then stores the records.
  void Conclude();

  struct RECORD {
    SETTING_NOT_KEPT Setting;
    ByteBuffer Path;
    bool IsNew = false;  // of which the user is yet to be told
  };

 private:
  bool Remember(const VARIABLE_DESCRIPTOR& Store, ByteView Path, UINTN Offset, WRITTEN_AND_KEPT Value, bool IsNew);
  bool NameOnce(const CONTROL_DESCRIPTOR& Control);
  bool Tell() const;
  void Store(bool Told);

  Vector<RECORD> Known;  // of the earlier saves
  Vector<RECORD> Found;  // by this one
  Vector<UINT32> StoresReadBack;
  Vector<PoolString> Prompts;  // of the values to name, once each
  bool IsKnownTrusted;         // the stored records are setup's own
};
