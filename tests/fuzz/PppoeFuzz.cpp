// What an access concentrator sends: Ethernet frames, each behind a byte that gives its length.
#include "board/network/IpOverPppoe.h"
#include "update/net/ppp/PppContext.h"

namespace {

// Makes sending a check as well: each frame that discovery or PPP sends is built into bytes, and
// the parser has to accept them.
struct Wire : PppoeSender {
  EFI_STATUS PPPOE_Send_Frame(const PPPOE_FRAME& Frame) override {
    PacketBuilder Bytes;
    BuildPppoeFrame(Frame, Bytes);
    if (!ParsePppoeFrame(Bytes.View())) __builtin_trap();
    return EFI_SUCCESS;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const UINT8* Data, UINTN Size) {
  constexpr TovuPppoeData Session{
      .EtherType = ETHER_TYPE_PPPOE_SESSION, .VersionType = PPPOE_VERSION_TYPE, .Protocol = PPP_IPV4};
  Wire Sender;
  PppoeDiscovery Discovery{Sender};
  const PPPOE_ADDRESS Address;
  PPP_CONTEXT Ppp{Sender, Address, {"name", "password"}};
  // Both sides start before the first frame is read, so the input meets exchanges already under
  // way.
  Discovery.Start({});
  Ppp.Start();
  for (ByteReader Input{Data, Size}; !Input.Empty();) {
    ByteBuffer Bytes;
    // A copy per frame keeps the following frame's bytes from lying right behind it.
    if (!Bytes.Assign(Input.Take(Input.U8()))) break;
    if (const auto Frame = ParsePppoeFrame(Bytes)) {
      LogPppoeFrame("", *Frame);
      Frame->EtherType == ETHER_TYPE_PPPOE_DISCOVERY ? Discovery.Receive(*Frame) : Ppp.Receive(*Frame);
    }
    // Frames that the parser refused get here too.
    Board::UnwrapIpFrame(Session, Bytes.Span());
  }
  return 0;
}
