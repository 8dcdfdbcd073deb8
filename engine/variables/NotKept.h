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
// value not kept is named to the user at the end unless its question is hidden, or an earlier save recorded the same
// value written and the same kept: the user was told of it then. Only values of at most eight bytes are recorded, so
// wider ones are named at every save. Without memory, records are lost rather than made up.
class NotKeptValues {
 public:
  NotKeptValues();

  void NoteReadBack(UINT32 Index);
  // Compares what the save gave the store with what the store holds now, question by question.
  void NoteNotKept(UINT32 Index, ByteView Written);
  // Stores the records and tells the user of the values not kept.
  void Conclude();

 private:
  enum class FOUND { NEW, AGAIN, TOO_WIDE, NO_MEMORY };
  FOUND Remember(const VARIABLE_DESCRIPTOR& Store, UINTN Offset, WRITTEN_AND_KEPT Value);
  bool NameOnce(const CONTROL_DESCRIPTOR& Control);
  void Store();
  void Tell();

  Vector<SETTING_NOT_KEPT> Known;  // of the earlier saves
  Vector<SETTING_NOT_KEPT> Found;  // by this one
  Vector<UINT32> StoresReadBack;
  Vector<PoolString> Prompts;  // of the values to name, once each
};
