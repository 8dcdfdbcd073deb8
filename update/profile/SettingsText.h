// The board's settings as a text that a person can read.
#pragma once

#include "platform/base/Vector.h"

// UTF-16: a byte-order mark, the date and time, and a line "prompt [value]" for each setting. Text stays empty when
// there is no setting to list.
EFI_STATUS BuildSettingsText(ByteBuffer& Text);
