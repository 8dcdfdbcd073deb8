// The part of the text screen that collects the lines which drivers print during POST, even before it is shown.
#pragma once

#include "platform/uefi/Base.h"

struct POST_MESSAGE_CURSOR {
  UINTN Column = 0;
  UINTN Row = 0;
  UINT8 Attribute = 0;  // 0 keeps the cells' attributes
};
inline POST_MESSAGE_CURSOR gPostMsgCursor;

void InitPostMessageArea();

// With NewLine the cursor ends on a fresh line, without it behind the text.
void PrintPostMessage(const CHAR16* Message, bool NewLine);

// The first call moves what was written so far to TopRow, laid out in the text size then in use.
void ShowPostMessageArea(UINTN TopRow);
