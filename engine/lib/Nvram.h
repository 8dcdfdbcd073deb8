#pragma once
#include "platform/base/Nvram.h"
