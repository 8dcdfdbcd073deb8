// Turns the frames of a stack that knows only Ethernet into those of a PPPoE session, and back.
#pragma once

#include "platform/base/Vector.h"
#include "platform/services/PppoeData.h"

namespace Board {

// The session frame that carries an IPv4 packet. Empty when the packet is too large or memory runs out.
ByteBuffer WrapIpPacket(const TovuPppoeData& Session, ByteView Packet);

// Rewrites an IPv4 frame of the session as a plain one, in place. Gives the frame's size, changed or not.
UINTN UnwrapIpFrame(const TovuPppoeData& Session, ByteSpan Frame);

// The reply frame that puts any address behind the concentrator. Empty when the packet asks for nothing.
ByteBuffer AnswerArp(const TovuPppoeData& Session, ByteView Packet);

}  // namespace Board
