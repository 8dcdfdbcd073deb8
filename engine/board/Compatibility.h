// Hook members for the compatibility module: its setting, and the tables in the legacy region.
#pragma once

// When setup starts: has every save derive the module's setting from the user's choice and from secure boot.
void WatchCsmPolicyOnSave();

// Before a UEFI boot, for software that searches the region.
void CopyTablesToLegacyRegion();

// Before a legacy boot, for which the module puts its own there.
void ClearLegacyRegionTables();
