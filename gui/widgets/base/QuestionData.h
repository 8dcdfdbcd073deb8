// What a question allows: its lengths, its range or its options.
#pragma once

#include "gui/widgets/base/TypedValue.h"
#include "platform/base/Ref.h"

// Filled once by the screens and then shared, as between a drop-down and its list. A question fills only its own group.
class CQuestionData : public PoolObject {
 public:
  // Null without memory.
  static Ref<CQuestionData> Create() { return Ref<CQuestionData>{new CQuestionData}; }

  void AddRef() { ++RefCount; }
  void Release() {
    if (--RefCount == 0) delete this;
  }

  // Strings and passwords, in characters.
  UINT16 MinLength = 0, MaxLength = 0;
  TextView RefusedCharacters;  // which a string cannot hold, as a file name cannot hold '*'; they stay untyped

  // Numbers. The limits of a signed kind are sign-extended.
  UINT64 Minimum = 0, Maximum = 0, Step = 0;
  DisplayFormat Format = DisplayFormat::SignedDecimal;

  // Lists. An option's text may be null.
  Vector<PoolString> Options;
  PoolString Title;  // if there is one, a drop-down shows it in place of the chosen option

 private:
  CQuestionData() = default;

  UINT32 RefCount = 0;
};
