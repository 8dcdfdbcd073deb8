// Turns one form set into pages and variables.
#pragma once

#include "forms/tables/FormSets.h"

// EFI_ABORTED for a form set of a class that setup does not show, and for the driver-health forms outside SendForm,
// whose pages are added all the same.
EFI_STATUS ParseFormSet(HII_FORMSET_ENTRY& FormSet);
