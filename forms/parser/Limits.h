// The sizes at which the parser warns that the tables have grown beyond what the engine was made for.
#pragma once

#include "platform/uefi/Base.h"

constexpr UINTN VARIABLE_LIMIT = 300;
constexpr UINTN PAGE_CONTROL_LIMIT = 0xFFFE;

// Parsing goes on afterwards.
void ShowUnrecoverableError(const CHAR16* Message);
