#include "update/net/ppp/Ipcp.h"

#include "update/net/NetLog.h"

namespace {

enum : UINT8 { NCP_IP_ADDRESS = 3, NCP_PRIMARY_DNS_ADDRESS = 129, NCP_SECONDARY_DNS_ADDRESS = 131 };

EFI_IPv4_ADDRESS AddressIn(const PPP_OPTION& Option) { return ByteReader{Option.Value}.Read<EFI_IPv4_ADDRESS>(); }

// What a packet sets off while our own request is the only thing still open.
const CHAR8* StepInAckSent(UINT8 Code) {
  switch (Code) {
    case PPP_CONFIGURE_REQUEST: return "before NCP_Configure_Req_Check";
    case PPP_CONFIGURE_ACK: return nullptr;
    case PPP_CONFIGURE_NAK: return "before NCP_Configure_Nak_Check";
    case PPP_CONFIGURE_REJECT: return "before NCP_IP_Configure_Reject_Check";
    case PPP_TERMINATE_REQUEST: return "before LCP_Send_Terminate_Ack";
    case PPP_TERMINATE_ACK: return "PPP_LCP_Terminate_Ack";
    default: return "before LCP_Send_Code_Reject";
  }
}

EFI_STATUS StatusOfCheck(bool Passed) { return Passed ? EFI_SUCCESS : EFI_UNSUPPORTED; }

}  // namespace

IPCP_SERVICE::IPCP_SERVICE(PppSender& Sender, const EFI_IPv4_ADDRESS& PrimaryDns, const EFI_IPv4_ADDRESS& SecondaryDns)
    : PppNegotiation(Sender, PPP_IPCP),
      Station{NCP_IP_ADDRESS, "NCP_IP_ADDRESS", {}},
      Primary{NCP_PRIMARY_DNS_ADDRESS, "NCP_PRIMARY_DNS_ADDRESS", PrimaryDns},
      Secondary{NCP_SECONDARY_DNS_ADDRESS, "NCP_SECONDARY_DNS_ADDRESS", SecondaryDns} {}

IPCP_SERVICE::AddressOption* IPCP_SERVICE::Find(UINT8 Type) {
  for (AddressOption* Ours : {&Station, &Primary, &Secondary}) {
    if (Ours->Type == Type) return Ours;
  }
  return nullptr;
}

UINTN IPCP_SERVICE::ValueSize(UINT8 Type) const {
  return Type == Station.Type || Type == Primary.Type || Type == Secondary.Type ? sizeof(EFI_IPv4_ADDRESS) : 0;
}

void IPCP_SERVICE::WriteRequest(PacketBuilder& Options, bool) {
  NetDebugPrint(u"NCP_IP_Send_Config_Req\n");
  for (const AddressOption* Ours : {&Station, &Primary, &Secondary}) {
    if (Ours->Wanted) PPP_OPTION{Ours->Type, BytesOf(Ours->Value)}.AppendTo(Options);
  }
}

void IPCP_SERVICE::JudgeOption(const PPP_OPTION& Option, PacketBuilder&, PacketBuilder& Rejects) {
  AddressOption* Ours = Find(Option.Type);
  if (!Ours) return Option.AppendTo(Rejects);

  const EFI_IPv4_ADDRESS Given = AddressIn(Option);
  NetDebugPrint(u"PPPoE %a IP = %d.%d.%d.%d\n", Ours->Name, Given.Addr[0], Given.Addr[1], Given.Addr[2], Given.Addr[3]);
  if (Ours == &Station) return;                                      // the concentrator's own address
  if (Given == EFI_IPv4_ADDRESS{}) return Option.AppendTo(Rejects);  // we have no name server to offer
  Ours->Value = Given;
}

bool IPCP_SERVICE::TakeNak(const PPP_PACKET& Nak) {
  PacketBuilder Unknown;
  for (ByteReader Options{Nak.Data}; !Options.Empty();) {
    const PPP_OPTION Option = PPP_OPTION::Read(Options);
    if (AddressOption* Ours = Find(Option.Type)) {
      Ours->Value = AddressIn(Option);
    } else {
      Option.AppendTo(Unknown);
    }
  }
  if (!Unknown.Empty()) Answer(Nak, PPP_CONFIGURE_REJECT, Unknown.View());
  LogCheck(u"NCP_Configure_Nak_Check Status = %x\n", Unknown.Empty());
  return Unknown.Empty();
}

bool IPCP_SERVICE::TakeReject(const PPP_PACKET& Reject) {
  NetDebugPrint(u"NCP_IP_Configure_Reject_Check\n");
  NetDebugPrint(u"(LCP_PACKET *)PacketBuffer)->Identifier = %x\n", Reject.Identifier);
  NetDebugPrint(u"[NCP_IP_Configure_Reject_Check] ALLTypeLength = %x\n", Reject.Data.size());
  for (ByteReader Options{Reject.Data}; !Options.Empty();) {
    const UINT8 Type = PPP_OPTION::Read(Options).Type;
    AddressOption* Ours = Find(Type);
    if (!Ours) {
      NetDebugPrint(u"*(PacketBuffer + Index) = %x\n", Type);
      continue;
    }
    NetDebugPrint(u"[NCP_IP_Configure_Reject_Check] %a, Index = %x, ALLTypeLength = %x\n", Ours->Name,
                  Options.Position(), Reject.Data.size());
    Ours->Wanted = false;
  }
  NetDebugPrint(u"[NCP_IP_Configure_Reject_Check] Status = %x\n", StatusOfCheck(Station.Wanted));
  LogCheck(u"NCP_IP_Configure_Reject_Check Status = %x\n", Station.Wanted);
  if (!Station.Wanted) GiveUp();
  return Station.Wanted;
}

bool IPCP_SERVICE::InterpretOther(const PPP_PACKET& Packet) { return Packet.Code == PPP_ECHO_REPLY && IsStopping(); }

void IPCP_SERVICE::LogArrival(const PPP_PACKET& Packet) const {
  if (IsStopping()) return;
  if (State() == PppState::ReqSent) NetDebugPrint(u"NCP_IP_Req_Sent_State\n");
  if (State() == PppState::AckSent) {
    NetDebugPrint(u"NCP_IP_Ack_Sent_State\n");
    NetDebugPrint(u"NCP_IP_Ack_Sent_State before switch\n");
    if (const CHAR8* Step = StepInAckSent(Packet.Code)) NetDebugPrint(u"PPP_LCP_Configure_Request %a\n", Step);
  }
  if (Packet.Code == PPP_CONFIGURE_REQUEST) NetDebugPrint(u"NCP_Configure_Req_Check\n");
  if (Packet.Code == PPP_CONFIGURE_REJECT && !AnswersOurRequest(Packet))
    NetDebugPrint(u"[NCP_IP_Configure_Reject_Check] Silent_Discards\n");
}

void IPCP_SERVICE::LogAnswer(bool Acknowledged) const {
  LogCheck(u"PPP_LCP_Configure_Request Status = %x\n", Acknowledged);
}

void IPCP_SERVICE::LogCheck(const CHAR16* Format, bool Passed) const {
  if (State() == PppState::AckSent) NetDebugPrint(Format, StatusOfCheck(Passed));
}
