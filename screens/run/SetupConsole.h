// The text console that other drivers write to while setup runs: their file pickers and their own boxes.
#pragma once

// The firmware's console places its cells for the display mode it started in, and setup shows another. While one of
// these lives, the system table's console is one that places the same cells in the area setup shows, centred, and
// passes the text on to the firmware's terminals. Nested ones do nothing.
class [[nodiscard]] SetupConsole {
 public:
  SetupConsole();
  SetupConsole(const SetupConsole&) = delete;
  ~SetupConsole();

 private:
  bool Installed = false;
};

// Gives the firmware's own console back for as long as it lives, for a program that runs on the whole screen.
class [[nodiscard]] FirmwareConsoleLoan {
 public:
  FirmwareConsoleLoan();
  FirmwareConsoleLoan(const FirmwareConsoleLoan&) = delete;
  ~FirmwareConsoleLoan();

 private:
  bool Lent = false;
};
