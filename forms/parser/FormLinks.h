// The links that can be made only across form sets: those of the root page, and those that name another form set.
#pragma once

#include "forms/tables/Tables.h"

// Separator stands between the links that AddRootLink appends to the StaticLinks of the setup data.
void StartRootLinks(const CONTROL_DESCRIPTOR& Separator, UINTN StaticLinks);

// Does nothing when an earlier call made the link.
EFI_STATUS AddRootLink(const PAGE_DESCRIPTOR& Target);

// Settles the target of every link that names a form set, a device path or a value.
void ResolveFormLinks();
