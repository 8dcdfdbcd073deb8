/*
 * Carries IPv4 packets through an established PPPoE session for a client that deals in plain
 * Ethernet frames. WrapIpPacket builds a session frame around an outgoing packet, and
 * UnwrapIpFrame turns an incoming session frame into a plain IPv4 frame in place. Both pass the
 * packet through LimitSegmentSize, which lowers the segment size that a TCP connection announces
 * when it opens. AnswerArp makes the replies that the client's own address resolution waits for,
 * as the session has no ARP. Nothing is kept between calls: the session data comes in with each
 * one.
 */
#include "board/network/IpOverPppoe.h"

#include "platform/base/ByteReader.h"
#include "platform/base/ByteWriter.h"

namespace Board {
namespace {

constexpr UINTN SESSION_HEADER_SIZE = ETHERNET_HEADER_SIZE + PPPOE_HEADER_SIZE + sizeof(PPP_PROTOCOL);
constexpr UINTN ETHER_TYPE_OFFSET = 2 * sizeof(EthernetAddress);

constexpr UINTN IP_FRAGMENT_OFFSET = 6, IP_PROTOCOL_OFFSET = 9, IP_HEADER_SIZE = 20;
constexpr UINT16 IP_FRAGMENT_MASK = 0x1FFF;
constexpr UINT8 IP_PROTOCOL_TCP = 6;
constexpr UINTN TCP_FLAGS_OFFSET = 12, TCP_CHECKSUM_OFFSET = 16, TCP_HEADER_SIZE = 20;
constexpr UINT16 TCP_SYN = 0x0002;
enum : UINT8 { TCP_OPTION_END, TCP_OPTION_PAD, TCP_OPTION_SEGMENT_SIZE };
// With PPPoE's usual MTU of 1492 this is 1492 - 20 - 20 = 1452, against 1460 on plain Ethernet.
constexpr UINT16 MAX_SEGMENT_SIZE = PPPOE_MTU - IP_HEADER_SIZE - TCP_HEADER_SIZE;

enum : UINT16 { ARP_REQUEST = 1, ARP_REPLY };
constexpr UINTN ARP_FORMAT_SIZE = 6;  // the kinds and lengths of the two addresses

UINT16 WordAt(ByteView Bytes, UINTN Offset) {
  ByteReader Reader{Bytes};
  Reader.Seek(Offset);
  return Reader.BigU16();
}

void SetWordAt(ByteSpan Bytes, UINTN Offset, UINT16 Value) {
  CopyBytes(Bytes.subspan(Offset), BytesOf(__builtin_bswap16(Value)));
}

// Changes one word of a segment and its checksum with it (RFC 1624).
void ReplaceTcpWord(ByteSpan Segment, UINTN Offset, UINT16 Value) {
  // The checksum adds up words at even offsets. A value at an odd offset, as after a single
  // padding option, lies across two of them and counts with its bytes swapped.
  const auto AsSummed = [Offset](UINT16 Word) -> UINT16 { return Offset % 2 ? __builtin_bswap16(Word) : Word; };
  UINT32 Sum =
      UINT16(~WordAt(Segment, TCP_CHECKSUM_OFFSET)) + UINT16(~AsSummed(WordAt(Segment, Offset))) + AsSummed(Value);
  while (Sum > UINT16_MAX) Sum = (Sum & UINT16_MAX) + (Sum >> 16);
  // The old word had to be read for the sum before it is overwritten. Lowering 1460 to 1452 under
  // a checksum of 0x1000 gives 0x1008: the value falls by 8 and the checksum rises by 8.
  SetWordAt(Segment, TCP_CHECKSUM_OFFSET, ~Sum);
  SetWordAt(Segment, Offset, Value);
}

// Both ends believe in Ethernet's MTU, so each is told that the other takes only what fits into the session.
void LimitSegmentSize(ByteSpan Packet) {
  if (Packet.size() < IP_HEADER_SIZE || Packet[IP_PROTOCOL_OFFSET] != IP_PROTOCOL_TCP) return;
  // The low four bits count 32-bit words, so the usual 5 means 20 bytes.
  const UINTN IpHeaderSize = (Packet[0] & 0x0F) * sizeof(UINT32);
  // A later fragment has no TCP header, and its data must not be taken for one.
  if (IpHeaderSize > Packet.size() || WordAt(Packet, IP_FRAGMENT_OFFSET) & IP_FRAGMENT_MASK) return;
  const ByteSpan Segment = Packet.subspan(IpHeaderSize);
  const UINT16 SizeAndFlags = WordAt(Segment, TCP_FLAGS_OFFSET);
  // The segment size is announced only in segments that open a connection.
  if (!(SizeAndFlags & TCP_SYN)) return;

  // The top four bits give the header's length in words: 0x6002 means 24 bytes, of which 4 are
  // options.
  ByteReader Header = ByteReader{Segment}.Sub((SizeAndFlags >> 12) * sizeof(UINT32));
  for (Header.Skip(TCP_HEADER_SIZE); !Header.Empty();) {
    const UINT8 Kind = Header.U8();
    if (Kind == TCP_OPTION_END) return;
    if (Kind == TCP_OPTION_PAD) continue;
    // An option's length counts its kind and length bytes too, so a segment size option of length
    // 4 has a value of 2 bytes.
    const ByteView Value = Header.Take(Header.U8() - 2);
    // A smaller announced size stays as it is.
    if (Kind == TCP_OPTION_SEGMENT_SIZE && WordAt(Value, 0) > MAX_SEGMENT_SIZE) {
      ReplaceTcpWord(Segment, Value.data() - Segment.data(), MAX_SEGMENT_SIZE);
    }
  }
}

}  // namespace

// The result is empty if the packet does not fit into the session or memory runs out.
ByteBuffer WrapIpPacket(const TovuPppoeData& Session, ByteView Packet) {
  if (Packet.size() > PPPOE_MTU) return {};
  ByteWriter Writer;
  Writer.Bytes(Session.ServerAddress).Bytes(Session.ClientAddress).BigU16(Session.EtherType);
  // The length covers the PPP protocol word and the packet, but not the PPPoE header. SessionId is
  // written just as it is stored, and UnwrapIpFrame compares it the same way.
  Writer.U8(Session.VersionType).U8(Session.Code).U16(Session.SessionId).BigU16(sizeof(PPP_PROTOCOL) + Packet.size());
  ByteBuffer Frame = Writer.BigU16(Session.Protocol).Bytes(Packet).Finish();
  // Limited in the new frame, since the caller's packet is read-only.
  if (!Frame.Empty()) LimitSegmentSize(Frame.Span().subspan(SESSION_HEADER_SIZE));
  return Frame;
}

// Returns the frame's new length. A frame that is not of this session, or carries another PPP
// protocol, stays untouched and keeps its length.
UINTN UnwrapIpFrame(const TovuPppoeData& Session, ByteSpan Frame) {
  ByteReader Reader{Frame};
  const bool IsOfSession = Reader.Read<EthernetAddress>() == Session.ClientAddress &&
                           Reader.Read<EthernetAddress>() == Session.ServerAddress &&
                           Reader.BigU16() == Session.EtherType && Reader.U8() == Session.VersionType &&
                           Reader.U8() == Session.Code && Reader.U16() == Session.SessionId;
  // The length field bounds the payload, which drops the padding of short Ethernet frames. After a
  // mismatch the reader stands too early and the payload means nothing, so IsOfSession is tested
  // first.
  ByteReader Payload = Reader.Sub(Reader.BigU16());
  if (!IsOfSession || Payload.BigU16() != Session.Protocol) return Frame.size();

  SetWordAt(Frame, ETHER_TYPE_OFFSET, ETHER_TYPE_IPV4);
  // The packet moves forward over the PPPoE header and the protocol word, behind the Ethernet
  // addresses that stay in place. A 62-byte frame with a 40-byte packet comes out as 54 bytes.
  const UINTN PacketSize = CopyBytes(Frame.subspan(ETHERNET_HEADER_SIZE), Payload.Rest());
  LimitSegmentSize(Frame.subspan(ETHERNET_HEADER_SIZE, PacketSize));
  return ETHERNET_HEADER_SIZE + PacketSize;
}

ByteBuffer AnswerArp(const TovuPppoeData& Session, ByteView Packet) {
  ByteReader Request{Packet};
  const ByteView Format = Request.Take(ARP_FORMAT_SIZE);
  const UINT16 Operation = Request.BigU16();
  Request.Skip(sizeof(EthernetAddress));
  const auto Asker = Request.Read<EFI_IPv4_ADDRESS>();
  Request.Skip(sizeof(EthernetAddress));
  const auto Wanted = Request.Read<EFI_IPv4_ADDRESS>();
  // Failed covers the reads above in one test, so a short packet gets no answer. Neither does a
  // host asking for its own address: that is how it looks for a duplicate, and a reply would make
  // it give the address up.
  if (Request.Failed() || Operation != ARP_REQUEST || Wanted == Asker) return {};

  ByteWriter Reply;
  Reply.Bytes(Session.ClientAddress)
      .Bytes(Session.ServerAddress)
      .BigU16(ETHER_TYPE_ARP)
      .Bytes(Format)
      .BigU16(ARP_REPLY);
  // Whatever other address is asked for, the answer names the server's Ethernet address, so the
  // client sends those packets into the session.
  return Reply.Bytes(Session.ServerAddress).Write(Wanted).Bytes(Session.ClientAddress).Write(Asker).Finish();
}

}  // namespace Board
