// Lets the board tell the user that the CMOS settings were lost. The user may then ask for setup.
#pragma once

void RunCmosFailureNotice();
