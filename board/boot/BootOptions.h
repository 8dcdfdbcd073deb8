// The board's share of the Boot#### variables.
#pragma once

namespace Board {

// Gives each device that has a default boot loader an option, which keeps its number, its place in the order and its
// attributes for as long as the device stays. Removes the stock firmware's own applications with their hot keys.
// Options that anybody else made are left alone.
void RefreshBootOptions();

}  // namespace Board
