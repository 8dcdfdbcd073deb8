#include "update/net/NetClient.h"

#include "platform/uefi/Dhcp4.h"
#include "update/net/Cable.h"
#include "update/net/dns/Dns.h"
#include "update/net/http/Http.h"
#include "update/net/ppp/Pppoe.h"

EFI_HANDLE gNetClientHandle;
NET_CLIENT gNetClient;
EFI_IPv4_ADDRESS gDnsServerAddress;
EFI_IPv4_ADDRESS gStationAddress;
EFI_IPv4_ADDRESS gServerAddress;

namespace {

template <class Protocol>
EFI_STATUS ListControllers(UINTN* Count, EFI_HANDLE** Handles, const CHAR16* FailureText) {
  return LogFailure(gBS->LocateHandleBuffer(ByProtocol, &Protocol::ServiceBindingGuid, nullptr, Count, Handles),
                    FailureText);
}

EFI_STATUS EFIAPI CableControllers(TOVU_CABLE_PROTOCOL*, UINTN* Count, EFI_HANDLE** Handles) {
  return ListControllers<EFI_DHCP4_PROTOCOL>(Count, Handles, u"Locate Handle Buffer support Ip4 Config2 = %r\n");
}

EFI_STATUS EFIAPI PppoeControllers(TOVU_PPPOE_PROTOCOL*, UINTN* Count, EFI_HANDLE** Handles) {
  return ListControllers<EFI_MANAGED_NETWORK_PROTOCOL>(Count, Handles, u"Error: Locate Handle Buffer = %r\n");
}

EFI_STATUS EFIAPI DnsControllers(TOVU_DNS_PROTOCOL*, UINTN* Count, EFI_HANDLE** Handles) {
  return ListControllers<EFI_UDP4_PROTOCOL>(Count, Handles, u"DNS : Locate Handle Buffer = %r\n");
}

EFI_STATUS EFIAPI HttpControllers(TOVU_HTTP_PROTOCOL*, UINTN* Count, EFI_HANDLE** Handles) {
  return ListControllers<EFI_TCP4_PROTOCOL>(Count, Handles, u"Locate Handle Buffer = %r\n");
}

TOVU_CABLE_PROTOCOL gCable{.DeviceHandle = CableControllers, .Start = Cable_Init, .Stop = Cable_Stop};

TOVU_PPPOE_PROTOCOL gPppoe{
    .DeviceHandle = PppoeControllers,
    .PPPOEInit = PPPOEInit,
    .Discovery = PPPOE_Discovery,
    .Session = PPPOE_Session,
    .Stop = PPPOE_Stop,
};

TOVU_DNS_PROTOCOL gDns{
    .DNSDeviceHandle = DnsControllers,
    .DNSInit = DNSInit,
    .DNSConnect = DNSConnect,
    .GetIPbyName = DNS_GetIPbyName,
    .GetIdxIPbyName = DNS_GetIdxIPbyName,
};

TOVU_HTTP_PROTOCOL gHttp{
    .DeviceHandle = HttpControllers,
    .StrToIPv4 = StrToIPv4,
    .HTTPInit = HTTPInit,
    .HTTPConnect = HTTPConnect,
    .GetIdx = GET_Idx,
    .HTTPDisconnect = HTTPDisconnect,
};

TOVU_DOWNLOAD_PROTOCOL gDownload{.DownloadFile = Download_File, .GetDownloadProgress = GetDownloadProgress};

template <class Protocol>
EFI_STATUS OpenBack(Protocol*& Interface) {
  if (Interface) return EFI_SUCCESS;
  return gBS->OpenProtocol(gNetClientHandle, &Protocol::Guid, reinterpret_cast<void**>(&Interface), gImageHandle,
                           gNetClientHandle, EFI_OPEN_PROTOCOL_BY_DRIVER);
}

}  // namespace

EFI_STATUS InstallNetworkClientProtocols() {
  if (!gNetClientHandle) {
    RETURN_IF_ERROR(gBS->InstallMultipleProtocolInterfaces(&gNetClientHandle, &gDns.Guid, &gDns, &gHttp.Guid, &gHttp,
                                                           &gPppoe.Guid, &gPppoe, &gCable.Guid, &gCable,
                                                           &gDownload.Guid, &gDownload, nullptr));
  }
  gPppoe.ImageHandle = gHttp.ImageHandle = gDns.ImageHandle = gCable.ImageHandle = gImageHandle;
  gPppoe.ControllerHandle = gHttp.ControllerHandle = gDns.ControllerHandle = gNetClientHandle;

  RETURN_IF_ERROR(OpenBack(gNetClient.Cable));
  RETURN_IF_ERROR(OpenBack(gNetClient.Pppoe));
  RETURN_IF_ERROR(OpenBack(gNetClient.Dns));
  RETURN_IF_ERROR(OpenBack(gNetClient.Http));
  return OpenBack(gNetClient.Download);
}
