// The names under which menus list legacy devices.
#pragma once

#include "engine/boot/legacy/LegacyOrder.h"

// BbsIndex must lie inside the table.
BBS_DEVICE_ENTRY DescribeBbsDevice(const BBS_INFO& Bbs, UINT16 BbsIndex);
