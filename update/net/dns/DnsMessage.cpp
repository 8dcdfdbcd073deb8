#include "update/net/dns/DnsMessage.h"

#include "platform/base/ByteReader.h"
#include "platform/base/ByteWriter.h"
#include "update/net/NetLog.h"

namespace {

constexpr UINT16 FLAG_RESPONSE = 0x8000;
constexpr UINT16 FLAG_RECURSION_DESIRED = 0x0100;
constexpr UINT16 FLAG_RECURSION_AVAILABLE = 0x0080;
constexpr UINT16 TYPE_A = 1;
constexpr UINT16 CLASS_IN = 1;
constexpr UINT8 LABEL_POINTER = 0xC0;
constexpr UINTN MaxLabelLength = 63;
constexpr UINTN MaxNameLength = 253;

struct DNS_HEADER {
  explicit DNS_HEADER(ByteReader& Message)
      : Id(Message.BigU16()), Flags(Message.BigU16()), Questions(Message.BigU16()), Answers(Message.BigU16()) {
    Message.Skip(2 * sizeof(UINT16));  // the counts of authority and additional records
  }

  UINT16 Id, Flags, Questions, Answers;
};

// The name as it stands here: labels, ended by an empty one or by a pointer, which is not followed.
ByteView TakeName(ByteReader& Message) {
  const ByteView Start = Message.Rest();
  for (UINT8 Length = Message.U8(); Length != 0; Length = Message.U8()) {
    if (Length >= LABEL_POINTER) {
      Message.Skip(1);
      break;
    }
    Message.Skip(Length);
  }
  return Start.first(Start.size() - Message.Remaining());
}

std::nullopt_t Refuse(const CHAR16* Reason) {
  NetDebugPrint(Reason);
  return std::nullopt;
}

std::optional<EFI_IPv4_ADDRESS> FindAddress(ByteReader& Answers, UINTN Count) {
  for (; Count > 0; --Count) {
    TakeName(Answers);
    const UINT16 Type = Answers.BigU16(), Class = Answers.BigU16();
    Answers.Skip(sizeof(UINT32));  // time to live
    ByteReader Data = Answers.Sub(Answers.BigU16());
    if (Answers.Failed()) break;
    NetDebugPrint(u"AnswerLen = %d\n", Data.Remaining());
    if (Type == TYPE_A && Class == CLASS_IN && Data.Remaining() == sizeof(EFI_IPv4_ADDRESS))
      return Data.Read<EFI_IPv4_ADDRESS>();
  }
  return Refuse(u"no IP answer!\n");
}

}  // namespace

EFI_STATUS BuildDnsQuery(UINT16 TransactionId, AsciiView HostName, ByteBuffer& Query) {
  if (HostName.size() > MaxNameLength) return EFI_INVALID_PARAMETER;
  ByteWriter Message;
  Message.BigU16(TransactionId).BigU16(FLAG_RECURSION_DESIRED).BigU16(1).Zeroes(3 * sizeof(UINT16));
  do {
    const AsciiSplit Label = SplitAt(HostName, ".");
    if (Label.Before.empty() || Label.Before.size() > MaxLabelLength) return EFI_INVALID_PARAMETER;
    Message.U8(Label.Before.size()).Bytes(AsBytes(Label.Before));
    HostName = Label.After;
  } while (!HostName.empty());
  Query = Message.U8(0).BigU16(TYPE_A).BigU16(CLASS_IN).Finish();
  return Query.Empty() ? EFI_OUT_OF_RESOURCES : EFI_SUCCESS;
}

std::optional<EFI_IPv4_ADDRESS> ParseDnsReply(ByteView Query, ByteView Reply) {
  ByteReader Ours{Query}, Theirs{Reply};
  const DNS_HEADER Asked{Ours}, Got{Theirs};
  if (Got.Id != Asked.Id) return Refuse(u"Transaction ID wrong!\n");
  if (!(Got.Flags & (FLAG_RESPONSE | FLAG_RECURSION_DESIRED)) || !(Got.Flags & FLAG_RECURSION_AVAILABLE)) {
    return Refuse(u"Query error: not standard query!\n");
  }
  if (Got.Questions != Asked.Questions) return Refuse(u"question count wrong!\n");
  if (!SameBytes(TakeName(Theirs), TakeName(Ours))) return Refuse(u"question query wrong!\n");
  const UINT16 Type = Theirs.BigU16(), Class = Theirs.BigU16();
  if (Type != TYPE_A && Class != CLASS_IN) return Refuse(u"Not Type A,Class IN!\n");
  return FindAddress(Theirs, Got.Answers);
}
