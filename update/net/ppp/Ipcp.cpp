#include "update/net/ppp/Ipcp.h"

#include "update/net/NetLog.h"

namespace {

enum : UINT8 { NCP_IP_ADDRESS = 3, NCP_PRIMARY_DNS_ADDRESS = 129, NCP_SECONDARY_DNS_ADDRESS = 131 };

EFI_IPv4_ADDRESS AddressIn(const PPP_OPTION& Option) { return ByteReader{Option.Value}.Read<EFI_IPv4_ADDRESS>(); }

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
  return Unknown.Empty();
}

bool IPCP_SERVICE::TakeReject(const PPP_PACKET& Reject) {
  NetDebugPrint(u"NCP_IP_Configure_Reject_Check\n");
  for (ByteReader Options{Reject.Data}; !Options.Empty();) {
    AddressOption* Ours = Find(PPP_OPTION::Read(Options).Type);
    if (!Ours) continue;
    NetDebugPrint(u"[NCP_IP_Configure_Reject_Check] %a, Index = %x, ALLTypeLength = %x\n", Ours->Name,
                  Options.Position(), Reject.Data.size());
    Ours->Wanted = false;
  }
  if (!Station.Wanted) GiveUp();
  return Station.Wanted;
}

bool IPCP_SERVICE::InterpretOther(const PPP_PACKET& Packet) { return Packet.Code == PPP_ECHO_REPLY && IsStopping(); }
