// Hook members that bring what setup shows of secure boot and the TPM back in line after values were loaded.
#pragma once

// Publishes "SecureVarPresent". A malformed key database leaves everything as it was.
void CheckSecureBootKeyDefaults();

void LoadTpmSetupDefaults();
