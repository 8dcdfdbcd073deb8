// The default values that the forms declare.
#pragma once

#include <optional>

#include "forms/tables/Control.h"

enum class DEFAULT_KIND { Standard, Manufacturing };

// Control.DefaultSize bytes, to be stored at Control.Offset; zeroes when the question declares only the other kind.
// Empty when it declares none, or memory ran out.
ByteBuffer GetControlDefault(const CONTROL_DESCRIPTOR& Control, DEFAULT_KIND Kind);

// The value, in its stored form, of a question with CONTROL_FLAG_DEFAULT_EXPRESSION; empty when it has none.
ByteBuffer EvaluateDefaultExpression(const CONTROL_DESCRIPTOR& Control);

// What a reset button does: gives every question on Control's page its default of that store.
EFI_STATUS ApplyDefaultStoreToPage(const CONTROL_DESCRIPTOR& Control, EFI_DEFAULT_ID DefaultId);

// For the parser: sets DefaultSize and CONTROL_FLAG_DEFAULT_EXPRESSION from the question's IFR.
void NoteDeclaredDefaults(CONTROL_DESCRIPTOR& Question);

// Where a link that takes its target from its value leads by default.
std::optional<EFI_HII_REF> GetDefaultLinkTarget(const CONTROL_DESCRIPTOR& Link);
