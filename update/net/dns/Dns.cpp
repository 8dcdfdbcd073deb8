#include "update/net/dns/Dns.h"

#include "BuildSettings.h"
#include "update/net/TimeRandom.h"
#include "update/net/dns/DnsMessage.h"

namespace {

constexpr UINT16 DnsPort = 53;

EFI_STATUS Resolve(Udp4pack& Transport, AsciiView HostName, const CHAR16* IdText) {
  const UINT16 TransactionId = TimeRandom();
  NetDebugPrint(IdText, TransactionId);
  ByteBuffer Query, Reply;
  RETURN_IF_ERROR(BuildDnsQuery(TransactionId, HostName, Query));
  RETURN_IF_ERROR(LogFailure(Transport.DNSTransmit(Query), u"DNSTransmit Fail\n"));
  NetDebugPrint(u"DNS Receive\n");
  RETURN_IF_ERROR(LogFailure(Transport.UDPReceive(Reply), u"DNS Receive Fail: %r\n"));
  NetDebugPrint(u"RxData size = %d\n", Reply.Size());
  LogBytes(u"RxData = ", u"%x ", Reply);

  const auto Address = ParseDnsReply(Query, Reply);
  if (!Address) return DNS_REPLY_REFUSED;
  gServerAddress = *Address;
  LogAddress(u"RemoteIP = %d.%d.%d.%d\n", gServerAddress);
  return EFI_SUCCESS;
}

}  // namespace

DNS_INSTANCE::DNS_INSTANCE(const EFI_IPv4_ADDRESS& SubnetMask)
    : Transport(gStationAddress, SubnetMask, gDnsServerAddress, DnsPort) {}

EFI_STATUS EFIAPI DNSInit(TOVU_DNS_PROTOCOL*, DNS_INSTANCE** Instance, const EFI_IPv4_ADDRESS* SubnetMask) {
  NetDebugPrint(u"DNS Init Start\n");
  *Instance = MakePool<DNS_INSTANCE>(*SubnetMask).Release();
  return *Instance ? EFI_SUCCESS : LogFailure(EFI_OUT_OF_RESOURCES, u"Allocate memory fail\n");
}

EFI_STATUS EFIAPI DNSConnect(TOVU_DNS_PROTOCOL*, EFI_HANDLE Controller, const EFI_IP4_IPCONFIG_DATA* Routes,
                             DNS_INSTANCE* Instance) {
  NetDebugPrint(u"DNS Connect start\n");
  return Controller ? Instance->Transport.Connect(Controller, Routes) : EFI_ABORTED;
}

EFI_STATUS EFIAPI DNS_GetIPbyName(TOVU_DNS_PROTOCOL*, DNS_INSTANCE* Instance, const CHAR8* HostName) {
  return Resolve(Instance->Transport, HostName, u"DNS_GetIPbyName TransactionID = %X\n");
}

EFI_STATUS EFIAPI DNS_GetIdxIPbyName(TOVU_DNS_PROTOCOL*, DNS_INSTANCE* Instance) {
  return Resolve(Instance->Transport, TOVU_UPDATE_SERVER, u"DNS_GetIdxIPbyName TransactionID = %X\n");
}
