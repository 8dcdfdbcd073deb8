// Small things that the board adds to the engine through the hook table.
#pragma once

// With the logo: cover the prompt where the board's switches hide it.
void BlankPostPromptLine();
void BlankPostPromptPicture4K();

// With the logo: carry out a reset that another driver left pending.
void ApplyPendingReset();

// After a legacy boot came back: give each further device of the group its turn.
void BootRemainingLegacyDevices();

// Before a reset from setup.
void ClearExtendedCmosFlag();

// Once the forms are parsed: lift the board's tabs to the top of the page tree and hide its root forms.
void AdjustSetupPages();
