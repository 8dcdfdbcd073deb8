// SHA-256 of any amount of data.
#pragma once

#include <array>

#include "platform/base/Bytes.h"

namespace Board {

using Digest = std::array<UINT8, 32>;

// Of the pieces, one after the other.
Digest Sha256(std::span<const ByteView> Pieces);

inline Digest Sha256(ByteView Data) { return Sha256({&Data, 1}); }

}  // namespace Board
