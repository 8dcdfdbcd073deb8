// Hardware that names itself at the greatest length its standards allow, for the checks that every text fits.
#pragma once

namespace Host {

// A processor brand string of 48 characters, and a boot option whose description an operating system made long.
void GiveLongestHardwareNames();
// Enough boot options for a list of them to scroll at any screen size, named at length; one needs over two lines.
void GiveManyLongBootOptions();

}  // namespace Host
