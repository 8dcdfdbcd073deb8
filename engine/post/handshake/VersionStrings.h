// Fills the firmware's version and year into the title and version lines of the driver's strings, in every language.
#pragma once

void UpdateVersionAndDateStrings();
