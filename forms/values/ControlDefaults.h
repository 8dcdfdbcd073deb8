// The default values that the forms declare.
#pragma once

#include "forms/tables/Control.h"

enum class DEFAULT_KIND { Standard, Manufacturing };

// Control.DefaultSize bytes, to be stored at Control.Offset; zeroes when the question declares only the other kind.
// Empty when it declares none, or memory ran out.
ByteBuffer GetControlDefault(const CONTROL_DESCRIPTOR& Control, DEFAULT_KIND Kind);

// The value, in its stored form, of a question with CONTROL_FLAG_DEFAULT_EXPRESSION; empty when it has none.
ByteBuffer EvaluateDefaultExpression(const CONTROL_DESCRIPTOR& Control);

// What a reset button does: gives every question on Control's page its default of that store.
EFI_STATUS ApplyDefaultStoreToPage(const CONTROL_DESCRIPTOR& Control, EFI_DEFAULT_ID DefaultId);
