#pragma once
#include "platform/base/Firmware.h"
