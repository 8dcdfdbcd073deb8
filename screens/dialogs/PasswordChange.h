// Checking and storing the password of a question.
#pragma once

#include "forms/tables/Control.h"
#include "platform/base/Text.h"

enum class PASSWORD_VERDICT {
  Stored,
  WantsClearing,  // the current password is right and no new one was given; nothing is stored yet
  Invalid,
  WrongCurrent,
};

// Whether the current password must be typed.
bool HasPassword(const CONTROL_DESCRIPTOR& Control);

// The texts are as typed.
PASSWORD_VERDICT ChangePassword(const CONTROL_DESCRIPTOR& Control, SecretText Current, SecretText New,
                                SecretText Confirmation);

// An empty password clears it. False when the cache, the drive or the question's driver refuses.
bool StorePassword(const CONTROL_DESCRIPTOR& Control, TextView Password);
