// The keyboard during POST. Whatever is typed ahead of a read is dropped.
#pragma once

#include "platform/base/Event.h"
#include "platform/services/KeyCode.h"

// Fails when no key comes within 50 ms.
EFI_STATUS ReadKeyWithTimeout(EXTENDED_KEY_DATA& Key);

// Waits at any task priority, which WaitForEvent does not. Drops no keys.
EXTENDED_KEY_DATA WaitForKey();

// Drops what was typed ahead, and keeps the keyboard's locks.
void ResetConsoleInput(BOOLEAN ExtendedVerification = false);

// The default of the key-poll hook. It only raises requests, on which the handshake acts.
void EnterSetupKeyPoller();

// Runs the key-poll hook every Period, and once at once.
void StartPostKeyTimer(UINT64 Period);
void StopPostKeyTimer();

// While one exists the timer leaves the keys to a dialog.
class [[nodiscard]] PostKeyPause {
 public:
  PostKeyPause();
  PostKeyPause(const PostKeyPause&) = delete;
  ~PostKeyPause();
};
