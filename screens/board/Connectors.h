// What is plugged into the board's memory slots and drive ports.
#pragma once

#include "platform/base/Pool.h"

constexpr UINT8 DIMM_COUNT = 4;
constexpr UINT8 PORT_COUNT = 7;  // six SATA ports and the M.2 slot

struct CONNECTOR_TEXT {
  PoolString Text;  // the connector's name in grey, then what it holds; null without memory
  bool IsOccupied = false;
};

CONNECTOR_TEXT GetDimmText(UINT8 Index);

// As BuildPortTexts last found it.
CONNECTOR_TEXT GetPortText(UINT8 Index);
void BuildPortTexts();
