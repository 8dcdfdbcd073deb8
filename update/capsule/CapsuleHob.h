// The update capsule that an earlier boot left in memory.
#pragma once

#include "platform/base/Bytes.h"

// Empty when there is none.
ByteView FindUpdateCapsuleInHobs();
