// Hardware that names itself at the greatest length its standards allow, for the checks that every text fits.
#pragma once

namespace Host {

// A processor brand string of 48 characters, and a boot option whose description an operating system made long.
void GiveLongestHardwareNames();

}  // namespace Host
