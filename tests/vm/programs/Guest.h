// How a guest program reports to the test that started it.
#pragma once

#include "board/machine/Log.h"
#include "board/machine/Options.h"
#include "platform/runtime/Entry.h"

using Board::Hex;
using Board::Log;
using Board::ReadOption;

#define CHECK(...) ((__VA_ARGS__) ? void() : Log("check failed: " #__VA_ARGS__ " in line ", __LINE__))

// Machine.wait_checks waits for this.
inline EFI_STATUS ChecksDone() {
  Log("checks done");
  return EFI_SUCCESS;
}
