// The board's jumpers: files that the machine is started with, as in "-fw_cfg name=opt/tovu/NAME,file=PATH".
#pragma once

#include <optional>
#include <string_view>

#include "platform/base/Vector.h"

namespace Board {

// Nothing when the machine has no such option.
std::optional<ByteBuffer> ReadOption(std::string_view Name);

}  // namespace Board
