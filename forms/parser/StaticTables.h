// The pages that the setup data brings precompiled, and their binding to the form sets that they were compiled from.
#pragma once

#include "platform/uefi/Base.h"

// Makes the tables the setup data's own: its page ids, and its pages without their controls. After the first call it
// needs no memory.
EFI_STATUS ResetStaticTables();

// Starts the page list: the root page, and each static page that still fits its form set. A form set that has changed
// since the setup data was made is parsed in place of its pages.
EFI_STATUS BindStaticPages();

bool HasStaticPages(const EFI_GUID& FormSetGuid);
