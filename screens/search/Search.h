// Finds the questions of the main form set by their English prompts.
#pragma once

#include "forms/tables/Tables.h"
#include "platform/base/Text.h"

constexpr UINTN MAX_SEARCH_RESULTS = 512;

// Two characters at least, or one digit.
bool IsValidQuery(TextView Query);
// In the order of the pages and of their rows. The case of the letters a to z does not count.
Vector<const CONTROL_DESCRIPTOR*> RunSearch(TextView Query);
