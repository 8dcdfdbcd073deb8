// The way by which the user reached a text-mode page, so that Esc retraces it whatever the forms' parents are.
#pragma once

#include <optional>

#include "platform/uefi/Base.h"

// Returning to a page of the history drops the steps after it. The page that the way starts from is not recorded.
EFI_STATUS RecordPageNavigation(UINT16 FromPage, UINT16 ToPage);

// The step before that page; nothing for the first step, a page off the way, or a step whose form is gone.
std::optional<UINT16> FindParentPage(UINT16 PageIndex);

void DiscardPageHistory();
