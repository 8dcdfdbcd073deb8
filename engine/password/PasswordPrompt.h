// Asking for the power-on and administrator passwords. After three wrong ones these never return.
#pragma once

// Leaves the power-on prompt to the drive unlock when the board says that it stands in for it.
void CheckUserPasswordHook();
void PromptPostPassword();
void PromptSetupPassword();
